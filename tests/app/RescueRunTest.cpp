// The bot plays every shipped level in a row from a fresh install, answering the rescue offers in
// each of its ways: what the report says about the rescues, and that every level is still won.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing or malformed file comes back as a discarded value, not an exception, so the test
// asserts is_object() on the report before indexing into it.
json ReadRescueJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Both ends of the range count: a first of 3 and a last of 10 give 8 levels.
int ShippedLevels() {
  const json build = ReadRescueJson(gb::test::SourcePath("assets") + "/build.json");
  return build["levelScenes"]["last"].get<int>() - build["levelScenes"]["first"].get<int>() + 1;
}

TEST(RescueRun, EveryLevelIsWonWhateverTheBotAnswersAndTheRescuesEndAsAnswered) {
  struct Case {
    const char* switches;
    const char* answer;  // the bot's, in the report
    bool saved;
  };
  // The answer alone does not save the player: with "--ads fail" the bot still answers "help", but
  // no ad is shown and the rescue ends refused.
  const Case cases[] = {
      {"", "help", true},
      {"--rescue ignore", "ignore", false},
      {"--rescue timer", "timer", false},
      {"--ads fail", "help", false},
  };
  const int levels = ShippedLevels();
  gb::test::TempAssetRoot scratch;
  std::vector<std::thread> runs;
  // Sized before any thread starts, because each thread keeps a reference to its own element and a
  // growing vector would move them.
  std::vector<int> statuses(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each run gets its own save folder and report, so the parallel runs cannot overwrite each
    // other and each starts with no save.
    const fs::path dir = fs::path(scratch.path()) / std::to_string(i);
    fs::create_directories(dir / "data");
    const std::string command = gb::test::ExecutablePath() + " --headless --autoplay --seed 5 --levels " +
                                std::to_string(levels) + " " + cases[i].switches + " --data-dir " +
                                (dir / "data").string() + " --report " + (dir / "r.json").string() + " 2>/dev/null";
    // The command is captured by copy because the local string dies with this iteration, while the
    // thread may still need it.
    runs.emplace_back([command, &status = statuses[i]] { status = std::system(command.c_str()); });
  }
  for (std::thread& t : runs) t.join();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("switches: ") + c.switches);
    const fs::path dir = fs::path(scratch.path()) / std::to_string(i);
    // std::system returns a wait status, so the exit code means something only once WIFEXITED
    // holds.
    EXPECT_TRUE(WIFEXITED(statuses[i]) && WEXITSTATUS(statuses[i]) == 0);
    const json report = ReadRescueJson(dir / "r.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["log"]["errors"], 0);
    EXPECT_EQ(ReadRescueJson(dir / "data" / "GameModel.save")["Level"], levels);
    std::vector<std::string> hazards;
    for (const json& l : report["levels"]) {
      SCOPED_TRACE(l["scene"].get<std::string>());
      EXPECT_EQ(l["result"], "won");
      const json& rescue = l["rescue"];
      // A level without a rescue must still carry the key, as null: the report is const, so
      // operator[] cannot add a missing one.
      if (rescue.is_null()) continue;
      hazards.push_back(rescue["hazard"]);
      EXPECT_EQ(rescue["answer"], c.answer);
      EXPECT_EQ(rescue["adShown"], c.saved);
      EXPECT_EQ(rescue["outcome"], c.saved ? "saved" : "refused");
      if (c.saved)
        EXPECT_EQ(rescue["snaps"], rescue["hazard"] == "press" ? 5 : rescue["hazard"] == "chainsaw" ? 3 : 4);
      else
        EXPECT_EQ(rescue["snaps"], 0);
    }
    // Collected in level order, so this pins the sequence as well as one rescue per hazard.
    EXPECT_EQ(hazards, (std::vector<std::string>{"press", "chainsaw", "coil"}));
  }
}

}  // namespace
}  // namespace gluebound
