#include "platform/files/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files/SafeFile.h"

namespace gb {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  const std::string path = (directory / kFileName).string();
  do _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  while (_fd < 0 && errno == EINTR);
  if (_fd < 0) {
    _error = std::strerror(errno);
    return;
  }
  // flock, not fcntl locks: those belong to the process, so a second claim from the same process
  // (a test playing two copies) would succeed, and closing any descriptor of the file drops them.
  int r;
  do r = ::flock(_fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) {
    _state = State::Held;
    RemoveStaleTemporaries(directory);
    return;
  }
  _state = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
  if (_state == State::Unavailable) _error = std::strerror(errno);
  ::close(_fd);
  _fd = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (_fd >= 0) ::close(_fd);
}

void DataDirectoryLock::RemoveStaleTemporaries(const std::filesystem::path& directory) const {
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (!SafeFile::IsTemporaryName(it->path().filename().string())) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace gb
