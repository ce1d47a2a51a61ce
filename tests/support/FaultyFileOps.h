#pragma once

#include <functional>

#include "platform/files/SafeFile.h"

namespace gb::test {

/// Real file operations, except that one chosen step fails: only its first call (Once) or every
/// call (Always). A short write stores half of the bytes; when it is Always, the next write then
/// fails with ENOSPC, as on a full disk. Give it to a data directory with `DataDirectory::SetFileOps`.
class FaultyFileOps : public SafeFile::Ops {
public:
  enum class Fault { None, Create, Write, ShortWrite, SyncFile, Rename, OpenDirectory, SyncDirectory };
  enum class Times { Once, Always };

  explicit FaultyFileOps(Fault fault = Fault::None, Times times = Times::Always) : _fault(fault), _times(times) {}

  /// Called after every rename that succeeded, that is whenever a save reached its file.
  std::function<void()> onReplaced;
  int replaced = 0;

  int Create(const char* path) override;
  long Write(int fd, const void* data, std::size_t size) override;
  int SyncFile(int fd) override;
  int Rename(const char* from, const char* to) override;
  int OpenDirectory(const char* path) override;
  int SyncDirectory(int fd) override;

private:
  // True when this call of `step` is to fail (and counts the failure).
  bool Fails(Fault step);

  Fault _fault;
  Times _times;
  bool _failedOnce = false;
  bool _diskFull = false;
};

}  // namespace gb::test
