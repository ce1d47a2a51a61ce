#include "platform/files/DataDirectory.h"

#include <mutex>

namespace gb {

namespace {

// Set on the main thread at start-up, but tools and tests may read it from helper threads.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::filesystem::path& Storage() {
  static std::filesystem::path directory;
  return directory;
}

}  // namespace

void DataDirectory::Set(std::filesystem::path directory) {
  std::lock_guard guard(Lock());
  Storage() = std::move(directory);
}

std::filesystem::path DataDirectory::Get() {
  std::lock_guard guard(Lock());
  return Storage();
}

std::filesystem::path DataDirectory::File(const std::filesystem::path& fileName) { return Get() / fileName; }

}  // namespace gb
