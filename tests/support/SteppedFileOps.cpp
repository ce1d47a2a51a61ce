/*
 * Stops a writer thread before each file operation and lets a test thread step it onward. Gate
 * publishes the step's name and sleeps; NextStep picks the name up and Proceed wakes the gate. One
 * mutex and one condition variable guard all the state, and there is a single waiting slot, so
 * only one thread may make file calls while held.
 */
#include "support/SteppedFileOps.h"

namespace gb::test {

void SteppedFileOps::Hold(bool hold) {
  std::lock_guard guard(_lock);
  _hold = hold;
  if (!hold) _released = true;
  _changed.notify_all();
}

std::string SteppedFileOps::NextStep() {
  std::unique_lock guard(_lock);
  // A step already let go stays in `_waiting` until its thread wakes; testing `_released` keeps it
  // from being reported twice.
  _changed.wait(guard, [this] { return (_waiting && !_released) || _finished > 0; });
  if (_waiting && !_released) return _waiting;
  // Counted rather than flagged, so a Finished that comes before this wait is not lost.
  --_finished;
  return {};
}

void SteppedFileOps::Proceed() {
  std::lock_guard guard(_lock);
  _released = true;
  _changed.notify_all();
}

void SteppedFileOps::Finished() {
  std::lock_guard guard(_lock);
  ++_finished;
  _changed.notify_all();
}

void SteppedFileOps::Gate(const char* step) {
  std::unique_lock guard(_lock);
  if (!_hold) return;
  _waiting = step;
  // Drops a release left over from before this call, which would otherwise let it straight
  // through.
  _released = false;
  _changed.notify_all();
  _changed.wait(guard, [this] { return _released; });
  _waiting = nullptr;
  _released = false;
}

int SteppedFileOps::Create(const char* path) {
  Gate(SafeFile::StepName(SafeFile::Step::Create));
  return Ops::Create(path);
}
long SteppedFileOps::Write(int fd, const void* data, std::size_t size) {
  Gate(SafeFile::StepName(SafeFile::Step::Write));
  return Ops::Write(fd, data, size);
}
int SteppedFileOps::SyncFile(int fd) {
  Gate(SafeFile::StepName(SafeFile::Step::SyncFile));
  return Ops::SyncFile(fd);
}
int SteppedFileOps::Close(int fd) {
  Gate(SafeFile::StepName(SafeFile::Step::Close));
  return Ops::Close(fd);
}
int SteppedFileOps::Rename(const char* from, const char* to) {
  Gate(SafeFile::StepName(SafeFile::Step::Rename));
  return Ops::Rename(from, to);
}
int SteppedFileOps::Remove(const char* path) {
  Gate("remove");
  return Ops::Remove(path);
}
int SteppedFileOps::OpenDirectory(const char* path) {
  Gate(SafeFile::StepName(SafeFile::Step::OpenDirectory));
  return Ops::OpenDirectory(path);
}
int SteppedFileOps::SyncDirectory(int fd) {
  Gate(SafeFile::StepName(SafeFile::Step::SyncDirectory));
  return Ops::SyncDirectory(fd);
}

}  // namespace gb::test
