#include "platform/files/FileText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/SafeFile.h"

namespace gb {

namespace {

FileText Failed(FileText::Status status, std::string problem) {
  FileText result;
  result.status = status;
  result.problem = std::move(problem);
  return result;
}

std::string WithReason(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

std::string Bytes(std::size_t n) {
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n >= (1u << 10) && n % (1u << 10) == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + " bytes";
}

// Closes the descriptor on every path out of Read.
class Descriptor {
public:
  Descriptor(SafeFile::Ops& ops, int fd) : _ops(ops), _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) _ops.Close(_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return _fd; }

private:
  SafeFile::Ops& _ops;
  int _fd;
};

}  // namespace

FileText FileText::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  SafeFile::Ops& ops = SafeFile::CurrentOps();
  struct stat info {};
  if (ops.Stat(path.c_str(), info) != 0) {
    if (errno == ENOENT) return Failed(Status::Missing, "does not exist");
    // A name too long or a folder on the way that is a file: nothing can be there to read.
    if (errno == ENAMETOOLONG || errno == ENOTDIR) return Failed(Status::Missing, WithReason("does not exist", errno));
    return Failed(Status::Unreadable, WithReason("cannot be read", errno));
  }
  if (S_ISDIR(info.st_mode)) return Failed(Status::NotAFile, "is a directory, not a file");
  if (!S_ISREG(info.st_mode)) return Failed(Status::NotAFile, "is not a regular file");
  const std::string tooLarge = "is larger than the " + Bytes(maxBytes) + " such a file can be";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Failed(Status::TooLarge, tooLarge);

  Descriptor file(ops, ops.OpenForReading(path.c_str()));
  if (file.get() < 0) return Failed(Status::Unreadable, WithReason("cannot be opened", errno));

  FileText result;
  // The size can change between the look and the read (or be 0 for files the kernel makes up);
  // the cap holds for the bytes actually read.
  result.text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == result.text.size()) {
      if (used > maxBytes) return Failed(Status::TooLarge, tooLarge);
      result.text.resize(std::min(maxBytes + 1, std::max<std::size_t>(used * 2, 4096)));
    }
    long got = ops.Read(file.get(), result.text.data() + used, result.text.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed(Status::Unreadable, WithReason("cannot be read", errno));
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > maxBytes) return Failed(Status::TooLarge, tooLarge);
  result.text.resize(used);
  return result;
}

}  // namespace gb
