#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

struct stat;

namespace gb {

/// Replaces a file's contents so that a crash or power loss at any moment leaves either the old
/// file or the new one on disk, never a torn mix: the bytes go to a temporary file of its own in
/// the same directory (`<path>.tmp-<process>-<write>`), which is flushed to disk, renamed over
/// `path`, and the directory entry is flushed. Safe to call from any thread.
class SafeFile {
public:
  /// The steps of a replace, in the order they run.
  enum class Step { Create, Write, SyncFile, Close, Rename, OpenDirectory, SyncDirectory };

  struct Result {
    bool ok = true;
    Step failedStep = Step::Create;  ///< meaningful only when !ok
    int error = 0;                   ///< errno of the failed step
    /// True when the failure came after the rename: the new file is in place, but whether it
    /// survives a power loss is unknown. Before the rename the old file is untouched.
    bool replaced = false;

    explicit operator bool() const { return ok; }
    /// "rename: No space left on device"; empty when ok.
    std::string Describe() const;
  };

  /// The log line of a save of `owner` to `path` that failed with `result`.
  static std::string SaveFailureText(const std::string& owner, const std::string& path, const Result& result);

  /// The file-system calls the game's file work goes through (a replace, the analytics log's
  /// appends, whole-file reads); POSIX semantics (-1 and errno on failure). Tests give a data
  /// directory a subclass to make any step fail or to see which thread makes each call.
  class Ops {
  public:
    virtual ~Ops() = default;
    /// Opens for writing, creating or truncating; returns a descriptor.
    virtual int Create(const char* path);
    /// May write fewer bytes than asked; the caller writes the rest.
    virtual long Write(int fd, const void* data, std::size_t size);
    virtual int SyncFile(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Remove(const char* path);
    virtual int OpenDirectory(const char* path);
    virtual int SyncDirectory(int fd);

    // The calls of a log that lines are appended to (analytics.jsonl); kept apart from the
    // replace's own so that a fault made for a save's write does not land on a log line.
    /// Opens for reading and appending, creating; returns a descriptor.
    virtual int OpenForAppend(const char* path);
    /// May write fewer bytes than asked; the caller writes the rest.
    virtual long Append(int fd, const void* data, std::size_t size);
    /// The file's size (lseek to the end); -1 on failure.
    virtual long long SeekEnd(int fd);
    virtual int Truncate(int fd, long long size);
    virtual long ReadAt(int fd, void* data, std::size_t size, long long offset);

    // The calls of a whole-file read (FileText).
    virtual int Stat(const char* path, struct ::stat& info);
    /// Opens for reading; returns a descriptor.
    virtual int OpenForReading(const char* path);
    /// May read fewer bytes than asked; 0 at the end.
    virtual long Read(int fd, void* data, std::size_t size);
  };

  SafeFile() = delete;

  /// Writes `bytes` as the whole new content of `path`. On failure before the rename the old file
  /// (if any) is unchanged and the temporary file is removed.
  static Result Replace(const std::filesystem::path& path, std::string_view bytes);
  /// The same through given operations: threads other than the main one (the save writer) pass
  /// the operations they took on the main thread instead of asking for the current engine's.
  static Result Replace(const std::filesystem::path& path, std::string_view bytes, Ops& ops);

  static const char* StepName(Step step);

  /// True for a name that Replace gives its temporary files (`a.save.tmp-12-3` for `a.save`):
  /// what a write cut short by a crash leaves behind.
  static bool IsTemporaryName(std::string_view fileName);

  /// The operations of the current engine's data directory (`DataDirectory::SetFileOps`), or the
  /// real system calls when no engine is running.
  static Ops& CurrentOps();
  /// The real system calls.
  static Ops& SystemOps();
};

}  // namespace gb
