/*
 * Notes each file operation in one list guarded by a lock, then passes it to the real
 * implementation in Ops and returns that result unchanged. The note comes first, so a call that
 * fails is listed too. A test reads the list back as entries or as text, and can empty it to count
 * a later phase alone.
 */
#include "support/CountingFileOps.h"

namespace gb::test {

// Returns a copy made under the lock, so the caller can walk it while other threads go on adding
// calls.
std::vector<CountingFileOps::Call> CountingFileOps::Calls() const {
  std::lock_guard guard(_lock);
  return _calls;
}

std::string CountingFileOps::MainThreadSteps() const {
  std::lock_guard guard(_lock);
  std::string steps;
  // Entries "create" with path "a" and "write" without one give "create a, write".
  for (const Call& c : _calls)
    if (c.onMainThread) steps += (steps.empty() ? "" : ", ") + c.step + (c.path.empty() ? "" : " " + c.path);
  return steps;
}

void CountingFileOps::Clear() {
  std::lock_guard guard(_lock);
  _calls.clear();
}

// The lock is released on return, before the real operation starts, so a slow sync does not hold
// up other threads' notes. A null path is stored as an empty string.
void CountingFileOps::Note(const char* step, const char* path) {
  const bool main = std::this_thread::get_id() == _main;
  std::lock_guard guard(_lock);
  _calls.push_back({step, path ? path : "", main});
}

int CountingFileOps::Create(const char* path) {
  Note("create", path);
  return Ops::Create(path);
}
long CountingFileOps::Write(int fd, const void* data, std::size_t size) {
  Note("write");
  return Ops::Write(fd, data, size);
}
int CountingFileOps::SyncFile(int fd) {
  Note("fsync");
  return Ops::SyncFile(fd);
}
int CountingFileOps::Close(int fd) {
  Note("close");
  return Ops::Close(fd);
}
int CountingFileOps::Rename(const char* from, const char* to) {
  // Only the target is noted, not the source name.
  Note("rename", to);
  return Ops::Rename(from, to);
}
int CountingFileOps::Remove(const char* path) {
  Note("remove", path);
  return Ops::Remove(path);
}
int CountingFileOps::OpenDirectory(const char* path) {
  Note("open directory", path);
  return Ops::OpenDirectory(path);
}
int CountingFileOps::SyncDirectory(int fd) {
  Note("fsync directory");
  return Ops::SyncDirectory(fd);
}
int CountingFileOps::OpenForAppend(const char* path) {
  Note("open for append", path);
  return Ops::OpenForAppend(path);
}
long CountingFileOps::Append(int fd, const void* data, std::size_t size) {
  Note("append");
  return Ops::Append(fd, data, size);
}
long long CountingFileOps::SeekEnd(int fd) {
  Note("seek end");
  return Ops::SeekEnd(fd);
}
int CountingFileOps::Truncate(int fd, long long size) {
  Note("truncate");
  return Ops::Truncate(fd, size);
}
long CountingFileOps::ReadAt(int fd, void* data, std::size_t size, long long offset) {
  Note("read");
  return Ops::ReadAt(fd, data, size, offset);
}

int CountingFileOps::Stat(const char* path, struct ::stat& info) {
  Note("stat", path);
  return Ops::Stat(path, info);
}
int CountingFileOps::OpenForReading(const char* path) {
  Note("open for reading", path);
  return Ops::OpenForReading(path);
}
long CountingFileOps::Read(int fd, void* data, std::size_t size) {
  // Shares the step name "read" with ReadAt, so the list does not tell them apart.
  Note("read");
  return Ops::Read(fd, data, size);
}

}  // namespace gb::test
