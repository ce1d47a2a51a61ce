/*
 * Guards the directory path with a mutex and returns it by copy, so readers never hold a reference
 * into it.
 */
#include "platform/files/DataDirectory.h"

namespace gb {

void DataDirectory::Set(std::filesystem::path directory) {
  std::lock_guard guard(_lock);
  _directory = std::move(directory);
}

std::filesystem::path DataDirectory::Get() const {
  std::lock_guard guard(_lock);
  return _directory;
}

SafeFile::Ops& DataDirectory::fileOps() const { return _ops ? *_ops : SafeFile::SystemOps(); }

}  // namespace gb
