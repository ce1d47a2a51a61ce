/*
 * Plays a whole small level from scene text: a follower walks the path, crossing a trigger begins
 * its stage, and killing the enemies clears it. The stage events write a log and set or reset the
 * stage being fought, which the loop reads to decide between a battle and another step. The walk
 * must give begin and complete for the near stage and then the far one, although the scene lists
 * them the other way round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/stages/Stage.h"
#include "platform/scene/SceneFile.h"
#include "platform/spline/SplineFollower.h"
#include "support/TempAssetRoot.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// The path comes first and the player last, and the far stage before the near one: when the
// path wakes, nothing after it is active yet.
constexpr const char* kLevel = R"({"objects": [
  {"id": "path", "name": "Path", "components": [
    {"type": "Spline", "fields": {"points": [[0, 0, 0], [0, 0, 15], [0, 0, 30]]}},
    {"type": "WalkableSpline"}]},
  {"id": "far", "name": "Far", "components": [{"type": "Stage"}]},
  {"id": "far-enemy", "name": "FarEnemy", "parent": "far", "transform": {"position": [0, 0, 23]},
   "components": [{"type": "Enemy"}]},
  {"id": "far-trigger", "name": "Trigger", "parent": "far", "transform": {"position": [2, 0, 20]},
   "components": [{"type": "StageTrigger"}]},
  {"id": "near", "name": "Near", "components": [{"type": "Stage"}]},
  {"id": "near-left", "name": "NearLeft", "parent": "near", "transform": {"position": [-1, 0, 13]},
   "components": [{"type": "Enemy"}]},
  {"id": "near-right", "name": "NearRight", "parent": "near", "transform": {"position": [1, 0, 13]},
   "components": [{"type": "Enemy"}]},
  {"id": "near-sleeper", "name": "Switched off", "parent": "near", "active": false,
   "components": [{"type": "Enemy"}]},
  {"id": "near-trigger", "name": "Trigger", "parent": "near", "transform": {"position": [-2, 0, 10]},
   "components": [{"type": "StageTrigger"}]},
  {"id": "player", "name": "Player", "components": [
    {"type": "Player"}, {"type": "SplineFollower", "fields": {"spline": {"ref": "path", "component": "Spline"}}}]}
]})";

TEST(StageSceneTest, WalkingThePathBeginsEachStageAtItsTriggerAndKillingItsEnemiesClearsIt) {
  gb::test::TempAssetRoot files;
  gb::test::TestContext ctx;
  ctx.engine.scenes().SetAssetRoot(files.path());
  std::string error;
  ASSERT_TRUE(gb::BuildSceneFromFile(ctx.engine, *ctx.engine.scenes().CreateScene("level"),
                                     files.Write("scenes/Level.json", kLevel), error))
      << error;

  Stage* near = ctx.engine.Find("Near")->GetComponent<Stage>();
  Stage* far = ctx.engine.Find("Far")->GetComponent<Stage>();
  auto* follower = ctx.engine.FindObjectOfType<gb::SplineFollower>();
  ASSERT_TRUE(near && far && follower);
  // Three enemies lie beneath the near stage in the scene, but one of them is inactive and is not
  // gathered.
  ASSERT_EQ(near->Enemies().size(), 2u) << "the switched-off enemy is not the stage's";
  ASSERT_EQ(far->Enemies().size(), 1u);

  std::vector<std::string> events;
  Stage* fighting = nullptr;
  for (Stage* stage : {near, far}) {
    stage->OnBeginEvent.Subscribe([&](Stage* s) {
      // The path is 30 long, so percent times 30 is the distance in metres. The cast drops the
      // fraction, so a position from 10 up to 11 reads as 10.
      events.push_back("begin " + s->name() + " at " + std::to_string(static_cast<int>(follower->percent() * 30)));
      // Set from inside the follower's move; the loop sees it on the next frame and fights instead
      // of walking.
      fighting = s;
    });
    stage->OnCompleteEvent.Subscribe([&](Stage* s) {
      events.push_back("complete " + s->name());
      fighting = nullptr;
    });
  }

  // The player walks a metre a frame, half a metre off the whole ones, and stops for battle; a
  // battle is one bind, then kills.
  double at = 0;
  int metre = 0;
  // The walk takes 31 moves and two battle frames, so 60 is only a limit that keeps a stage that
  // never completes from looping forever.
  for (int frame = 0; frame < 60 && at < 1; ++frame) {
    ctx.engine.Frame(1.0 / 60);
    if (fighting) {
      // Copied before the kills, because the last one completes the stage and sets the fighting
      // pointer to null while the loop is still running.
      std::vector<Enemy*> enemies = fighting->Enemies();
      // The bind must wake the others within the same call. The far stage has a single enemy, so
      // there the inner check has nothing to look at.
      enemies.front()->Bound({0, 0, 1});
      for (Enemy* mate : enemies) {
        if (mate != enemies.front()) {
          EXPECT_EQ(mate->state(), Enemy::State::MoveToPlayer);
        }
      }
      for (Enemy* enemy : enemies) enemy->Kill({0, 0, 1});
      // The follower is not moved on a battle frame, so the walk resumes from where it stopped.
      continue;
    }
    // Stops fall at 0.5, 1.5, 2.5 metres and so on, so the trigger at 10 is crossed in the middle
    // of the move from 9.5 to 10.5. The last step would be 30.5 / 30 and is cut to 1.
    double next = std::min(1.0, (metre++ + 0.5) / 30);
    follower->Move(at, next);
    at = next;
  }
  EXPECT_EQ(events, (std::vector<std::string>{"begin Near at 10", "complete Near", "begin Far at 20", "complete Far"}));
}

}  // namespace
}  // namespace gluebound
