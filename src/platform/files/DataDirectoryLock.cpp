#include "platform/files/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/files/SafeFile.h"

namespace gb {

#if defined(__EMSCRIPTEN__)
// In the browser flock always succeeds, and two tabs of the game share one IndexedDB store. The
// page claims the folder's lock across tabs with the Web Locks API before the game starts (a claim
// is asynchronous, a constructor is not) and leaves the answer in Module.dataLocks; a tab holds
// its lock until it closes.
EM_JS(int, gb_data_lock_state, (const char* path), {
  var locks = Module["dataLocks"] || {};
  var state = locks[UTF8ToString(path)];
  return state === "held" ? 0 : state === "inUse" ? 1 : 2;
});

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  std::string key = directory.lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  switch (gb_data_lock_state(key.c_str())) {
    case 0:
      _state = State::Held;
      RemoveStaleTemporaries(directory);
      break;
    case 1: _state = State::InUse; break;
    default:
      _state = State::Unavailable;
      _error = "the page claimed no lock for this folder (the browser has no Web Locks)";
      break;
  }
}
#else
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
#endif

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
