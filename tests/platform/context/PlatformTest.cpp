#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/context/Platform.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/SafeFile.h"
#include "platform/input/Input.h"
#include "support/FaultyFileOps.h"
#include "support/TestContext.h"

namespace gb {
namespace {

// Two runs side by side in one process: whatever one sets up, the other never sees.
TEST(Platform, TwoContextsShareNoService) {
  test::TestContext first;
  test::TestContext second;  // the current engine now

  first.platform.remoteConfig().Set("B_ONLY_FIRST", true);
  first.platform.ads().SetFillMode(AdFillMode::None);
  first.platform.screen().SetSize({100, 200});
  first.platform.application().SetTargetFrameRate(30);
  first.platform.haptics().Play(HapticType::Success);
  first.input.Press(1, {5, 5});
  first.platform.input().BeginFrame(1);

  EXPECT_FALSE(second.platform.remoteConfig().Has("B_ONLY_FIRST"));
  EXPECT_EQ(second.platform.ads().fillMode(), AdFillMode::Ready);
  EXPECT_EQ(second.platform.screen().size(), Screen::kDefaultSize);
  EXPECT_EQ(second.platform.application().targetFrameRate(), -1);
  EXPECT_TRUE(second.haptics.played().empty());
  EXPECT_NE(first.data.Path(), second.data.Path());
  EXPECT_FALSE(Input::GetPointer()) << "static input reads the current engine's platform";
  second.input.Press(1, {5, 5});
  second.platform.input().BeginFrame(1);
  EXPECT_TRUE(Input::GetPointer());
}

// Safe replaces go through the file operations of the current engine's data directory.
TEST(Platform, SafeFilesUseTheCurrentEnginesFileOperations) {
  test::FaultyFileOps failing(test::FaultyFileOps::Fault::Create);
  test::TestContext quiet;
  {
    test::TestContext faulty;
    faulty.platform.files().SetFileOps(&failing);
    EXPECT_FALSE(SafeFile::Replace(faulty.data.File("a.save"), "x"));
  }
  EXPECT_TRUE(SafeFile::Replace(quiet.data.File("a.save"), "x")) << "the other engine is current again";
}

// A service of another layer lives once per platform and goes with it, newest first.
TEST(Platform, ServicesOfOtherLayersAreMadeOnceAndDestroyedNewestFirst) {
  static std::vector<std::string> destroyed;
  struct First {
    int value = 0;
    ~First() { destroyed.push_back("first"); }
  };
  struct Second {
    ~Second() { destroyed.push_back("second"); }
  };
  destroyed.clear();
  {
    Platform platform;
    platform.Service<First>().value = 7;
    platform.Service<Second>();
    EXPECT_EQ(platform.Service<First>().value, 7);
    Platform other;
    EXPECT_EQ(other.Service<First>().value, 0);
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"first", "second", "first"}));
}

// The ads of an engine's platform deliver at that engine's frame end without any wiring.
TEST(Platform, AnEngineDeliversItsPlatformsAdNotifications) {
  test::TestContext ctx;
  int failures = 0;
  ctx.platform.ads().SetFillMode(AdFillMode::Fail);
  ctx.platform.ads().OnInterstitialShowFailed.Subscribe([&](const AdError&, const AdInfo&) { ++failures; });
  ctx.platform.ads().ShowInterstitial();
  EXPECT_EQ(failures, 0);
  ctx.engine.Frame(1.0 / 60);
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace gb
