#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunOptions.h"

namespace gluebound {
namespace {

ParsedCommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "gluebound");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseRunOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(RunOptions, GoodSwitchesFillTheOptions) {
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

  ParsedCommandLine none = Parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->headless);
  EXPECT_FALSE(none.options->frames);
  EXPECT_FALSE(none.options->seed);
  EXPECT_DOUBLE_EQ(none.options->fixedDt, 1.0 / 60.0);

  ParsedCommandLine check = Parse({"--check", "a.json", "b/c.json"});
  ASSERT_TRUE(check.options);
  EXPECT_EQ(check.options->checkFiles, (std::vector<std::string>{"a.json", "b/c.json"}));

  ParsedCommandLine window = Parse({"--frames", "30", "--screenshot", "s.png"});
  ASSERT_TRUE(window.options);
  EXPECT_EQ(window.options->screenshotPath, "s.png");
}

TEST(RunOptions, BadCommandLinesExitWithCode2AndSayWhy) {
  struct Bad {
    std::vector<std::string> args;
    const char* fragment;
  };
  const std::vector<Bad> cases = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "ten"},
      {{"--frames", "-1"}, "--frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "0.5"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--check"}, "--check"},
      {{"--headless", "--screenshot", "s.png"}, "screenshots need a window"},
  };
  for (const Bad& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    ParsedCommandLine parsed = Parse(c.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find(c.fragment), std::string::npos) << parsed.message;
  }
}

TEST(RunOptions, HelpExitsWithCode0AndExplainsTheAssetRoot) {
  ParsedCommandLine help = Parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--assets"), std::string::npos);
  EXPECT_NE(help.message.find("build.json"), std::string::npos);
}

}  // namespace
}  // namespace gluebound
