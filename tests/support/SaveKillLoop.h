#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gb::test {

struct SaveKillReport {
  int kills = 0;
  int sawLastReturned = 0;  ///< the file held the values of the last save that had returned
  int sawInFlight = 0;      ///< the file held the save that was running when the kill came
  long savesReturned = 0;   ///< saves completed by all children together
  std::vector<std::string> faults;  ///< one line per kill after which the file was wrong
  double seconds = 0;
};

/// Crash test of the save path: `kills` times, forks a child that saves GameModel in a loop into
/// `directory` (each save with a new counter in every persisted field) and reports every save
/// that returns through a pipe. After 0, 1 or 2 returned saves and a further random
/// 0..maxDelayMicros microseconds the child is SIGKILLed, and the file must then be byte for byte
/// the save of the last returned counter or of the one after it. With `workers` > 1 that many
/// processes share the kills, each in a sub-directory of its own (a fork costs about 2 ms here,
/// so this is what keeps thousands of kills within seconds).
SaveKillReport RunSaveKillLoop(const std::filesystem::path& directory, int kills, int maxDelayMicros,
                               unsigned seed, int workers = 1);

}  // namespace gb::test
