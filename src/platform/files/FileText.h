#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace gb {

/// The whole text of a file read from outside (saves, configuration, replays, scenes), or why
/// there is none. Reading never throws, so a failing disk, a directory where a file should be or
/// a file grown far past what its reader can need becomes a message instead of an abort. The
/// calls go through the current file operations (SafeFile::CurrentOps).
struct FileText {
  enum class Status {
    Read,        ///< `text` holds the whole file
    Missing,     ///< nothing at the path
    NotAFile,    ///< a directory or a device where a file was expected
    TooLarge,    ///< larger than the reader's cap; not read
    Unreadable,  ///< it exists, but opening or reading failed (permissions, a disk error)
  };

  Status status = Status::Read;
  std::string text;
  /// Completes "<path> ...": "is a directory, not a file", "cannot be read (Input/output error)".
  /// Empty when read.
  std::string problem;

  explicit operator bool() const { return status == Status::Read; }

  /// Reads `path` whole when it is a regular file of at most `maxBytes` bytes.
  static FileText Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace gb
