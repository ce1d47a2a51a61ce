#include "platform/core/FrameLoop.h"

#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace gb {

#if defined(__EMSCRIPTEN__)
namespace {

struct Frames {
  std::function<bool()> frame;
  std::function<int()> end;
  int count = 0;
};
Frames g_frames;

// The page hears of the first frame (its loading screen goes) and counts the frames.
EM_JS(void, gb_frame_done, (int count), {
  if (count === 1 && Module["onFirstFrame"]) Module["onFirstFrame"]();
  if (Module["onFrame"]) Module["onFrame"](count);
});

EM_JS(void, gb_run_ended, (int code), {
  if (Module["onRunEnd"]) Module["onRunEnd"](code);
});

void OneFrame() {
  const bool more = g_frames.frame();
  gb_frame_done(++g_frames.count);
  if (more) return;
  emscripten_cancel_main_loop();
  const int code = g_frames.end();
  gb_run_ended(code);
}

}  // namespace

int RunFrames(std::function<bool()> frame, std::function<int()> end) {
  g_frames = {std::move(frame), std::move(end)};
  // 0 frames a second: one per animation frame; true: unwinds instead of returning.
  emscripten_set_main_loop(OneFrame, 0, true);
  return 0;  // not reached
}
#else
int RunFrames(std::function<bool()> frame, std::function<int()> end) {
  while (frame()) {
  }
  return end();
}
#endif

}  // namespace gb
