// Saving and loading the game model: every won level, coin grant and settings toggle saves it.
// The game hands its saves to a writer thread at the frame's end; the save operations below are
// the writer's work, timed on their own.
//
// BM_VictoryFrame is the frame that ends a won level (Game to LevelCompleted: GameModel saved
// three times and AnalyticsModel once) in the shipped game, headless, with the game's save
// writer; BM_VictoryFrameWritingAtOnce is the same frame with every save written inside it, as
// when saves were synchronous.
//
// BM_SaveGameModel and BM_LoadGameModel are the real operations (SaveMeEx::SaveMe: the text, then
// the safe replace with fsync of the file and of the directory; SaveMeEx::LoadMe: reset, read,
// parse, overlay). Beside them, on the same record and the same bytes:
//   BM_SaveUnsafeWrite   fopen/fwrite/fclose over the file: no temporary, no rename, no fsync
//   BM_SaveTextOnly      building the save text alone
//   BM_JsonDumpRecord    the same five members as an nlohmann::json object, dump()ed
//   BM_LoadPlainRead     fopen/fread of the file
//   BM_JsonParseRecord   nlohmann::json::parse of the file's text
// so the price of crash safety (save minus unsafe write) and of the format (text versus dump)
// can be read off one table.
//
// Every iteration is timed on its own; the counters median_us, p99_us and max_us are over those
// samples (wall time: an fsync's wait is the cost that matters). The files go to a fresh
// directory under the temp folder; set TMPDIR to measure another disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetRoot.h"
#include "app/GameServices.h"
#include "app/RunOptions.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/SaveWriter.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using gluebound::GameModel;
using gluebound::SaveMeEx;

constexpr int kSamples = 5000;

// Per-iteration wall times, turned into percentile counters when the benchmark ends.
class Samples {
public:
  Samples() { _micros.reserve(kSamples); }

  template <typename F>
  void Time(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    _micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }

  void Report(benchmark::State& state) {
    if (_micros.empty()) return;
    std::sort(_micros.begin(), _micros.end());
    auto at = [&](double fraction) {
      auto index = static_cast<std::size_t>(fraction * static_cast<double>(_micros.size() - 1) + 0.5);
      return _micros[std::min(index, _micros.size() - 1)];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = _micros.back();
  }

private:
  std::vector<double> _micros;
};

// A game model as it looks a few dozen levels in; `counter` varies the numbers from save to save.
void Fill(GameModel& model, int counter) {
  model.Level = 40 + counter % 7;
  model.Money = 12345 + counter;
  model.BestScore = 9876;
  model.SoundEnabled = counter % 2 == 0;
  model.VibrationEnabled = true;
}

nlohmann::json AsJson(const GameModel& model) {
  return {{"BestScore", model.BestScore},
          {"Level", model.Level},
          {"Money", model.Money},
          {"SoundEnabled", model.SoundEnabled},
          {"VibrationEnabled", model.VibrationEnabled}};
}

std::string ReadAll(const fs::path& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Saves go to the data directory of the current engine's platform: a scratch one here.
struct SaveRig {
  SaveRig() { platform.files().Set(dir.Path()); }
  gb::test::TempDataDir dir;
  gb::Platform platform;
  gb::Engine engine{platform};
};

void BM_SaveGameModel(benchmark::State& state) {
  gb::LogCapture quiet;
  SaveRig rig;
  GameModel model;
  Samples samples;
  int counter = 0;
  for (auto _ : state) {
    Fill(model, ++counter);
    bool ok = false;
    samples.Time([&] { ok = SaveMeEx::SaveMe(model); });
    if (!ok) state.SkipWithError("a save failed");
  }
  samples.Report(state);
}
BENCHMARK(BM_SaveGameModel)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveUnsafeWrite(benchmark::State& state) {
  gb::LogCapture quiet;
  SaveRig rig;
  GameModel model;
  const fs::path path = SaveMeEx::GetSavePath(model);
  Samples samples;
  int counter = 0;
  for (auto _ : state) {
    Fill(model, ++counter);
    bool ok = false;
    samples.Time([&] {
      const std::string text = SaveMeEx::SaveText(model);
      if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fclose(f) == 0 && ok;
      }
    });
    if (!ok) state.SkipWithError("a write failed");
  }
  samples.Report(state);
}
BENCHMARK(BM_SaveUnsafeWrite)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveTextOnly(benchmark::State& state) {
  GameModel model;
  Samples samples;
  int counter = 0;
  for (auto _ : state) {
    Fill(model, ++counter);
    samples.Time([&] {
      std::string text = SaveMeEx::SaveText(model);
      benchmark::DoNotOptimize(text);
    });
  }
  samples.Report(state);
}
BENCHMARK(BM_SaveTextOnly)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_JsonDumpRecord(benchmark::State& state) {
  GameModel model;
  Samples samples;
  int counter = 0;
  for (auto _ : state) {
    Fill(model, ++counter);
    samples.Time([&] {
      std::string text = AsJson(model).dump();
      benchmark::DoNotOptimize(text);
    });
  }
  samples.Report(state);
}
BENCHMARK(BM_JsonDumpRecord)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_LoadGameModel(benchmark::State& state) {
  gb::LogCapture quiet;
  SaveRig rig;
  GameModel model;
  Fill(model, 1);
  const int expectedMoney = model.Money;
  SaveMeEx::SaveMe(model);
  Samples samples;
  for (auto _ : state) {
    SaveMeEx::LoadResult result{};
    samples.Time([&] { result = SaveMeEx::LoadMe(model); });
    if (result != SaveMeEx::LoadResult::Loaded || model.Money != expectedMoney)
      state.SkipWithError("a load failed");
  }
  samples.Report(state);
}
BENCHMARK(BM_LoadGameModel)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_LoadPlainRead(benchmark::State& state) {
  gb::LogCapture quiet;
  SaveRig rig;
  GameModel model;
  Fill(model, 1);
  SaveMeEx::SaveMe(model);
  const fs::path path = SaveMeEx::GetSavePath(model);
  Samples samples;
  for (auto _ : state) {
    std::string text;
    samples.Time([&] { text = ReadAll(path); });
    if (text.empty()) state.SkipWithError("a read failed");
  }
  samples.Report(state);
}
BENCHMARK(BM_LoadPlainRead)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_JsonParseRecord(benchmark::State& state) {
  GameModel model;
  Fill(model, 1);
  const std::string text = SaveMeEx::SaveText(model);
  Samples samples;
  for (auto _ : state) {
    samples.Time([&] {
      nlohmann::json parsed = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(parsed);
    });
  }
  samples.Report(state);
}
BENCHMARK(BM_JsonParseRecord)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The shipped game booted headless as the executable boots it, driven from level to level.
class HeadlessGame {
public:
  explicit HeadlessGame(gb::SaveWriter* writer) : _writer(writer) {
    _options.headless = true;
    _options.ads = gb::AdFillMode::None;  // no interstitial between the levels
    _options.dataDir = _dir.Path().string();
    _platform.files().Set(_dir.Path());
    if (_writer) {
      _current.emplace(_platform.files(), *_writer);
      _engine.AddPhaseHandler(gb::FramePhase::FrameEnd, [this] { _writer->EndFrame(); });
    }
    _services = std::make_unique<gluebound::GameServices>(_options, _platform, _engine, false, _pausedSeconds, true);
    _engine.scenes().SetAssetRoot(gluebound::DefaultAssetRoot());
    _ok = _engine.scenes().LoadBuildList() && _engine.scenes().LoadScene(0);
    _engine.NotifyApplicationFocus(true);
    _ok = _ok && RunUntil(gluebound::GameState::StartMenu);
    if (auto* controller = _engine.FindObjectOfType<gluebound::GameController>()) {
      _controller = controller;
      _model = controller->GameModel();
    }
    _ok = _ok && _controller && _model;
  }

  ~HeadlessGame() {
    if (_writer) _writer->Drain();
  }

  bool ok() const { return _ok; }

  // From the end screen (or the start menu) into the next level's play.
  bool PlayNextLevel() {
    if (_model->State != gluebound::GameState::StartMenu) {
      _controller->NextLevel(false);
      if (!RunUntil(gluebound::GameState::StartMenu)) return false;
    }
    _controller->BeginGame();
    return RunUntil(gluebound::GameState::Game);
  }

  // The frame in which the player wins the level.
  void WinFrame() {
    _controller->FinishLevel(true, 1);
    _engine.Frame(_options.fixedDt);
  }

  bool won() const { return _model->State == gluebound::GameState::LevelCompleted; }
  void WaitForTheDisk() {
    if (_writer) _writer->Drain();
    _platform.analytics().Drain();
  }

private:
  bool RunUntil(gluebound::GameState state) {
    for (int frame = 0; frame < 600; ++frame) {
      if (_model && _model->State == state) return true;
      _engine.Frame(_options.fixedDt);
      if (!_model)
        if (auto* controller = _engine.FindObjectOfType<gluebound::GameController>()) _model = controller->GameModel();
    }
    return _model && _model->State == state;
  }

  gb::LogCapture _quiet;
  gb::test::TempDataDir _dir;
  gluebound::RunOptions _options;
  gb::Platform _platform;
  gb::SaveWriter* _writer;
  std::optional<gb::ScopedSaveWriter> _current;
  gb::Engine _engine{_platform};
  double _pausedSeconds = 0;
  std::unique_ptr<gluebound::GameServices> _services;
  gluebound::GameController* _controller = nullptr;
  gluebound::GameModel* _model = nullptr;
  bool _ok = false;
};

void RunVictoryFrames(benchmark::State& state, gb::SaveWriter* writer) {
  HeadlessGame game(writer);
  if (!game.ok()) {
    state.SkipWithError("the game did not boot to its start menu");
    return;
  }
  Samples samples;
  for (auto _ : state) {
    state.PauseTiming();
    // The writer is idle when a level ends: its last save came with the level's start.
    game.WaitForTheDisk();
    const bool playing = game.PlayNextLevel();
    state.ResumeTiming();
    if (!playing) {
      state.SkipWithError("the next level did not start");
      break;
    }
    samples.Time([&] { game.WinFrame(); });
    if (!game.won()) {
      state.SkipWithError("the level was not won");
      break;
    }
  }
  samples.Report(state);
}

void BM_VictoryFrame(benchmark::State& state) {
  gb::SaveWriter writer;
  RunVictoryFrames(state, &writer);
}
BENCHMARK(BM_VictoryFrame)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_VictoryFrameWritingAtOnce(benchmark::State& state) { RunVictoryFrames(state, nullptr); }
BENCHMARK(BM_VictoryFrameWritingAtOnce)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
