#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Threads.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/SafeFile.h"

namespace gb {

/// Writes save files on a thread of its own, so that a frame never waits for an fsync.
///
/// The main thread stages whole texts during a frame (`Stage`; a second text for the same file
/// replaces the first) and hands them over at the frame's end (`EndFrame`). The writer replaces
/// each file safely (SafeFile::Replace) and keeps, per file, only the newest text not yet
/// written: a file saved ten times while the disk was busy is written once more, not ten times.
/// Until a text has been written, `PendingText` gives it, so a load never reads an older file
/// than the game saved. `Drain` (quit, focus loss) returns once everything handed over is on disk.
///
/// A failed write is kept and logged on the main thread by the next `EndFrame` or `Drain`; the
/// game's model stays the truth and its next save writes it in full.
///
/// A writer that keeps texts in memory only (`Disk::KeepInMemory`) never touches the disk: the
/// game plays on with its saves visible to its own loads, and the folder stays as it was.
///
/// The writer replaces files through the file operations current when it was made (those of the
/// current engine's data directory), taken once on the main thread.
///
/// Where there are no threads (the web build) the writer replaces the files at `EndFrame` on the
/// main thread, into the page's in-memory copy of the data folder, and asks for that copy to be
/// synced to the browser's storage (FileSync). A text stays pending, and is not acknowledged to
/// the written handler, until the storage holds it; `Drain` starts a sync but cannot wait for it.
///
/// Stage, EndFrame, Drain and PendingText belong to one thread (the main thread).
class SaveWriter {
public:
  enum class Disk { Write, KeepInMemory };

  /// Called on the writer thread after each replace returned, with the text it wrote.
  using WrittenHandler =
      std::function<void(const std::filesystem::path& path, const std::string& text, const SafeFile::Result&)>;

  explicit SaveWriter(Disk disk = Disk::Write, WrittenHandler onWritten = {});
  /// Writes whatever was staged or handed over, then stops the thread: nothing saved is lost.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  /// `text` becomes the next content of `path`; `owner` names it in a failure's log line.
  void Stage(const std::filesystem::path& path, std::string text, std::string owner);
  /// Logs the failures reported since the last call, then hands the staged texts to the writer.
  void EndFrame();
  /// EndFrame, then waits until every text handed over has been written (and logs any failure).
  void Drain();
  /// The newest text of `path` that is staged, handed over or being written; none once the file
  /// holds the newest text.
  std::optional<std::string> PendingText(const std::filesystem::path& path) const;

  bool writesToDisk() const { return _disk == Disk::Write; }
  /// Writes that failed and were logged so far (main thread).
  int failedWrites() const { return _failedWrites; }
  /// Texts written but not yet acknowledged by durable storage (only where files need a sync).
  std::size_t awaitingStorage() const { return _stored ? _stored->texts.size() : 0; }


private:
  struct Save {
    std::string path;
    std::string text;
    std::string owner;
  };
  struct Failure {
    std::string owner;
    std::string path;
    SafeFile::Result result;
  };

  // Written on the main thread, waiting for the storage's sync (no writer thread); shared with
  // the sync's callback, which may come after the writer is gone.
  struct Stored {
    struct Text {
      Save save;
      int batch;
    };
    std::vector<Text> texts;
    WrittenHandler onWritten;
    int lastBatch = 0;
  };

  static Save* Find(std::vector<Save>& saves, const std::string& path);
  static const Save* Find(const std::vector<Save>& saves, const std::string& path);
  void Run();
  void LogFailures();
  void WriteStagedHere();
  void FlushStored();

  const Disk _disk;
  const WrittenHandler _onWritten;
  SafeFile::Ops& _ops;
  std::vector<Save> _staged;  // main thread only
  int _failedWrites = 0;      // main thread only

  mutable std::mutex _lock;
  std::condition_variable _wake;  // work handed over, or stop
  std::condition_variable _idle;  // a write returned
  std::vector<Save> _queued;      // newest text per file, not yet taken by the writer
  std::optional<Save> _inFlight;
  std::vector<Failure> _failures;
  std::shared_ptr<Stored> _stored;  // no writer thread only
  bool _stop = false;
  std::thread _thread;  // last: starts once the members above exist
};

/// Makes `writer` the one the saves of `directory` go to for a scope; the previous one comes back.
class ScopedSaveWriter {
public:
  ScopedSaveWriter(DataDirectory& directory, SaveWriter& writer)
      : _directory(directory), _previous(directory.saveWriter()) {
    directory.SetSaveWriter(&writer);
  }
  ~ScopedSaveWriter() { _directory.SetSaveWriter(_previous); }
  ScopedSaveWriter(const ScopedSaveWriter&) = delete;
  ScopedSaveWriter& operator=(const ScopedSaveWriter&) = delete;

private:
  DataDirectory& _directory;
  SaveWriter* _previous;
};

}  // namespace gb
