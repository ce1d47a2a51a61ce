// Runs the game in a real window (under a virtual X server in CI, which has no window manager)
// and drives it with the window system's own events, pushed into SDL's queue. Skipped without
// a display.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Screen.h"
#include "support/TempAssetRoot.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
}

// Calls `onFrame` from the start of every frame (the game's input is polled there) and gives
// the game no pointer or keys of its own.
class FrameHook final : public gb::InputSource {
public:
  explicit FrameHook(std::function<void(int)> onFrame) : _onFrame(std::move(onFrame)) {}
  void Poll(int frame, std::vector<gb::InputEvent>&) override { _onFrame(frame); }

private:
  std::function<void(int)> _onFrame;
};

// Notes when sound is held and let go, and how many frames had run by then.
class PauseLog final : public gb::SilentAudioBackend {
public:
  struct Entry {
    bool paused;
    int framesRun;
    Clock::time_point at;
  };
  explicit PauseLog(const App& app) : _app(app) {}
  void SetPaused(bool paused) override { entries.push_back({paused, _app.framesRun(), Clock::now()}); }
  std::vector<Entry> entries;

private:
  const App& _app;
};

class AppInWindow : public ::testing::Test {
protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    _scratch.Write("assets/build.json", R"({"scenes": ["scenes/Boot.json"]})");
    _scratch.Write("assets/scenes/Boot.json", R"({"objects": []})");
  }

  RunOptions Windowed(int frames) const {
    RunOptions o;
    o.frames = frames;
    o.assetsDir = (_root / "assets").string();
    o.dataDir = (_root / "data").string();
    return o;
  }

  gb::test::TempAssetRoot _scratch;
  const fs::path _root{_scratch.path()};
};

TEST_F(AppInWindow, PlayAndSoundPauseWhileTheWindowIsOutOfFocus) {
  constexpr int kLoseFocusAt = 10;
  constexpr auto kAway = std::chrono::milliseconds(400);
  App app(Windowed(30));
  PauseLog* sound = nullptr;
  struct Seen {
    int frame;
    Clock::time_point at;
    double gameTime;
  };
  std::vector<Seen> seen;
  std::thread comesBack;
  FrameHook hook([&](int frame) {
    if (!sound) {
      auto log = std::make_unique<PauseLog>(app);
      sound = log.get();
      app.platform().audio().SetBackend(std::move(log));
    }
    seen.push_back({frame, Clock::now(), app.engine().time().time});
    if (frame == kLoseFocusAt) {
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      // The focus comes back from elsewhere: no frame runs meanwhile to bring it.
      comesBack = std::thread([kAway] {
        std::this_thread::sleep_for(kAway);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      });
    }
  });
  app.SetInputSource(&hook);
  int code = app.Run();
  if (comesBack.joinable()) comesBack.join();
  if (!app.windowed()) GTEST_SKIP() << "the window did not open";
  ASSERT_EQ(code, 0);
  ASSERT_EQ(app.framesRun(), 30);
  ASSERT_EQ(seen.size(), 30u);

  // Between the frame that lost the focus and the next one the time away passed, in which no
  // frame ran; the game's time moved on by one frame only, not by the time away.
  const Seen& before = seen[kLoseFocusAt - 1];
  const Seen& after = seen[kLoseFocusAt];
  ASSERT_EQ(before.frame, kLoseFocusAt);
  EXPECT_GE(after.at - before.at, kAway - std::chrono::milliseconds(50));
  EXPECT_LT(after.gameTime - before.gameTime, 0.1);
  // Elsewhere the frames follow each other at the window's pace, and play goes on after the
  // pause: the game's time grows again.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    if (static_cast<int>(i) == kLoseFocusAt) continue;
    EXPECT_LT(seen[i].at - seen[i - 1].at, kAway / 2) << "frame " << seen[i].frame;
  }
  EXPECT_GT(seen.back().gameTime, after.gameTime);

  // Sound was held when the focus went and let go when it came back, with no frame between.
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->entries.size(), 2u);
  EXPECT_TRUE(sound->entries[0].paused);
  EXPECT_FALSE(sound->entries[1].paused);
  EXPECT_EQ(sound->entries[0].framesRun, kLoseFocusAt);
  EXPECT_EQ(sound->entries[1].framesRun, kLoseFocusAt);
  EXPECT_GE(sound->entries[1].at - sound->entries[0].at, kAway - std::chrono::milliseconds(50));
}

// F11 takes the window to full screen: the game's screen keeps the proportions of the portrait
// window it was opened in (it is the picture between the bars) and is as high as the display
// (1280x720 here). F11 again gives the window back.
TEST_F(AppInWindow, F11TogglesFullScreenAndTheGameKeepsItsPortraitScreen) {
  App app(Windowed(40));
  std::vector<glm::ivec2> screens;
  FrameHook hook([&](int frame) {
    screens.push_back(app.platform().screen().size());
    if (frame == 5 || frame == 20) PushKey(SDLK_F11);
  });
  app.SetInputSource(&hook);
  int code = app.Run();
  if (!app.windowed()) GTEST_SKIP() << "the window did not open";
  ASSERT_EQ(code, 0);
  ASSERT_EQ(screens.size(), 40u);
  EXPECT_EQ(screens[0], glm::ivec2(540, 960));
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  const int wide = desktop.h * 540 / 960;
  EXPECT_EQ(screens[18], glm::ivec2(wide, desktop.h)) << "desktop " << desktop.w << "x" << desktop.h;
  EXPECT_EQ(screens[39], glm::ivec2(540, 960));
}

}  // namespace
}  // namespace gluebound
