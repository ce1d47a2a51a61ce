/*
 * Feeds command lines to ParseRunOptions and checks the two ways it can end: filled options, or no
 * options with an exit code and a message. Parse builds the argument array for these tests and
 * picks the build flavour, which decides whether development switches are known. Tables of refused
 * lines pin range limits, switches that exclude each other and switches that need another one.
 * ParseAutoFinish and ShowsFrameStats are called directly, without a command line.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunOptions.h"
#include "platform/context/Platform.h"

namespace gluebound {
namespace {

using gb::BuildFlavour;

// Parses as a development build does, unless told otherwise.
ParsedCommandLine Parse(std::vector<std::string> args, BuildFlavour flavour = BuildFlavour::Development) {
  // The program name takes slot 0, as in a real argv. It goes in before the pointers are
  // collected, since an insertion moves the strings and would leave earlier c_str() pointers
  // dangling.
  args.insert(args.begin(), "gluebound");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseRunOptions(static_cast<int>(argv.size()), argv.data(), flavour);
}

TEST(RunOptions, GoodSwitchesFillTheOptions) {
  // 4294967295 is the largest 32-bit unsigned value; the table of bad lines holds the next one up,
  // which is refused.
  ParsedCommandLine all = Parse({"--headless", "--frames", "120", "--seed", "4294967295", "--data-dir", "d",
                                 "--fixed-dt", "0.02", "--report", "r.json", "--assets", "a"});
  ASSERT_TRUE(all.options) << all.message;
  const RunOptions& o = *all.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
  EXPECT_EQ(o.reportPath, "r.json");
  EXPECT_EQ(o.assetsDir, "a");

  // An empty command line is valid. Its result serves as the baseline for the defaults checked
  // further down, so a switch that leaked into the defaults would show there.
  ParsedCommandLine none = Parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->headless);
  EXPECT_FALSE(none.options->frames);
  EXPECT_FALSE(none.options->seed);
  EXPECT_FALSE(none.options->dataDir);

  // Given but empty stays given, so that the run refuses it instead of saving into the per-user folder.
  ParsedCommandLine emptyDataDir = Parse({"--data-dir", ""});
  ASSERT_TRUE(emptyDataDir.options);
  EXPECT_EQ(emptyDataDir.options->dataDir, "");
  EXPECT_DOUBLE_EQ(none.options->fixedDt, 1.0 / 60.0);

  // One --check takes several files and keeps them in the order given.
  ParsedCommandLine check = Parse({"--check", "a.json", "b/c.json"});
  ASSERT_TRUE(check.options);
  EXPECT_EQ(check.options->checkFiles, (std::vector<std::string>{"a.json", "b/c.json"}));

  // "lose:12" splits at the colon into victory false and 12 frames. The ad defaults, Ready and 30
  // frames, are read from the empty command line below.
  ParsedCommandLine game = Parse({"--remote-config", "rc.json", "--ads", "fail", "--ad-frames", "5", "--auto-begin",
                                  "--auto-finish", "lose:12", "--auto-continue", "--record", "in.json"});
  ASSERT_TRUE(game.options) << game.message;
  EXPECT_EQ(game.options->remoteConfigPath, "rc.json");
  EXPECT_EQ(game.options->ads, gb::AdFillMode::Fail);
  EXPECT_EQ(game.options->adFrames, 5);
  EXPECT_TRUE(game.options->autoBegin);
  // The assertion must come first, because the next lines dereference the optional.
  ASSERT_TRUE(game.options->autoFinish);
  EXPECT_FALSE(game.options->autoFinish->victory);
  EXPECT_EQ(game.options->autoFinish->frames, 12);
  EXPECT_TRUE(game.options->autoContinue);
  EXPECT_EQ(game.options->recordPath, "in.json");
  EXPECT_EQ(none.options->ads, gb::AdFillMode::Ready);
  EXPECT_EQ(none.options->adFrames, 30);
  EXPECT_FALSE(none.options->autoBegin || none.options->autoFinish || none.options->autoContinue);

  // --autoplay leaves the automatic begin and continue options off, so the two ways of getting
  // through the screens do not both act.
  ParsedCommandLine bot = Parse({"--autoplay", "--levels", "8"});
  ASSERT_TRUE(bot.options) << bot.message;
  EXPECT_TRUE(bot.options->autoplay);
  EXPECT_FALSE(bot.options->autoBegin || bot.options->autoContinue) << "the bot taps through the screens itself";
  EXPECT_EQ(bot.options->levels, 8);
  // Unset differs from any number here: a pace of 0 is inside the accepted range, so it could not
  // also mean "not given".
  EXPECT_FALSE(bot.options->autoplayPace) << "the bot's own pace";
  EXPECT_FALSE(none.options->autoplay || none.options->levels);
  ParsedCommandLine slow = Parse({"--autoplay", "--autoplay-pace", "4"});
  ASSERT_TRUE(slow.options) << slow.message;
  EXPECT_EQ(slow.options->autoplayPace, 4.0);
  // --screenshot-at is accepted only together with both --autoplay and --screenshot; the bad lines
  // include one that lacks the second.
  ParsedCommandLine loser = Parse({"--autoplay", "--autoplay-lose", "3", "--screenshot", "v.png", "--screenshot-at",
                                   "LevelCompleted"});
  ASSERT_TRUE(loser.options) << loser.message;
  EXPECT_EQ(loser.options->autoplayLose, 3);
  EXPECT_EQ(loser.options->screenshotAt, "LevelCompleted");

  ParsedCommandLine window = Parse({"--frames", "30", "--screenshot", "s.png", "--safe-inset", "90", "--stats"});
  ASSERT_TRUE(window.options);
  EXPECT_EQ(window.options->screenshotPath, "s.png");
  EXPECT_EQ(window.options->safeInset, 90);
  EXPECT_TRUE(window.options->stats);
  EXPECT_FALSE(none.options->stats);

  ParsedCommandLine yard = Parse({"--scene", "scenes/dev/TapeYard.json"});
  ASSERT_TRUE(yard.options) << yard.message;
  EXPECT_EQ(yard.options->scenePath, "scenes/dev/TapeYard.json");
}

// Each refused line must leave the options empty, give exit code 2 and put the fragment somewhere
// in the message, so the user learns which switch or value was at fault.
TEST(RunOptions, BadCommandLinesExitWithCode2AndSayWhy) {
  struct Bad {
    std::vector<std::string> args;
    const char* fragment;
  };
  // Several rows sit just outside a limit: 2147483648 is one more than the largest 32-bit int, and
  // 0.5 lies above the 1/3 second ceiling. "nan" has its own rows because it compares false with
  // both bounds, so a test for "too small or too large" would let it through. The later rows hold
  // values that are fine alone but clash with, or lack, another switch.
  const std::vector<Bad> cases = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "ten"},
      {{"--frames", "-1"}, "--frames: expected a whole number from 0 to 2147483647, got -1"},
      {{"--frames", "2147483648"}, "from 0 to 2147483647"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "0.5"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--fixed-dt", "1"}, "expected a number in [1e-06, 1/3] seconds, got 1"},
      {{"--check"}, "--check"},
      {{"--headless", "--screenshot", "s.png"}, "screenshots need a window"},
      {{"--ads", "some"}, "--ads"},
      {{"--safe-inset", "-4"}, "--safe-inset"},
      {{"--ad-frames", "0"}, "--ad-frames"},
      {{"--auto-finish", "draw"}, "--auto-finish"},
      {{"--auto-finish", "win:-1"}, "--auto-finish"},
      {{"--record", "a.json", "--replay", "b.json"}, "cannot be combined"},
      {{"--autoplay", "--replay", "b.json"}, "cannot be combined"},
      {{"--autoplay", "--auto-finish", "win"}, "cannot be combined"},
      {{"--levels", "0"}, "--levels: expected a whole number from 1 to 2147483647, got 0"},
      {{"--autoplay", "--autoplay-pace", "-1"}, "--autoplay-pace: expected a number in [0, 3600] seconds, got -1"},
      {{"--autoplay", "--autoplay-pace", "nan"}, "--autoplay-pace"},
      {{"--autoplay-pace", "4"}, "add --autoplay"},
      {{"--autoplay-lose", "3"}, "add --autoplay"},
      {{"--autoplay", "--rescue", "maybe"}, "--rescue"},
      {{"--rescue", "ignore"}, "--rescue: the bot's answer; add --autoplay"},
      {{"--autoplay", "--screenshot-at", "LevelCompleted"}, "add --autoplay and --screenshot"},
      {{"--autoplay", "--screenshot", "v.png", "--screenshot-at", "Victory"}, "--screenshot-at"},
  };
  for (const Bad& c : cases) {
    std::string line;
    // Joins the arguments only to label a failure; the parser gets the separate strings.
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    ParsedCommandLine parsed = Parse(c.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find(c.fragment), std::string::npos) << parsed.message;
  }
}

// Without a count the frames default to 60, while "win:0" is a real count of zero. A colon with
// nothing after it, a sign, trailing letters, a capital or a number too large for an int each
// refuse the whole text instead of falling back to the default.
TEST(RunOptions, AutoFinishIsWinOrLoseWithAnOptionalFrameCount) {
  struct Case {
    const char* text;
    std::optional<AutoFinish> expected;
  };
  const Case cases[] = {
      {"win", AutoFinish{true, 60}}, {"lose", AutoFinish{false, 60}}, {"win:0", AutoFinish{true, 0}},
      {"lose:250", AutoFinish{false, 250}}, {"win:", std::nullopt}, {"win:+3", std::nullopt},
      {"win:3x", std::nullopt}, {"lose:-2", std::nullopt}, {"Win", std::nullopt},
      {"win:99999999999", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<AutoFinish> parsed = ParseAutoFinish(c.text);
    // Stops on a mismatch, so that past the next line both optionals are known to hold a value.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->victory, c.expected->victory);
    EXPECT_EQ(parsed->frames, c.expected->frames);
  }
}

// Help also comes back without options, so a caller has to read the exit code to tell it from a
// refused line: 0 here, 2 there.
TEST(RunOptions, HelpExitsWithCode0AndExplainsTheAssetRoot) {
  ParsedCommandLine help = Parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--assets"), std::string::npos);
  EXPECT_NE(help.message.find("build.json"), std::string::npos);
  // No bound of the library's own making (the largest double) in any range.
  EXPECT_EQ(help.message.find("e308"), std::string::npos);
}

// A release build lists only the switches it takes and refuses the development ones as unknown.
TEST(RunOptions, AReleaseBuildNeitherListsNorTakesTheDevelopmentSwitches) {
  // Each entry is a complete, valid use of its switch, value included, so a refusal in the release
  // build can only come from the flavour.
  const std::vector<std::vector<std::string>> development = {
      {"--safe-inset", "10"}, {"--auto-begin"}, {"--auto-finish", "win"}, {"--auto-continue"}, {"--autoplay"},
      {"--record", "r.json"}, {"--replay", "r.json"}, {"--scene", "s.json"}};
  const std::string releaseHelp = Parse({"--help"}, BuildFlavour::Release).message;
  const std::string developmentHelp = Parse({"--help"}, BuildFlavour::Development).message;
  for (const std::vector<std::string>& args : development) {
    SCOPED_TRACE(args.front());
    // The trailing space makes the match exact: "--autoplay " is not found inside
    // "--autoplay-pace", so a longer switch cannot stand in for a shorter one.
    EXPECT_NE(developmentHelp.find(args.front() + " "), std::string::npos);
    EXPECT_EQ(releaseHelp.find(args.front() + " "), std::string::npos);
    EXPECT_TRUE(Parse(args, BuildFlavour::Development).options);
    ParsedCommandLine release = Parse(args, BuildFlavour::Release);
    EXPECT_FALSE(release.options);
    EXPECT_EQ(release.exitCode, 2);
    EXPECT_NE(release.message.find(args.front()), std::string::npos) << release.message;
  }
  // The section heading has to go along with its switches.
  EXPECT_EQ(releaseHelp.find("Development:"), std::string::npos);
  // What a player's build takes, it lists and takes.
  for (const char* shared : {"--headless", "--frames", "--levels", "--report", "--screenshot", "--stats", "--check"})
    EXPECT_NE(releaseHelp.find(shared), std::string::npos) << shared;
  ParsedCommandLine player = Parse({"--stats", "--levels", "2", "--frames", "9"}, BuildFlavour::Release);
  ASSERT_TRUE(player.options) << player.message;
  EXPECT_TRUE(player.options->stats);
}

// Either condition is enough, so only a release build without --stats hides the box.
TEST(RunOptions, TheFrameTimeBoxShowsInDevelopmentBuildsAndWithStats) {
  RunOptions plain, stats;
  stats.stats = true;
  EXPECT_TRUE(ShowsFrameStats(plain, BuildFlavour::Development));
  EXPECT_TRUE(ShowsFrameStats(stats, BuildFlavour::Development));
  EXPECT_FALSE(ShowsFrameStats(plain, BuildFlavour::Release));
  EXPECT_TRUE(ShowsFrameStats(stats, BuildFlavour::Release));
}

}  // namespace
}  // namespace gluebound
