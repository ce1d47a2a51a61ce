#pragma once

#include <filesystem>
#include <mutex>

#include "platform/files/SafeFile.h"

namespace gb {

class SaveWriter;

/// The per-user directory that holds save files and other run data, and the file operations that
/// writes into it go through. One per platform: the executable sets the directory at start-up
/// (from --data-dir, or the platform's preference path), tests a scratch folder and, to make a
/// step of a save fail, their own operations.
class DataDirectory {
public:
  void Set(std::filesystem::path directory);
  /// The directory last set; empty (meaning the working directory) until something sets one.
  std::filesystem::path Get() const;
  /// `fileName` inside the directory.
  std::filesystem::path File(const std::filesystem::path& fileName) const { return Get() / fileName; }

  /// What `SafeFile::Replace` calls; the real system calls unless replaced. Null restores them;
  /// the caller keeps `ops` alive while they are in use.
  void SetFileOps(SafeFile::Ops* ops) { _ops = ops; }
  SafeFile::Ops& fileOps() const;

  /// The writer that saves into this directory go to; null (the default) means they are written
  /// at once on the calling thread. The caller keeps the writer alive while it is set.
  void SetSaveWriter(SaveWriter* writer) { _saveWriter = writer; }
  SaveWriter* saveWriter() const { return _saveWriter; }

private:
  // Set on the main thread, but tools and tests may read it from helper threads.
  mutable std::mutex _lock;
  std::filesystem::path _directory;
  SafeFile::Ops* _ops = nullptr;
  SaveWriter* _saveWriter = nullptr;
};

}  // namespace gb
