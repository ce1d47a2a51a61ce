/*
 * Moves each save text through stages until it is on disk. With a writer thread a text goes from
 * _staged to _queued to _inFlight; without threads it goes from _staged straight to the file and
 * waits in _stored for the storage sync. _lock guards _queued, _inFlight, _failures and _stop,
 * while _staged is touched without it and so must stay on the main thread.
 */
#include "platform/files/SaveWriter.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/files/FileSync.h"

namespace gb {

SaveWriter::SaveWriter(Disk disk, WrittenHandler onWritten)
    : _disk(disk), _onWritten(std::move(onWritten)), _ops(SafeFile::CurrentOps()) {
  // With KeepInMemory neither the thread nor _stored exists, so texts handed over simply stay in
  // _queued, where PendingText finds them.
  if (_disk != Disk::Write) return;
  if constexpr (kHasThreads) {
    _thread = std::thread([this] { Run(); });
  } else {
    _stored = std::make_shared<Stored>();
    _stored->onWritten = _onWritten;
  }
}

SaveWriter::~SaveWriter() {
  Drain();
  if (!_thread.joinable()) return;
  {
    std::lock_guard guard(_lock);
    // Set under the lock so the writer cannot miss the wake-up between testing its condition and
    // going to sleep.
    _stop = true;
  }
  _wake.notify_one();
  _thread.join();
}

SaveWriter::Save* SaveWriter::Find(std::vector<Save>& saves, const std::string& path) {
  for (Save& s : saves)
    if (s.path == path) return &s;
  return nullptr;
}

const SaveWriter::Save* SaveWriter::Find(const std::vector<Save>& saves, const std::string& path) {
  for (const Save& s : saves)
    if (s.path == path) return &s;
  return nullptr;
}

void SaveWriter::Stage(const std::filesystem::path& path, std::string text, std::string owner) {
  std::string key = path.string();
  if (Save* staged = Find(_staged, key)) {
    staged->text = std::move(text);
    staged->owner = std::move(owner);
    return;
  }
  _staged.push_back({std::move(key), std::move(text), std::move(owner)});
}

void SaveWriter::EndFrame() {
  // Comes before the early return so that failures are logged even in a frame that saved nothing.
  LogFailures();
  if (_staged.empty()) return;
  if (_stored) {
    WriteStagedHere();
    return;
  }
  {
    std::lock_guard guard(_lock);
    for (Save& save : _staged) {
      // A text still waiting for the writer is superseded: only the newest one is worth a write.
      if (Save* queued = Find(_queued, save.path))
        *queued = std::move(save);
      else
        _queued.push_back(std::move(save));
    }
  }
  _staged.clear();
  _wake.notify_one();
}

void SaveWriter::Drain() {
  EndFrame();
  if (_stored) {
    // The player may close the page next: what waits for the storage goes now.
    if (!_stored->texts.empty()) FlushStored();
  } else if (_disk == Disk::Write) {
    std::unique_lock guard(_lock);
    // An empty queue is not enough: the last text has left it while its write is still running.
    _idle.wait(guard, [this] { return _queued.empty() && !_inFlight; });
  }
  LogFailures();
}

std::optional<std::string> SaveWriter::PendingText(const std::filesystem::path& path) const {
  const std::string key = path.string();
  // Searched from newest to oldest, so the first match is the latest text.
  if (const Save* staged = Find(_staged, key)) return staged->text;
  std::lock_guard guard(_lock);
  if (const Save* queued = Find(_queued, key)) return queued->text;
  // Mid-replace the file may hold either text; the one being written is the newer.
  if (_inFlight && _inFlight->path == key) return _inFlight->text;
  if (_stored)
    for (const Stored::Text& t : _stored->texts)
      if (t.save.path == key) return t.save.text;
  return std::nullopt;
}

void SaveWriter::WriteStagedHere() {
  for (Save& save : _staged) {
    if (std::filesystem::path directory = std::filesystem::path(save.path).parent_path(); !directory.empty()) {
      std::error_code ignored;
      std::filesystem::create_directories(directory, ignored);
    }
    SafeFile::Result result = SafeFile::Replace(save.path, save.text, _ops);
    if (!result) {
      _failures.push_back({save.owner, save.path, result});
      if (_onWritten) _onWritten(save.path, save.text, result);
      continue;
    }
    FileSync::NoteChanged();
    std::erase_if(_stored->texts, [&](const Stored::Text& t) { return t.save.path == save.path; });
    // FlushStored increments lastBatch first, so with lastBatch at 3 these texts get 4, the number
    // of the sync that follows.
    _stored->texts.push_back({std::move(save), _stored->lastBatch + 1});
  }
  _staged.clear();
  FlushStored();
}

void SaveWriter::FlushStored() {
  const int batch = ++_stored->lastBatch;
  std::weak_ptr<Stored> stored = _stored;
  FileSync::Flush([stored, batch](bool ok) {
    std::shared_ptr<Stored> s = stored.lock();
    if (!s) return;
    if (!ok) {
      FileSync::NoteChanged();  // the texts stay pending; the next save's sync takes them along
      return;
    }
    std::vector<Stored::Text> acknowledged;
    for (auto it = s->texts.begin(); it != s->texts.end();) {
      // Batches up to this sync's number are covered: if sync 4 failed and sync 5 succeeds, texts
      // of both go; a text re-saved as batch 5 survives sync 4.
      if (it->batch <= batch) {
        acknowledged.push_back(std::move(*it));
        it = s->texts.erase(it);
      } else {
        ++it;
      }
    }
    if (s->onWritten)
      for (const Stored::Text& t : acknowledged) s->onWritten(t.save.path, t.save.text, SafeFile::Result{});
  });
}

void SaveWriter::Run() {
  std::unique_lock guard(_lock);
  for (;;) {
    _wake.wait(guard, [this] { return _stop || !_queued.empty(); });
    // Stop alone does not end the loop; texts still queued are written first.
    if (_queued.empty()) return;
    // Taken in the same locked stretch as the erase, so PendingText never finds the text missing
    // from both places.
    _inFlight = std::move(_queued.front());
    _queued.erase(_queued.begin());
    // Only this thread changes _inFlight; the main thread reads it under the lock.
    const Save& save = *_inFlight;
    guard.unlock();

    // A data directory that does not exist yet is a normal first run, not an error.
    if (std::filesystem::path directory = std::filesystem::path(save.path).parent_path(); !directory.empty()) {
      // The error can be dropped because a missing directory makes Replace fail at its create
      // step.
      std::error_code ignored;
      std::filesystem::create_directories(directory, ignored);
    }
    SafeFile::Result result = SafeFile::Replace(save.path, save.text, _ops);
    if (!result) {
      std::lock_guard failed(_lock);
      _failures.push_back({save.owner, save.path, result});
    }
    // Runs without the lock but before _inFlight is reset, so Drain returns only after the handler
    // has finished.
    if (_onWritten) _onWritten(save.path, save.text, result);

    guard.lock();
    _inFlight.reset();
    _idle.notify_all();
  }
}

void SaveWriter::LogFailures() {
  std::vector<Failure> failures;
  {
    std::lock_guard guard(_lock);
    // Swapped out so that logging does not hold the lock the writer needs.
    failures.swap(_failures);
  }
  for (const Failure& f : failures) Log::Error(SafeFile::SaveFailureText(f.owner, f.path, f.result));
  _failedWrites += static_cast<int>(failures.size());
}

}  // namespace gb
