#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gb::soak {

struct SaveKillReport {
  int kills = 0;
  int sawLastReturned = 0;  ///< the file held the last save acknowledged before the kill
  int sawInFlight = 0;      ///< the file held a newer save, written but not yet acknowledged
  long savesReturned = 0;   ///< saves acknowledged by all children together
  std::vector<std::string> faults;  ///< one line per kill after which the file was wrong
  double seconds = 0;
};

/// Crash test of the save path as the game runs it: `kills` times, forks a child that locks
/// `directory` as the game does and saves GameModel in a loop through a save writer (two saves a
/// frame, each with a new counter in every persisted field), reporting through a pipe every save
/// acknowledged, that is whose write returned on the writer's thread. After 0, 1 or 2
/// acknowledged saves and a further random 0..maxDelayMicros microseconds the child is SIGKILLed,
/// and the file must then be byte for byte the save of the last acknowledged counter or of a
/// later one (the writer skips texts that a newer one replaced before it got to them). With
/// `workers` > 1 that many processes share the kills, each in a sub-directory of its own (a fork
/// costs about 2 ms here, so this is what keeps thousands of kills within seconds).
SaveKillReport RunSaveKillLoop(const std::filesystem::path& directory, int kills, int maxDelayMicros,
                               unsigned seed, int workers = 1);

}  // namespace gb::soak
