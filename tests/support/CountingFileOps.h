#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/SafeFile.h"

namespace gb::test {

/// Real file operations that note every call: its step and whether it ran on the thread that made
/// the counter (the main thread of a test). Give it to a data directory with `SetFileOps`;
/// `Clear` starts a new count, say at the first frame of play.
class CountingFileOps : public SafeFile::Ops {
public:
  struct Call {
    std::string step;
    std::string path;  ///< for the calls that name one
    bool onMainThread;
  };

  std::vector<Call> Calls() const;
  /// "append, stat sounds/hit.wav" of the calls made on the main thread; empty when there were none.
  std::string MainThreadSteps() const;
  void Clear();

  int Create(const char* path) override;
  long Write(int fd, const void* data, std::size_t size) override;
  int SyncFile(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Remove(const char* path) override;
  int OpenDirectory(const char* path) override;
  int SyncDirectory(int fd) override;
  int OpenForAppend(const char* path) override;
  long Append(int fd, const void* data, std::size_t size) override;
  long long SeekEnd(int fd) override;
  int Truncate(int fd, long long size) override;
  long ReadAt(int fd, void* data, std::size_t size, long long offset) override;
  int Stat(const char* path, struct ::stat& info) override;
  int OpenForReading(const char* path) override;
  long Read(int fd, void* data, std::size_t size) override;

private:
  void Note(const char* step, const char* path = nullptr);

  const std::thread::id _main = std::this_thread::get_id();
  mutable std::mutex _lock;
  std::vector<Call> _calls;
};

}  // namespace gb::test
