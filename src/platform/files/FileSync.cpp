#include "platform/files/FileSync.h"

#include <utility>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/core/Log.h"

namespace gb::FileSync {

#if defined(__EMSCRIPTEN__)
namespace {

struct State {
  bool changed = false;
  bool running = false;
  std::vector<std::function<void(bool)>> running_done;  // callbacks of the sync in flight
  std::vector<std::function<void(bool)>> waiting;       // asked for while it ran
  bool waitingAsked = false;
};

State& state() {
  static State s;
  return s;
}

void Start();

}  // namespace

// The page's IndexedDB file system (mounted before main) copied out; the callback comes back
// into the module below.
// Module.fileSyncsInFlight tells the page (and its tests) whether a copy is still on its way.
EM_JS(void, gb_files_sync_start, (), {
  Module["fileSyncsInFlight"] = (Module["fileSyncsInFlight"] || 0) + 1;
  FS.syncfs(false, function(error) {
    if (error) console.warn("saving to IndexedDB failed: " + error);
    Module["fileSyncsInFlight"] -= 1;
    _gb_files_sync_done(error ? 0 : 1);
  });
});

extern "C" EMSCRIPTEN_KEEPALIVE void gb_files_sync_done(int ok) {
  State& s = state();
  std::vector<std::function<void(bool)>> done;
  done.swap(s.running_done);
  s.running = false;
  if (!ok) Log::Warning("saves: the browser's storage refused the data folder's copy; the next save tries again");
  for (auto& callback : done)
    if (callback) callback(ok != 0);
  if (s.waitingAsked) Start();
}

namespace {

void Start() {
  State& s = state();
  s.running = true;
  s.changed = false;
  s.waitingAsked = false;
  s.running_done.swap(s.waiting);
  s.waiting.clear();
  gb_files_sync_start();
}

}  // namespace

bool Needed() { return true; }
void NoteChanged() { state().changed = true; }
void Flush(std::function<void(bool)> done) {
  State& s = state();
  if (s.running) {
    s.waiting.push_back(std::move(done));
    s.waitingAsked = true;
    return;
  }
  if (!s.changed && !done) return;
  s.waiting.push_back(std::move(done));
  Start();
}
int InFlight() { return (state().running ? 1 : 0) + (state().waitingAsked ? 1 : 0); }
#else
bool Needed() { return false; }
void NoteChanged() {}
void Flush(std::function<void(bool)> done) {
  if (done) done(true);
}
int InFlight() { return 0; }
#endif

}  // namespace gb::FileSync
