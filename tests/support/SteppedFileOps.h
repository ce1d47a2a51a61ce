#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/files/SafeFile.h"

namespace gb::test {

/// Real file operations that the test walks through one call at a time: while held, each call of
/// the save writer's thread waits before it runs until the test lets it go, so that the test can
/// look at the disk (and at what a reader finds) between any two steps of a replace.
///
///   ops.Hold(true);  ...hand a save to the writer...
///   for (std::string step; !(step = ops.NextStep()).empty(); ops.Proceed()) { ...look... }
///
/// NextStep returns "" once the replace has returned, which the writer's written handler reports
/// with `Finished()`. Give it to a data directory with `SetFileOps`.
class SteppedFileOps : public SafeFile::Ops {
public:
  /// Held, calls wait for Proceed; released, they run at once (a waiting call is let go).
  void Hold(bool hold);
  /// Waits for the next call and returns its step name ("create", "write", "fsync", "close",
  /// "rename", "open directory", "fsync directory"), or "" after Finished.
  std::string NextStep();
  /// Lets the waiting call run.
  void Proceed();
  /// Tells NextStep that the replace it walks through has returned.
  void Finished();

  int Create(const char* path) override;
  long Write(int fd, const void* data, std::size_t size) override;
  int SyncFile(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Remove(const char* path) override;
  int OpenDirectory(const char* path) override;
  int SyncDirectory(int fd) override;

private:
  void Gate(const char* step);

  std::mutex _lock;
  std::condition_variable _changed;
  bool _hold = false;
  const char* _waiting = nullptr;  // the step whose call waits
  bool _released = false;          // Proceed let the waiting call go
  int _finished = 0;               // replaces returned and not yet seen by NextStep
};

}  // namespace gb::test
