/*
 * Breaks one chosen step of otherwise real file operations. Each override asks Fails first; a
 * failing step sets errno and returns -1 without reaching the disk, except a short write, which
 * really writes half the bytes.
 */
#include "support/FaultyFileOps.h"

#include <cerrno>

namespace gb::test {

bool FaultyFileOps::Fails(Fault step) {
  if (step != _fault) return false;
  if (_times == Times::Once && _failedOnce) return false;
  _failedOnce = true;
  return true;
}

int FaultyFileOps::Create(const char* path) {
  if (Fails(Fault::Create)) {
    errno = EACCES;
    return -1;
  }
  return Ops::Create(path);
}

long FaultyFileOps::Write(int fd, const void* data, std::size_t size) {
  // Armed by an Always short write and cleared here, so the write after this one is cut short
  // again.
  if (_diskFull) {
    _diskFull = false;
    errno = ENOSPC;
    return -1;
  }
  if (Fails(Fault::Write)) {
    errno = EIO;
    return -1;
  }
  // The size is tested first: half of 1 would be 0 bytes, and Once must not be spent on it.
  if (size > 1 && Fails(Fault::ShortWrite)) {
    _diskFull = _times == Times::Always;
    return Ops::Write(fd, data, size / 2);
  }
  return Ops::Write(fd, data, size);
}

int FaultyFileOps::SyncFile(int fd) {
  if (Fails(Fault::SyncFile)) {
    errno = EIO;
    return -1;
  }
  return Ops::SyncFile(fd);
}

int FaultyFileOps::Rename(const char* from, const char* to) {
  if (Fails(Fault::Rename)) {
    errno = EXDEV;
    return -1;
  }
  int r = Ops::Rename(from, to);
  if (r == 0) {
    ++replaced;
    if (onReplaced) onReplaced();
  }
  return r;
}

int FaultyFileOps::OpenDirectory(const char* path) {
  if (Fails(Fault::OpenDirectory)) {
    errno = EMFILE;
    return -1;
  }
  return Ops::OpenDirectory(path);
}

int FaultyFileOps::SyncDirectory(int fd) {
  if (Fails(Fault::SyncDirectory)) {
    errno = EIO;
    return -1;
  }
  return Ops::SyncDirectory(fd);
}

}  // namespace gb::test
