#include "app/App.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include "app/AssetRoot.h"
#include "app/AutoPilot.h"
#include "app/CatalogueCheck.h"
#include "app/FlowRecorder.h"
#include "app/LevelCheck.h"
#include "app/LevelRecorder.h"
#include "platform/core/HeapCount.h"
#include "app/bot/BotPlayer.h"
#include "app/bot/RescueBot.h"
#include "app/bot/ScreenBot.h"
#include "app/GameServices.h"
#include "app/ReportingAnalyticsBackend.h"
#include "app/dev/SettingsOpener.h"
#include "app/dev/ShopOpener.h"
#include "app/dev/TapeYardThrower.h"
#ifdef GLUEBOUND_DEVELOPMENT
#include "gluebound/console/GameCommands.h"
#include "gluebound/console/HyperConsole.h"
#include "platform/ui/DevPanel.h"
#endif
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "gluebound/monetization/ReviewPrompt.h"
#include "gluebound/shop/ShopView.h"
#include "platform/audio/AudioListenerSync.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/files/PreferencePath.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/publisher/AdsOverlay.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/render/gl/GlFrameDrawer.h"
#include "platform/window/Window.h"
#include "platform/scene/AssetFileCheck.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/InterfaceFonts.h"

namespace gluebound {
namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

App::App(RunOptions options) : _options(std::move(options)) {}

App::~App() = default;

int App::Run() {
  if (!_options.checkFiles.empty()) return Check();
  // Past a file-size limit a write is to fail with EFBIG, which the save writer and the
  // analytics log handle, instead of the kernel's SIGXFSZ ending the run.
  std::signal(SIGXFSZ, SIG_IGN);
  _wallStart = Clock::now();
  _warningsAtStart = gb::Log::WarningCount();
  _errorsAtStart = gb::Log::ErrorCount();

  int code = Start();
  if (code != 0) return End(code);
  BeginLoop();
  return gb::RunFrames([this] { return LoopFrame(); }, [this] { return End(EndLoop()); });
}

int App::End(int code) {
  if (_booted) code = Finish(code);
  FillReport(Seconds(Clock::now() - _wallStart));
  if (!_options.reportPath.empty()) {
    std::string error;
    if (!_report.WriteTo(_options.reportPath, error)) {
      gb::Log::Error(error);
      if (code == 0) code = 1;
    }
  }
  return code;
}

int App::Check() {
  std::string root = _options.assetsDir.empty() ? DefaultAssetRoot() : _options.assetsDir;
  bool sound = true;
  for (const std::string& file : _options.checkFiles) {
    std::vector<std::string> messages = gb::CheckAssetFiles({file}, root);
    std::vector<std::string> warnings;
    // A scene that builds is built once more as a run builds it, for what only play shows.
    if (messages.empty()) messages = CheckSceneInPlay(file, root, &warnings);
    if (messages.empty()) messages = CheckCatalogueFile(file, root);
    for (const std::string& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
    for (const std::string& w : warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    sound = sound && messages.empty();
  }
  return sound ? 0 : 1;
}

int App::Start() {
  // A replay repeats the run it was recorded from: its seed and switches come from the file.
  if (!_options.recordPath.empty() || !_options.replayPath.empty()) {
    if (!_platform.developmentBuild()) {
      gb::Log::Error(std::string(_options.recordPath.empty() ? "--replay" : "--record") +
                     ": this build does not record or replay runs");
      return 1;
    }
  }
  if (!_options.replayPath.empty()) {
    if (!_capture.StartReplay(_options.replayPath)) return 1;
    std::string error;
    if (!RunCapture::ReadSettings(_capture.file(), _options, _replayFromWindow, error)) {
      gb::Log::Error("Replay not started: " + _options.replayPath + ": " + error);
      return 1;
    }
  }
  // An empty --data-dir is a mistake in a script, not a wish for the per-user folder.
  if (_options.dataDir && _options.dataDir->empty()) {
    gb::Log::Error("data directory: --data-dir names no folder (an empty path)");
    return 1;
  }
  std::string dataDir = _options.dataDir ? *_options.dataDir : gb::PreferencePath("Gluebound", "Gluebound");
  if (dataDir.empty()) {
    gb::Log::Error("data directory: the platform has no per-user folder; pass --data-dir DIR");
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::error_code statError;
  const std::filesystem::file_status status = std::filesystem::status(dataDir, statError);
  if (!std::filesystem::is_directory(status)) {
    const std::string why = std::filesystem::exists(status) ? "is a file, not a folder"
                            : ec                           ? "cannot be created (" + ec.message() + ")"
                                                           : "cannot be created";
    gb::Log::Error("data directory " + dataDir + ": " + why);
    return 1;
  }
  _platform.files().Set(dataDir);
  StartSaving(dataDir);

  if (!_options.headless) OpenWindow();
  if (!_window && !_options.screenshotPath.empty()) {
    gb::Log::Error("--screenshot: screenshots need a window, and none could be opened");
    return 2;
  }

  std::optional<std::uint32_t> seed = _options.seed;
  if (seed) {
    _platform.random() = gb::Random(*seed);
  } else if (_window) {
    // Players should not see the same "random" shop every session; the seed is logged so that
    // a window run can still be repeated.
    seed = std::random_device{}();
    _platform.random() = gb::Random(*seed);
    gb::Log::Info("random seed " + std::to_string(*seed) + " (repeat with --seed " + std::to_string(*seed) + ")");
  }
  if (!_options.recordPath.empty()) _capture.StartRecording(_options.recordPath, _options, seed, _window != nullptr);

  gb::InputSource* finger = _inputOverride       ? _inputOverride
                            : _options.autoplay ? static_cast<gb::InputSource*>(&_botFinger)
                            : _window           ? &_window->input()
                                                : nullptr;
  _platform.input().SetSource(_capture.Source(finger));
  if (_window && !_capture.replaying()) _platform.screen().SetSize(_window->picture().size);
  // The copy that does not hold the data folder's lock writes nothing into it, not even analytics.
  _services = std::make_unique<GameServices>(_options, _platform, _engine, _window != nullptr, _pausedSeconds,
                                             _saves->writesToDisk());
  // A recording made in a window closed its ads with the overlay's button: so does its replay.
  if (_capture.replaying() && _replayFromWindow) _platform.ads().SetAutoCloseFrames(0);
  if (_capture.recording() || _capture.replaying()) {
    // After the renderer's, which draws the ad's close button.
    _engine.AddPhaseHandler(gb::FramePhase::Render, [this] {
      const auto& shown = _platform.ads().shownAd();
      if (_capture.recording() && shown && shown->closeRequested) _capture.NoteAdClosed();
      if (!_capture.replaying()) return;
      for (const ReplayFile::Event& e : _capture.frameEvents())
        if (e.kind == ReplayFile::EventKind::AdClosed && _platform.ads().shownAd()) _platform.ads().CloseShownAd();
    });
  }
  // After the services' own frame-end work, so that a save made by an ad's notification there
  // goes out with this frame.
  _engine.AddPhaseHandler(gb::FramePhase::FrameEnd, [this] { _saves->EndFrame(); });
  gb::PhysicsWorld::Of(_engine);  // from the first step on, so the report counts every step
  gb::AudioListenerSync::Of(_engine);  // the main camera listens where no scene puts a listener

  gb::SceneManager& scenes = _engine.scenes();
  scenes.SetAssetRoot(_options.assetsDir.empty() ? DefaultAssetRoot() : _options.assetsDir);
  if (!scenes.LoadBuildList()) return 1;
  if (!_options.scenePath.empty() && !UseSceneAsBoot(_options.scenePath)) return 1;
  if (!scenes.LoadScene(0)) {
    gb::Log::Error("start-up: the boot scene (build index 0) did not load");
    return 1;
  }
  _booted = true;
  if (_options.startLevel) StartAtLevel(*_options.startLevel);
  // The launch is the first focus gain (analytics starts its session on it); a window reports
  // later changes itself.
  _engine.NotifyApplicationFocus(true);
  AddDevelopmentDrivers();
  return 0;
}

void App::StartAtLevel(int level) {
  const GameController* controller = _engine.FindObjectOfType<GameController>();
  GameModel* model = controller ? controller->GameModel() : nullptr;
  if (!model) {
    gb::Log::Warning("--level " + std::to_string(level) + ": the boot scene has no game model; ignored");
    return;
  }
  model->Level = level;
  SaveMeEx::SaveMe(*model);
}

bool App::UseSceneAsBoot(const std::string& path) {
  gb::SceneManager& scenes = _engine.scenes();
  // Scene paths are read under the asset root; a path to a file that exists as given is turned
  // into one, so that both "scenes/dev/TapeYard.json" and "assets/scenes/dev/TapeYard.json" work.
  std::string underRoot = path;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    const std::filesystem::path root = std::filesystem::absolute(scenes.assetRoot(), ec);
    underRoot = std::filesystem::absolute(path, ec).lexically_proximate(root).generic_string();
  } else if (!std::filesystem::is_regular_file(std::filesystem::path(scenes.assetRoot()) / path, ec)) {
    gb::Log::Error("--scene: " + path + " is neither a file nor a file under the asset root " + scenes.assetRoot());
    return false;
  }
  gb::BuildList list = scenes.buildList();
  if (list.scenes.empty()) list.scenes.push_back(underRoot);
  else list.scenes.front() = underRoot;
  scenes.SetBuildList(std::move(list));
  return true;
}

void App::StartSaving(const std::string& dataDir) {
  _dataLock = std::make_unique<gb::DataDirectoryLock>(dataDir);
  using State = gb::DataDirectoryLock::State;
  if (_dataLock->state() == State::InUse)
    gb::Log::Error("data directory " + dataDir +
                   ": in use by another copy of the game; this one plays without saving");
  if (_dataLock->state() == State::Unavailable)
    gb::Log::Warning("data directory " + dataDir + ": cannot be locked (" + _dataLock->error() +
                     "); saving anyway");
  _saves = std::make_unique<gb::SaveWriter>(_dataLock->state() == State::InUse ? gb::SaveWriter::Disk::KeepInMemory
                                                                               : gb::SaveWriter::Disk::Write);
  _savesCurrent.emplace(_platform.files(), *_saves);
}

void App::AddDevelopmentDrivers() {
  gb::GameObject* object = _engine.CreateGameObject("Development");
  _engine.DontDestroyOnLoad(object);
  _flow = object->AddComponent<FlowRecorder>();
  AutoPilot* pilot = object->AddComponent<AutoPilot>();
  pilot->settings = {_options.autoBegin, _options.autoFinish, _options.autoContinue, _options.autoplay};
  _autoPilot = pilot;
  LevelRecorder* levels = object->AddComponent<LevelRecorder>();
  levels->timings = &_timings;
  levels->wallTimings = &_wallTimings;
  levels->allocations = &_allocations;
  levels->announce = _options.autoplay || _options.levels.has_value();
  _levels = levels;
#ifdef GLUEBOUND_DEVELOPMENT
  // The console stands beside the development drivers, in no scene: release builds have none.
  gb::GameObject* console = _engine.CreateGameObject("Console");
  _engine.DontDestroyOnLoad(console);
  console->AddComponent<GameCommands>();
  console->AddComponent<HyperConsole>();
#endif
  if (_options.openSettings) object->AddComponent<SettingsOpener>();
  if (_options.openShop) object->AddComponent<ShopOpener>()->tab = *_options.openShop;
  if (_options.autoplay) {
    auto* bot = object->AddComponent<bot::BotPlayer>();
    bot->input = &_botFinger;
    if (_options.autoplayPace) bot->pace = *_options.autoplayPace;
    bot->loseLevel = _options.autoplayLose;
    auto* rescue = object->AddComponent<bot::RescueBot>();
    rescue->input = &_botFinger;
    rescue->ads = &_platform.ads();
    rescue->answer = bot::ParseRescueAnswer(_options.rescue).value_or(bot::RescueAnswer::Help);
    bot->rescue = rescue;
    levels->rescueAnswer = [rescue = gb::Ref<bot::RescueBot>(rescue)] {
      return rescue ? rescue->lastAnswer() : std::string();
    };
    auto* screens = object->AddComponent<bot::ScreenBot>();
    screens->input = &_botFinger;
    screens->ads = &_platform.ads();
    screens->closeAds = _window != nullptr;
    if (!_options.screenshotAt.empty() && _frameDrawer) {
      // The last entry into the state wins: each entry keeps frames again until its first press.
      const std::string at = _options.screenshotAt;
      screens->beforeFirstPress = [this, at](GameState state) {
        if (ToString(state) == at) _freezeKeptFrame = true;
      };
      screens->onStateEntered = [this, at](GameState state) {
        if (ToString(state) == at) _frameDrawer->KeepEveryFrame(true);
      };
    }
    _screenBot = screens;
  }
}

void App::OpenWindow() {
  std::string error;
  _window = gb::Window::Open(gb::WindowSettings{}, error);
  if (!_window) {
    gb::Log::Info("no window (" + error + "): running headless");
    return;
  }
  _frameDrawer = std::make_unique<gb::GlFrameDrawer>(*_window, &_engine, [] { gb::LoadInterfaceFonts(); });
  _frameDrawer->SetStatsVisible(ShowsFrameStats(_options, _platform.buildFlavour()));
  // The run may end after any frame (its levels played, a stuck level, the game waiting for a
  // player): the screenshot is of whichever frame was rendered last.
  // With --screenshot-at, frames are kept only from an entry into that state to the bot's press.
  if (!_options.screenshotPath.empty()) _frameDrawer->KeepEveryFrame(_options.screenshotAt.empty());
  _window->SetFocusListener([this](bool focused) { OnWindowFocus(focused); });
  gb::SetInterfacePictures([this](const std::string& path) -> std::uintptr_t {
    return _frameDrawer ? _frameDrawer->InterfaceTexture(path) : 0;
  });
  _frameDrawer->SetInterfaceDrawer([this] {
    gb::DrawCanvases(_engine);
#ifdef GLUEBOUND_DEVELOPMENT
    gb::DrawDevPanel(_engine);
#endif
    gb::DrawAdsOverlay(_platform.ads());
  });
  _engine.AddPhaseHandler(gb::FramePhase::Render, [this] {
    _frameDrawer->RenderFrame(_engine.time().unscaledDeltaTime);
    if (_freezeKeptFrame) {
      _frameDrawer->KeepEveryFrame(false);
      _freezeKeptFrame = false;
    }
  });
}

void App::BeginLoop() {
  _loop.frames = _options.frames.value_or(-1);
  _loop.headless = !_window;
  _loop.untilIdle = _loop.headless && !_options.frames;
  // Ten minutes of samples up front (a window run past that grows them now and then).
  const int frames = _loop.frames;
  _timings.Reserve(static_cast<std::size_t>(frames >= 0 ? frames : kHeadlessFrameLimit));
  _wallTimings.Reserve(static_cast<std::size_t>(frames >= 0 ? frames : kHeadlessFrameLimit));
  _allocations.Reserve(static_cast<std::size_t>(frames >= 0 ? frames : kHeadlessFrameLimit));
  _loop.last = Clock::now();
}

bool App::LoopFrame() {
  LoopState& loop = _loop;
  const int frames = loop.frames;
  if (frames >= 0 && loop.index >= frames) return false;
  bool lastFrame = frames >= 0 && loop.index == frames - 1;
  if (lastFrame)
    loop.stoppedEarly = _capture.replaying() ? "the replay ended after its " + std::to_string(frames) + " frames"
                                             : "it ran the " + std::to_string(frames) + " frames of --frames";
  double delta = _frameTime ? _frameTime(loop.index) : _options.fixedDt;
  if (_window) {
    // A close request still gets one more frame, so a screenshot shows the final picture.
    if (!_window->PumpEvents()) {
      lastFrame = true;
      loop.stoppedEarly = "the window was closed";
    }
    if (_pausedSince && !lastFrame) {
      // Out of focus: no frame, only the window's events, a few times a second (in a browser,
      // which calls in with the page's animation frames, only these).
      if constexpr (gb::kHasThreads) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      loop.last = Clock::now();
      return true;
    }
    if (!_capture.replaying()) SetScreen(_window->picture().size);
    Clock::time_point now = Clock::now();
    // A window's frame takes the time since the last one, unless --fixed-dt says otherwise (a run
    // in a browser that repeats a headless one frame for frame).
    if (!_options.fixedDtGiven || _frameTime) delta = Seconds(now - loop.last);
    loop.last = now;
  }
  RunFrame(delta);
  ++loop.index;
  if (_window) {
    _frameDrawer->Present();
    PaceWindowFrame(loop.last);
  }
  if (lastFrame) return false;
  const LevelRecorder* levels = _levels.Get();
  if (levels && _options.levels) {
    // The end screens of the last level have run and the next level waits at its start menu:
    // the rewards and unlocks of every counted level are in the saves.
    if (levels->wonLevelsAtStartMenu() >= *_options.levels) {
      gb::Log::Info("stopped after " + std::to_string(levels->wonLevels()) + " won levels (" +
                    std::to_string(levels->finishedLevels()) + " finished)");
      loop.stoppedEarly.clear();
      return false;
    }
    // Headless, nobody can help a level that does not end: the limit is per level, so that a
    // long run of levels is not cut short.
    const double now = _engine.time().unscaledTime;
    if (levels->finishedLevels() != loop.levelsSeen) {
      loop.levelsSeen = levels->finishedLevels();
      loop.levelClockStart = now;
    }
    if (loop.headless && now - loop.levelClockStart > kStuckLevelSeconds) {
      const std::string& scene = levels->playing() ? levels->levels().back().scene : std::string();
      loop.stoppedEarly = (scene.empty() ? std::string("no level") : "level " + scene) + " did not end in " +
                          std::to_string(static_cast<int>(kStuckLevelSeconds / 60)) + " minutes of game time (stuck)";
      return false;
    }
  }
  if (loop.untilIdle && _autoPilot && _autoPilot->WaitsForPlayer()) {
    gb::Log::Info("headless run: the game waits for a player after frame " + std::to_string(_framesRun));
    loop.stoppedEarly = "the game waits for a player";
    return false;
  }
  if (loop.untilIdle && !_options.levels && _framesRun >= kHeadlessFrameLimit) {
    gb::Log::Info("headless run: stopped after " + std::to_string(_framesRun) +
                  " frames; the development drivers never let the game rest (pass --frames or --levels)");
    return false;
  }
  return true;
}

int App::EndLoop() {
  int code = 0;
  if (const LevelRecorder* levels = _levels.Get();
      _options.levels && levels->wonLevelsAtStartMenu() < *_options.levels) {
    gb::Log::Error("--levels " + std::to_string(*_options.levels) + ": the run ended after " +
                   std::to_string(levels->wonLevels()) + " won levels: " + _loop.stoppedEarly);
    code = 1;
  }
  if (_window && !_options.screenshotPath.empty()) {
    if (!_frameDrawer->WriteKeptFrame(_options.screenshotPath)) {
      gb::Log::Error("--screenshot: " + _frameDrawer->screenshotError());
      return 1;
    }
    gb::Log::Info("screenshot written to " + _options.screenshotPath);
  }
  return code;
}

void App::PaceWindowFrame(Clock::time_point frameStart) {
  // The game asks for its frame rate through gb::Application (the core turns vsync off and asks
  // for 60); follow it, and without a target never spin faster than 60 Hz.
  const gb::Application& application = _platform.application();
  const bool wantVSync = application.vSyncCount() > 0;
  if (wantVSync != _window->vsync() && !_window->SetVSync(wantVSync) && !_vsyncRefusalLogged) {
    gb::Log::Info(std::string("the display driver refuses to turn vsync ") + (wantVSync ? "on" : "off"));
    _vsyncRefusalLogged = true;
  }
  if (_window->vsync()) return;
  const int target = application.targetFrameRate();
  const double period = 1.0 / (target > 0 ? target : 60);
  if constexpr (!gb::kHasThreads) return;  // the browser paces; a sleep here would spin
  std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(period)));
}

void App::OnWindowFocus(bool focused) {
  // A replay repeats the recorded focus changes, not this window's.
  if (_capture.replaying()) return;
  // Out of focus no frame runs and no sound plays: the player is elsewhere, and a provoked enemy
  // must not kill them meanwhile. The game's clocks count the pause (the analytics session
  // rules read them), in float seconds as the recording keeps them.
  double paused = 0;
  if (!focused && !_pausedSince) {
    _pausedSince = Clock::now();
    _platform.audio().SetPaused(true);
  } else if (focused && _pausedSince) {
    paused = static_cast<float>(Seconds(Clock::now() - *_pausedSince));
    _pausedSince.reset();
    _platform.audio().SetPaused(false);
  }
  _capture.NoteFocus(focused, paused);
  _pausedSeconds += paused;
  OnFocus(focused);
}

void App::OnFocus(bool focused) {
  // While a full-screen ad is up it holds the focus and gives it back when it closes.
  if (_platform.ads().shownAd()) return;
  _engine.NotifyApplicationFocus(focused);
  // The player may never come back: what was saved must be on disk before the game waits.
  if (!focused) {
    _saves->Drain();
    _platform.analytics().Drain();
  }
}

void App::SetScreen(glm::ivec2 pixels) {
  // A desktop window has no notch or rounded corners: the whole screen is safe, unless a notch
  // is simulated to try the interface's layout. A phone's browser says what its notch covers.
  _platform.screen().SetSize(pixels);
  if (_window && !_capture.replaying()) {
    const glm::vec4 insets = _window->safeAreaInsets();  // top, right, bottom, left
    if (insets != glm::vec4(0)) {
      const glm::vec2 size(pixels);
      _platform.screen().SetSafeArea({insets.w, insets.z}, {size.x - insets.y, size.y - insets.x});
    }
  }
  _platform.screen().InsetSafeArea(static_cast<float>(_options.safeInset));
}

void App::RunFrame(double unscaledDelta) {
  unscaledDelta = _capture.BeginFrame(unscaledDelta, _platform.screen().size());
  if (_capture.replaying()) {
    for (const ReplayFile::Event& e : _capture.frameEvents()) {
      if (e.kind == ReplayFile::EventKind::Screen) SetScreen({static_cast<int>(e.x), static_cast<int>(e.y)});
      if (e.kind == ReplayFile::EventKind::Focus) {
        _pausedSeconds += e.x;
        OnFocus(e.code == 1);
      }
    }
  }
  // A full-screen ad sits above the game: presses on it (its close button) are not the game's.
  // So does the development panel where the pointer was over it at the last draw, unless the game
  // holds a press already (a tape dragged across the panel stays the game's).
  gb::InputSystem& input = _platform.input();
  bool overPanel = false;
#ifdef GLUEBOUND_DEVELOPMENT
  const gb::DevPanel* panel = _engine.FindService<gb::DevPanel>();
  overPanel = panel && panel->pointerOver && !input.pointer().held;
#endif
  input.SetPointerCaptured(_platform.ads().shownAd().has_value() || overPanel);
  input.BeginFrame(_engine.time().frameCount + 1);
  const long heapBefore = gb::ThreadHeapAllocations();
  const FrameStopwatch watch;
  _engine.Frame(unscaledDelta);
  _timings.Add(watch.CpuMs());
  _wallTimings.Add(watch.WallMs());
  _allocations.Add(static_cast<double>(gb::ThreadHeapAllocations() - heapBefore));
  ++_framesRun;
}

int App::Finish(int code) {
  if (!_capture.End() && code == 0) code = 1;
  _engine.NotifyApplicationQuit();
  _saves->Drain();
  _platform.analytics().Drain();
  return code;
}

void App::FillReport(double wallSeconds) {
  _report.Set("frames", _framesRun);
  _report.Set("fixedSteps", _engine.time().fixedStepCount);
  nlohmann::json scenes = nlohmann::json::array();
  for (int index : _engine.scenes().loadHistory())
    scenes.push_back({{"name", _engine.scenes().SceneNameAt(index)}, {"buildIndex", index}});
  _report.Set("scenesLoaded", std::move(scenes));
  _report.Set("wallTimeSeconds", wallSeconds);
  _report.Set("frameCpuMs", {{"median", _timings.Median()}, {"p99", _timings.Percentile(0.99)}});
  _report.Set("frameWallMs", {{"median", _wallTimings.Median()}, {"p99", _wallTimings.Percentile(0.99)}});
  const gb::PhysicsStats physics = gb::PhysicsWorld::Of(_engine).stats();
  _report.Set("physics", {{"bodies", physics.bodies},
                          {"joints", physics.joints},
                          {"contactsBegun", physics.contactsBegun},
                          {"fixedSteps", physics.steps},
                          {"stepCpuMs", {{"median", physics.stepMedianMs}, {"p99", physics.stepP99Ms}}}});
  const gb::NavMesh* nav = gb::NavMesh::Find(_engine);
  _report.Set("navigation", {{"meshBuildMs", nav ? nav->buildTimesMs() : std::vector<double>{}}});
  if (FlowRecorder* flow = _flow.Get()) {
    nlohmann::json game = flow->ToJson();
    if (!game.is_null()) {
      game["analytics"] = _services->analytics().ToJson();
      _report.Set("game", std::move(game));
    }
  }
  if (const LevelRecorder* levels = _levels.Get()) _report.Set("levels", levels->ToJson());
  if (const bot::ScreenBot* screens = _screenBot.Get()) _report.Set("presses", screens->PressesJson());
  if (const TapeYardThrower* yard = _engine.FindObjectOfType<TapeYardThrower>()) _report.Set("tapeYard", yard->ToJson());
  // Each answered step of the store review process: when, at which level counter, what came back.
  nlohmann::json review = nlohmann::json::array();
  if (const ReviewPrompt* prompt = _engine.FindObjectOfType<ReviewPrompt>(true))
    for (const ReviewPrompt::Step& s : prompt->steps())
      review.push_back({{"frame", s.frame}, {"level", s.level}, {"step", s.step}, {"outcome", s.outcome}});
  _report.Set("review", std::move(review));
  // What was bought, claimed and selected in the shop, with the balance around each action.
  nlohmann::json shop = nlohmann::json::array();
  if (const ShopView* view = _engine.FindObjectOfType<ShopView>(true))
    for (const ShopView::Action& a : view->actions())
      shop.push_back({{"frame", a.frame}, {"action", a.action}, {"item", a.item}, {"price", a.price},
                      {"moneyBefore", a.moneyBefore}, {"moneyAfter", a.moneyAfter}});
  _report.Set("shop", std::move(shop));
  _report.Set("log", {{"warnings", gb::Log::WarningCount() - _warningsAtStart},
                      {"errors", gb::Log::ErrorCount() - _errorsAtStart}});
  // Saves refused before they were written (counted per platform, and this run has its own), and
  // writes that failed on the save writer.
  const int failedWrites = _saves ? _saves->failedWrites() : 0;
  _report.Set("saves", {{"failed", SaveMeEx::FailedSaveCount() + failedWrites}});
  // Lines of analytics.jsonl lost to a failed write (a full disk, the file-size limit).
  _report.Set("analyticsLines", {{"failed", _platform.analytics().failedWrites()}});
}

}  // namespace gluebound
