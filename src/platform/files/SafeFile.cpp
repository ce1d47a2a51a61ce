#include "platform/files/SafeFile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"

namespace gb {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// Two writers (two threads, or two copies of the game on one folder) never share a temporary:
// with one fixed name each would truncate and rename the other's half-written file.
std::string TemporaryPathFor(const std::string& target) {
  static std::atomic<unsigned long> writes = 0;
  return target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(++writes);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int Retrying(auto call) {
  int r;
  do r = call();
  while (r < 0 && errno == EINTR);
  return r;
}

}  // namespace

int SafeFile::Ops::Create(const char* path) {
  return Retrying([&] { return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); });
}
long SafeFile::Ops::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SafeFile::Ops::SyncFile(int fd) { return ::fsync(fd); }
// close() is not retried on EINTR: on Linux the descriptor is released even then.
int SafeFile::Ops::Close(int fd) { return ::close(fd); }
int SafeFile::Ops::Rename(const char* from, const char* to) { return ::rename(from, to); }
int SafeFile::Ops::Remove(const char* path) { return ::unlink(path); }
int SafeFile::Ops::OpenDirectory(const char* path) {
  return Retrying([&] { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}
int SafeFile::Ops::SyncDirectory(int fd) { return ::fsync(fd); }
int SafeFile::Ops::OpenForAppend(const char* path) {
  return Retrying([&] { return ::open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644); });
}
long SafeFile::Ops::Append(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
long long SafeFile::Ops::SeekEnd(int fd) { return ::lseek(fd, 0, SEEK_END); }
int SafeFile::Ops::Truncate(int fd, long long size) { return ::ftruncate(fd, static_cast<off_t>(size)); }
long SafeFile::Ops::ReadAt(int fd, void* data, std::size_t size, long long offset) {
  return ::pread(fd, data, size, static_cast<off_t>(offset));
}
int SafeFile::Ops::Stat(const char* path, struct ::stat& info) { return ::stat(path, &info); }
int SafeFile::Ops::OpenForReading(const char* path) {
  return Retrying([&] { return ::open(path, O_RDONLY | O_CLOEXEC); });
}
long SafeFile::Ops::Read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }

bool SafeFile::IsTemporaryName(std::string_view fileName) {
  const std::size_t mark = fileName.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view numbers = fileName.substr(mark + kTemporaryMark.size());
  const std::size_t dash = numbers.find('-');
  return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) && AllDigits(numbers.substr(dash + 1));
}

SafeFile::Ops& SafeFile::SystemOps() {
  static Ops ops;  // stateless: the system calls themselves
  return ops;
}

SafeFile::Ops& SafeFile::CurrentOps() {
  const Engine* engine = Engine::TryCurrent();
  return engine ? engine->platform().files().fileOps() : SystemOps();
}

const char* SafeFile::StepName(Step step) {
  switch (step) {
    case Step::Create: return "create";
    case Step::Write: return "write";
    case Step::SyncFile: return "fsync";
    case Step::Close: return "close";
    case Step::Rename: return "rename";
    case Step::OpenDirectory: return "open directory";
    case Step::SyncDirectory: return "fsync directory";
  }
  return "?";
}

std::string SafeFile::Result::Describe() const {
  if (ok) return {};
  return std::string(StepName(failedStep)) + ": " + std::strerror(error);
}

std::string SafeFile::SaveFailureText(const std::string& owner, const std::string& path, const Result& result) {
  return "Saving " + owner + " to " + path + " failed (" + result.Describe() +
         (result.replaced ? "; the new file is in place but may not survive a power loss" : "") +
         "); the game goes on with the values in memory";
}

SafeFile::Result SafeFile::Replace(const std::filesystem::path& path, std::string_view bytes) {
  return Replace(path, bytes, CurrentOps());
}

SafeFile::Result SafeFile::Replace(const std::filesystem::path& path, std::string_view bytes, Ops& ops) {
  const std::string target = path.string();
  const std::string temp = TemporaryPathFor(target);
  auto fail = [](Step step, int error, bool replaced = false) {
    Result r;
    r.ok = false;
    r.failedStep = step;
    r.error = error != 0 ? error : EIO;
    r.replaced = replaced;
    return r;
  };
  // Before the rename a failure only ever costs the temporary file; the old file is untouched.
  auto failBeforeRename = [&](Step step, int error, int fd) {
    if (fd >= 0) ops.Close(fd);
    ops.Remove(temp.c_str());
    return fail(step, error);
  };

  // A crash leaves the temporary behind; the data directory's lock sweeps such leftovers away
  // when the next run starts.
  int fd = ops.Create(temp.c_str());
  if (fd < 0) return fail(Step::Create, errno);

  std::size_t done = 0;
  while (done < bytes.size()) {
    long n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress would spin for ever; the disk is as good as full.
    if (n <= 0) return failBeforeRename(Step::Write, n == 0 ? ENOSPC : errno, fd);
    done += static_cast<std::size_t>(n);
  }
  // After a failed fsync the page cache may already have dropped the dirty pages, so retrying
  // could report success for data that never reached the disk: give up on this temporary.
  if (ops.SyncFile(fd) != 0) return failBeforeRename(Step::SyncFile, errno, fd);
  if (ops.Close(fd) != 0) return failBeforeRename(Step::Close, errno, -1);
  if (ops.Rename(temp.c_str(), target.c_str()) != 0) return failBeforeRename(Step::Rename, errno, -1);

  // Without this the rename itself may be lost on power failure, bringing the old file back.
  std::filesystem::path directory = path.parent_path();
  if (directory.empty()) directory = ".";
  int dirFd = ops.OpenDirectory(directory.string().c_str());
  if (dirFd < 0) return fail(Step::OpenDirectory, errno, true);
  if (ops.SyncDirectory(dirFd) != 0) {
    int error = errno;
    ops.Close(dirFd);
    return fail(Step::SyncDirectory, error, true);
  }
  ops.Close(dirFd);
  return {};
}

}  // namespace gb
