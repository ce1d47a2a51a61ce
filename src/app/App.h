#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameTimings.h"
#include "app/RunCapture.h"
#include "app/RunOptions.h"
#include "app/RunReport.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/files/DataDirectoryLock.h"
#include "platform/files/SaveWriter.h"
#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInputSource.h"

namespace gb {
class GlFrameDrawer;
class Window;
}  // namespace gb

namespace gluebound {

class AutoPilot;
class FlowRecorder;
class LevelRecorder;
namespace bot {
class ScreenBot;
}  // namespace bot
class GameServices;

/// One run of the game, as the executable makes it: start-up (data directory and its lock, the
/// save writer, seed, the back ends of the platform, asset root, build list, boot scene at build
/// index 0, focus, the development
/// drivers), then frames in a window (real clock, vsync) or headless (fixed frame time), then the
/// end (the recording written, the quit notification, the saves on disk) and the report.
///
/// Saves are written after each frame by the save writer; focus loss and the end wait until they
/// are on disk. A data folder that another copy of the game holds is left alone: this run plays
/// without saving, and says so.
///
/// Without a display a window run falls back to a headless one and says so in one log line.
/// A headless run without `--frames` stops at the end of the first frame in which the game waits
/// for a player that no development driver stands in for (AutoPilot::WaitsForPlayer), and after
/// `kHeadlessFrameLimit` frames at the latest. `--levels N` stops at the end of the frame in
/// which the N-th level ended; headless, it takes the place of that limit with one per level: a
/// run in which no level ends for `kStuckLevelSeconds` of game time is stuck and stops.
///
/// Exit codes: 0 done; 1 the run failed (start-up, a defective file under `--check`, fewer
/// levels finished than `--levels` asks for, the screenshot, the report); 2 the command line asks
/// for something impossible.
class App {
public:
  /// Ten minutes of play at 60 frames per second.
  static constexpr int kHeadlessFrameLimit = 36'000;
  /// Ten minutes of game time without a level ending.
  static constexpr double kStuckLevelSeconds = 600.0;

  explicit App(RunOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// The whole run; returns the process exit code. Call once.
  int Run();

  /// Replaces the pointer and key source for the run (the bot, tests); not owned. Call before
  /// `Run`.
  void SetInputSource(gb::InputSource* source) { _inputOverride = source; }
  /// Headless: frame `i` (from 0) takes `frameTime(i)` seconds instead of `--fixed-dt` (tests:
  /// the uneven frame times of a window). Call before `Run`.
  void SetFrameTimes(std::function<double(int)> frameTime) { _frameTime = std::move(frameTime); }

  gb::Engine& engine() { return _engine; }
  gb::Platform& platform() { return _platform; }
  /// Frames run so far.
  int framesRun() const { return _framesRun; }
  /// The run has a window (false for headless runs and fallbacks).
  bool windowed() const { return _window != nullptr; }

private:
  using Clock = std::chrono::steady_clock;

  int Check();
  int Start();
  void StartSaving(const std::string& dataDir);
  bool UseSceneAsBoot(const std::string& path);
  /// `--level N`: the game model's level counter becomes N before the first level loads, and is
  /// saved so.
  void StartAtLevel(int level);
  void OpenWindow();
  void AddDevelopmentDrivers();
  // The run loop, in three parts so that a browser can call each frame: before the first frame,
  // one frame (false once the run is to stop), after the last frame (the exit code).
  void BeginLoop();
  bool LoopFrame();
  int EndLoop();
  int End(int code);
  void RunFrame(double unscaledDelta);
  /// The screen of the game: `pixels`, with the safe area that `--safe-inset` asks for.
  void SetScreen(glm::ivec2 pixels);
  /// The window gained or lost the focus: play and sound pause while it is out of focus (noted
  /// for a recording).
  void OnWindowFocus(bool focused);
  /// What a focus change does to the game (the window's, or a replayed one).
  void OnFocus(bool focused);
  void PaceWindowFrame(Clock::time_point frameStart);
  int Finish(int code);
  void FillReport(double wallSeconds);

  RunOptions _options;
  // Declared in teardown order: the window and its GL context outlive the platform (whose back
  // ends may use SDL) and the engine (components may hold GL objects); the renderer goes first.
  std::unique_ptr<gb::Window> _window;
  gb::Platform _platform;
  // The data folder's lock and the save writer outlive the engine, so that a save made while the
  // engine goes down is still written (or, on a folder that another copy holds, still kept out).
  std::unique_ptr<gb::DataDirectoryLock> _dataLock;
  std::unique_ptr<gb::SaveWriter> _saves;
  std::optional<gb::ScopedSaveWriter> _savesCurrent;
  gb::Engine _engine{_platform};
  std::unique_ptr<gb::GlFrameDrawer> _frameDrawer;
  std::unique_ptr<GameServices> _services;
  RunCapture _capture;
  bool _replayFromWindow = false;  // the replay was recorded in a window
  gb::Ref<AutoPilot> _autoPilot;
  gb::Ref<FlowRecorder> _flow;
  gb::Ref<LevelRecorder> _levels;
  gb::Ref<bot::ScreenBot> _screenBot;
  /// `--screenshot-at`: the kept frame stops at the render before the bot's first press there.
  bool _freezeKeptFrame = false;
  // The bot's finger: what it does reaches the game as the platform's pointer.
  gb::ScriptedInputSource _botFinger;
  bool _booted = false;
  bool _vsyncRefusalLogged = false;
  gb::InputSource* _inputOverride = nullptr;
  std::function<double(int)> _frameTime;
  RunReport _report;
  FrameTimings _timings;      // main-thread CPU milliseconds of each frame
  FrameTimings _wallTimings;  // and its wall milliseconds
  FrameTimings _allocations;  // and its heap allocations on the main thread (where they are counted)
  int _framesRun = 0;
  // Seconds in which the run ran no frames (the window out of focus); the game's clocks count them.
  double _pausedSeconds = 0;
  std::optional<Clock::time_point> _pausedSince;  // the window is out of focus
  int _warningsAtStart = 0;
  int _errorsAtStart = 0;
  Clock::time_point _wallStart;
  // The run loop's state between frames.
  struct LoopState {
    int frames = -1;             // --frames, or -1
    bool headless = false;
    bool untilIdle = false;      // headless without --frames: until the game waits for a player
    int index = 0;               // frames run by the loop
    std::string stoppedEarly;    // why the run stopped, when before the levels --levels asks for
    int levelsSeen = 0;
    double levelClockStart = 0;  // game time when the last level ended (or the run began)
    Clock::time_point last;
  } _loop;
};

}  // namespace gluebound
