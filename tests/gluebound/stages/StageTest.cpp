/*
 * Checks a stage on its own: how it completes, whom it tells, how it wakes its enemies, where it
 * looks and when it fails. Enemies are killed or bound by direct calls, and the results are read
 * straight afterwards without running a frame, so these reactions have to happen inside the calls.
 * A log of events, a listener component and a stage that counts its failures make the order and
 * number of reactions visible.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gluebound/stages/IStageChangeListener.h"
#include "gluebound/stages/StageRig.h"

namespace gluebound {
namespace {

using test::StageRig;

/// Writes down the stage's events and the calls it makes on its own virtual operations.
struct StageLog {
  std::vector<std::string> entries;
  // The handlers keep the address of this log, so it has to stay alive and in place while the
  // stage can raise events.
  void Follow(Stage& stage) {
    stage.OnBeginEvent.Subscribe([this](Stage*) { entries.push_back("begin"); });
    stage.OnCompleteEvent.Subscribe([this](Stage*) { entries.push_back("complete"); });
  }
};

// Replaces the protected failure hook with a counter, as the rig can build a stage of a derived
// type.
class FailCountingStage : public Stage {
public:
  int fails = 0;

protected:
  void OnFail() override { ++fails; }
};

class ListenerBelow : public gb::Component, public IStageChangeListener {
public:
  // Must be set before the stage completes, as the callback uses it without a null check.
  std::vector<std::string>* log = nullptr;
  void OnStageComplete(Stage*) override { log->push_back("listener:" + gameObject().name()); }
};

TEST(StageTest, CompletesOnceWhenItsLastEnemyIsKilledBegunOrNot) {
  struct Case {
    const char* name;
    int enemies;
    bool beginFirst;
    std::vector<std::string> expected;
  };
  // An empty stage skips its begin event when the player arrives. A stage that loses its enemies
  // early completes without having begun, and must not begin later.
  const Case cases[] = {
      {"no enemies: complete at once, no begin", 0, true, {"complete"}},
      {"killed after begin", 2, true, {"begin", "complete"}},
      {"killed before the player arrives", 2, false, {"complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageRig rig;
    // Only the number of enemies matters here, so they all stand at one default position.
    Stage* stage = rig.MakeStage("Stage", std::vector<glm::vec3>(static_cast<std::size_t>(c.enemies)));
    StageLog log;
    log.Follow(*stage);
    if (c.beginFirst) stage->OnBeginTrigger();
    for (Enemy* enemy : stage->Enemies()) {
      // Checked before each kill: one living enemy is enough to keep the stage open.
      EXPECT_FALSE(stage->IsComplete());
      enemy->Kill({0, 0, 1});
    }
    EXPECT_TRUE(stage->IsComplete());
    // Later kills, binds and crossings change nothing.
    for (Enemy* enemy : stage->Enemies()) enemy->Kill({0, 0, 1});
    // In the third case this is the first crossing of all, so a begin entry here would mean that a
    // cleared stage had started.
    stage->OnBeginTrigger();
    EXPECT_EQ(log.entries, c.expected);
  }
}

TEST(StageTest, ListenersBeneathHearAfterTheCompleteEventInHierarchyOrder) {
  StageRig rig;
  std::vector<std::string> log;
  gb::GameObject* object = rig.ctx.engine.CreateGameObject("Stage");
  for (const char* name : {"door", "switched-off", "gate"}) {
    gb::GameObject* child = rig.ctx.engine.CreateGameObject(name);
    child->transform().SetParent(&object->transform(), false);
    child->AddComponent<ListenerBelow>()->log = &log;
    // Switched off before the stage is added, so the stage meets it already inactive and must pass
    // it over.
    if (std::string(name) == "switched-off") child->SetActive(false);
  }
  // Added after its children, as it gathers what lies beneath it when it is created.
  auto* stage = object->AddComponent<Stage>();
  stage->OnCompleteEvent.Subscribe([&](Stage*) { log.push_back("complete"); });
  // With no enemies, the trigger alone completes the stage.
  stage->OnBeginTrigger();
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "listener:door", "listener:gate"}));
}

TEST(StageTest, BindingOneEnemyWakesItsStageMatesAtOnce) {
  StageRig rig;
  Stage* stage = rig.MakeStage("Stage", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  Stage* other = rig.MakeStage("Other", {{5, 0, 0}});
  // The middle enemy, so that mates on both sides of it in the list have to wake.
  Enemy* bound = StageRig::EnemyOf(*stage, 1);
  bound->Bound({0, 0, 1});
  EXPECT_EQ(StageRig::EnemyOf(*stage, 0)->state(), Enemy::State::MoveToPlayer);
  EXPECT_EQ(StageRig::EnemyOf(*stage, 2)->state(), Enemy::State::MoveToPlayer);
  // The bound one is left to its own delay, and other stages sleep on.
  EXPECT_EQ(bound->state(), Enemy::State::Idle);
  EXPECT_EQ(StageRig::EnemyOf(*other, 0)->state(), Enemy::State::Idle);
}

TEST(StageTest, LooksAtTheMiddleOfTheBoxAroundTheLivingEnemies) {
  struct Case {
    const char* name;
    std::vector<float> xs;
    int killed;  // the first ones
    std::optional<glm::vec3> expected;
  };
  // For 0, 1 and 10 the box gives (0 + 10) / 2 = 5, while the average would be about 3.67. With
  // the enemy at 10 killed, 0 and 4 give 2; counting it would still give 5.
  const Case cases[] = {
      {"box centre, not the average", {0, 1, 10}, 0, glm::vec3(5, 1, 2)},
      {"killed ones are left out", {10, 0, 4}, 1, glm::vec3(2, 1, 2)},
      {"one living enemy: its position", {3, 7}, 1, glm::vec3(7, 1, 2)},
      {"none living: no point", {3, 7}, 2, std::nullopt},
      {"no enemies: no point", {}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageRig rig;
    std::vector<glm::vec3> positions;
    // Height and depth are the same for every enemy, so only x tells the cases apart.
    for (float x : c.xs) positions.push_back({x, 1, 2});
    Stage* stage = rig.MakeStage("Stage", positions);
    for (int i = 0; i < c.killed; ++i) StageRig::EnemyOf(*stage, static_cast<std::size_t>(i))->Kill({0, 0, 1});
    std::optional<glm::vec3> point = stage->GetLookPoint();
    // Stops the test on a mismatch, so that the expected value can be read below whenever a point
    // was returned.
    ASSERT_EQ(point.has_value(), c.expected.has_value());
    if (point) {
      EXPECT_FLOAT_EQ(point->x, c.expected->x);
      EXPECT_FLOAT_EQ(point->y, c.expected->y);
      EXPECT_FLOAT_EQ(point->z, c.expected->z);
    }
  }
}

TEST(StageTest, ThePlayersDeathFailsOnlyARunningStage) {
  StageRig rig;
  auto* waiting = rig.MakeStage<FailCountingStage>("Waiting", {{0, 0, 0}});
  auto* cleared = rig.MakeStage<FailCountingStage>("Cleared", {{0, 0, 0}});
  auto* running = rig.MakeStage<FailCountingStage>("Running", {{0, 0, 0}});
  // One stage is never begun, one is begun and cleared, and one is begun with its enemy alive when
  // the player is hit.
  cleared->OnBeginTrigger();
  StageRig::EnemyOf(*cleared, 0)->Kill({0, 0, 1});
  running->OnBeginTrigger();
  rig.player->Hit();
  // The second hit must not fail the running stage again, so its count stays at 1.
  rig.player->Hit();
  EXPECT_EQ(waiting->fails, 0);
  EXPECT_EQ(cleared->fails, 0);
  EXPECT_EQ(running->fails, 1);
}

}  // namespace
}  // namespace gluebound
