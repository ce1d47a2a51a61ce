// The store review prompt in the shipped game: four levels won by the auto drivers, with the
// review service answering, failing a step or never answering.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/context/Platform.h"
#include "platform/review/StoreReview.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

using nlohmann::json;

// One run of the game: the level set remotely, how the store behaves and the steps its report must
// list. "request@3=token" means that the request made after the third win was answered with a
// token.
struct PromptCase {
  const char* name;
  std::optional<int> reviewLevel;  // the remote "I_REVIEW_LEVEL", default when unset
  gb::ReviewBackend backend;
  std::vector<std::string> steps;  // "step@level=outcome"
};

TEST(ReviewPrompt, AsksOnceAfterTheVictoryThatReachesTheRemoteLevel) {
  const PromptCase cases[] = {
      {"default: after the third win", std::nullopt, gb::ReviewBackend::Desktop,
       {"request@3=token", "launch@3=launched"}},
      {"remote 2", 2, gb::ReviewBackend::Desktop, {"request@2=token", "launch@2=launched"}},
      {"remote 0 never prompts", 0, gb::ReviewBackend::Desktop, {}},
      {"a request error skips the launch", std::nullopt, gb::ReviewBackend::FailRequest,
       {"request@3=error: the store refused the review request"}},
      {"a launch error ends quietly", std::nullopt, gb::ReviewBackend::FailLaunch,
       {"request@3=token", "launch@3=error: the review flow could not be launched"}},
      {"a silent store blocks nothing", std::nullopt, gb::ReviewBackend::NeverAnswer, {}},
  };
  // Each row plays a new App in its own scratch folder, so a prompt already shown in one row can't
  // silence the next.
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    gb::test::TempAssetRoot scratch;
    RunOptions o;
    o.headless = true;
    o.assetsDir = gb::test::SourcePath("assets");
    o.dataDir = scratch.path() + "/data";
    o.reportPath = scratch.path() + "/report.json";
    o.fixedDt = 0.25;
    o.autoBegin = true;
    o.autoFinish = AutoFinish{true, 40};
    o.autoContinue = true;
    o.adFrames = 5;
    // One win more than the default of three, so a prompt repeated after the next victory would
    // show up as extra steps. 2000 frames of 0.25 s give 500 s of game time.
    o.levels = 4;
    o.frames = 2000;
    // Rows without a level write no file, which leaves the game to its own default.
    if (c.reviewLevel) o.remoteConfigPath = scratch.Write("remote.json", json{{"I_REVIEW_LEVEL", *c.reviewLevel}}.dump());
    App app(o);
    // Set before Run, since the whole game is played inside that call.
    app.platform().review().backend = c.backend;
    ASSERT_EQ(app.Run(), 0);
    std::ifstream in(o.reportPath);
    const json report = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    std::vector<std::string> steps;
    int lastFrame = 0;
    for (const json& s : report["review"]) {
      steps.push_back(s["step"].get<std::string>() + "@" + std::to_string(s["level"].get<int>()) + "=" +
                      s["outcome"].get<std::string>());
      EXPECT_GT(s["frame"].get<int>(), lastFrame);  // the launch is asked after the request's answer
      lastFrame = s["frame"];
    }
    EXPECT_EQ(steps, c.steps);
    int won = 0;
    for (const json& level : report["levels"]) won += level["result"] == "won";
    EXPECT_EQ(won, 4);
    // A request without an answer leaves no step in the report, so the pending count is what
    // proves that it was made. The four wins above show that the game went on meanwhile.
    if (c.backend == gb::ReviewBackend::NeverAnswer) {
      EXPECT_EQ(app.platform().review().pending(), 1u);
    }
  }
}

}  // namespace
}  // namespace gluebound
