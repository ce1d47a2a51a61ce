// Saving and loading the game model: every won level, coin grant and settings toggle writes the
// file synchronously inside the operation, so a save's worst case is a frame hitch.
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
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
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

void BM_SaveGameModel(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::test::TempDataDir dir;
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
  gb::test::TempDataDir dir;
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
  gb::test::TempDataDir dir;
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
  gb::test::TempDataDir dir;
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

}  // namespace

BENCHMARK_MAIN();
