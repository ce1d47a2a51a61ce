// Long run of the save crash test: SIGKILLs a process in the middle of saving, many thousands of
// times, and checks after each kill that the save file is whole and no older than the last save
// that its writer had acknowledged. Exit code 0 when every kill passed. The suite walks the same
// steps deterministically; this is the real thing, with the scheduler and the kernel in the loop.
//
//   save_kill_soak --kills 10000 --max-delay-us 300 --workers 8 --dir /path/on/the/real/disk

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "SaveKillLoop.h"

int main(int argc, char** argv) {
  int kills = 10000;
  int maxDelay = 300;
  int workers = 1;
  unsigned seed = std::random_device{}();
  std::string dir;
  CLI::App app("Kills a saving process over and over and checks the save file after each kill");
  app.add_option("--kills", kills, "Number of kills")->check(CLI::PositiveNumber);
  app.add_option("--max-delay-us", maxDelay, "Longest wait before a kill, in microseconds")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", seed, "Seed of the kill delays");
  app.add_option("--workers", workers, "Processes sharing the kills, each in a directory of its own")
      ->check(CLI::Range(1, 64));
  app.add_option("--dir", dir, "Scratch directory (default: a new one under the temp folder)");
  CLI11_PARSE(app, argc, argv);

  namespace fs = std::filesystem;
  const bool ownDir = dir.empty();
  fs::path path = ownDir ? fs::temp_directory_path() / ("save-kill-soak-" + std::to_string(seed)) : fs::path(dir);
  std::error_code error;
  fs::create_directories(path, error);
  if (!fs::is_directory(path)) {
    std::fprintf(stderr, "cannot create %s\n", path.string().c_str());
    return 2;
  }

  gb::soak::SaveKillReport report = gb::soak::RunSaveKillLoop(path, kills, maxDelay, seed, workers);
  for (const std::string& fault : report.faults) std::fprintf(stderr, "FAULT %s\n", fault.c_str());
  std::printf("kills %d, faults %zu, file held the last acknowledged save %d times and a newer one %d times, "
              "%ld saves acknowledged, %.1f s (seed %u, delay 0..%d us, %d workers, %s)\n",
              report.kills, report.faults.size(), report.sawLastReturned, report.sawInFlight, report.savesReturned,
              report.seconds, seed, maxDelay, workers, path.string().c_str());
  if (ownDir) fs::remove_all(path, error);
  return report.faults.empty() && report.kills == kills ? 0 : 1;
}
