// Long run of the save crash test: SIGKILLs a process in the middle of saving, many thousands of
// times, and checks after each kill that the save file is whole and no older than the last save
// that its writer had acknowledged. Exit code 0 when every kill passed. The suite walks the same
// steps deterministically; this is the real thing, with the scheduler and the kernel in the loop.
//
//   save_kill_soak --kills 10000 --max-delay-us 300 --workers 8 --dir /path/on/the/real/disk

#include <cstdint>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "SaveKillLoop.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  int kills = 10000;
  int maxDelay = 300;
  int workers = 1;
  std::optional<std::uint32_t> seedOption;
  std::string dir;
  gluebound::CommandLine cli("Kills a saving process over and over and checks the save file after each kill",
                             "save_kill_soak");
  cli.Integer("--kills", kills, 1, 100'000'000, "Number of kills");
  cli.Integer("--max-delay-us", maxDelay, 0, 10'000'000, "Longest wait before a kill, in microseconds");
  cli.Integer("--seed", seedOption, "Seed of the kill delays (default: a random one)");
  cli.Integer("--workers", workers, 1, 64, "Processes sharing the kills, each in a directory of its own");
  cli.Text("--dir", dir, "Scratch directory (default: a new one under the temp folder)").TypeName("DIR");
  const gluebound::CommandLine::Result parsed = cli.Parse(argc, argv);
  if (!parsed.ok) {
    std::fprintf(parsed.help ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.help ? 0 : 2;
  }
  const unsigned seed = seedOption ? *seedOption : std::random_device{}();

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
