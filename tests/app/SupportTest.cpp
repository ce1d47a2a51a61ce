#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/AssetRoot.h"
#include "app/FrameTimings.h"
#include "support/TempAssetRoot.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;

TEST(FrameTimings, MedianAndNearestRankPercentile) {
  struct Case {
    std::vector<double> samples;
    double median, p99;
  };
  // Added from 100 down to 1, so the results must come from sorted values. The nearest rank is
  // 0.99 * 100 = 99, the 99th value; for four samples 3.96 rounds up to the 4th, which is 10.
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  const Case cases[] = {
      {{}, 0, 0},
      {{7}, 7, 7},
      {{3, 1, 2, 10}, 2.5, 10},
      {hundred, 50.5, 99},
  };
  for (const Case& c : cases) {
    FrameTimings t;
    for (double s : c.samples) t.Add(s);
    EXPECT_DOUBLE_EQ(t.Median(), c.median) << c.samples.size() << " samples";
    EXPECT_DOUBLE_EQ(t.Percentile(0.99), c.p99) << c.samples.size() << " samples";
  }
}

// A frame that waits (on the disk, a lock, or another program holding the core) costs the player
// wall time but the main thread no CPU: the two clocks tell those apart, and work shows on both.
TEST(FrameStopwatch, WaitingCountsOnTheWallClockOnlyAndWorkOnBoth) {
  FrameStopwatch waiting;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_GE(waiting.WallMs(), 30.0);
  EXPECT_LT(waiting.CpuMs(), 10.0);

  // Work: the thread's CPU time runs with it, and never ahead of the wall clock (on a loaded
  // machine it falls behind, which is the point).
  FrameStopwatch working;
  volatile double sink = 0;
  while (working.CpuMs() < 20.0) sink = sink + 1.0;
  EXPECT_GE(working.WallMs(), working.CpuMs() - 1.0);
}

TEST(AssetRoot, WalksUpFromEachStartFolderToAnAssetsFolderWithABuildList) {
  gb::test::TempAssetRoot scratch;
  const fs::path root = scratch.path();
  fs::create_directories(root / "src/assets");  // no build list: not an asset root
  fs::create_directories(root / "build/release");
  fs::create_directories(root / "assets");
  std::ofstream(root / "assets/build.json") << R"({"scenes": []})";
  fs::create_directories(root / "elsewhere");

  EXPECT_EQ(FindAssetRoot({root / "build/release"}), (root / "assets").string());
  EXPECT_EQ(FindAssetRoot({root / "src"}), (root / "assets").string());
  // Nothing lies above "/", so the search moves on to the next start. This counts on the machine
  // having no /assets/build.json.
  EXPECT_EQ(FindAssetRoot({"/", root / "build"}), (root / "assets").string());
  EXPECT_EQ(FindAssetRoot({"/"}), "");
}

}  // namespace
}  // namespace gluebound
