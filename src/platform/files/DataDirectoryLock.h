#pragma once

#include <filesystem>
#include <string>

namespace gb {

/// Claims a data directory for one copy of the game: an advisory lock on `<directory>/data.lock`
/// held for the object's lifetime (the system drops it when the process dies, however it dies).
///
/// A second copy on the same folder finds it `InUse` and must not write there: two copies would
/// each overwrite the other's progress. The holder, being the only writer, removes the temporary
/// files that writes cut short by a crash left behind.
class DataDirectoryLock {
public:
  enum class State {
    Held,         ///< this object holds the lock
    InUse,        ///< another holder (another copy of the game) has it
    Unavailable,  ///< the lock file cannot be opened (a read-only folder, say): nobody can lock
  };

  static constexpr const char* kFileName = "data.lock";

  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  State state() const { return _state; }
  /// Why the lock is not held ("Permission denied"); empty when held or in use.
  const std::string& error() const { return _error; }

private:
  void RemoveStaleTemporaries(const std::filesystem::path& directory) const;

  int _fd = -1;
  State _state = State::Unavailable;
  std::string _error;
};

}  // namespace gb
