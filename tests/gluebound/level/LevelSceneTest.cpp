// A tiny level played through: the player walks the path, stops at each stage's trigger, turns to
// the fight, walks on when the stage is cleared, and the last clearance wins the level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gluebound/level/LevelWorld.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace gluebound {
namespace {

using test::LevelWorld;
using test::ScriptedStage;

// Puts one fire-once trigger per stage on the path, at the path point nearest to `at`, as the
// level's walkable path does with each stage's trigger object.
void PlaceTriggers(gb::Spline& path, const std::vector<std::pair<ScriptedStage*, glm::vec3>>& stages) {
  // The position is projected onto the path, so a point beside it will do: on the straight path
  // along z, {1, 0, 6} gives the path point (0, 0, 6). The callback keeps a plain pointer to its
  // stage, which must therefore live as long as the path can fire.
  gb::SplineTriggerGroup group{"Stage triggers", true, {}};
  for (const auto& [stage, at] : stages) {
    auto trigger = std::make_shared<gb::SplineTrigger>();
    trigger->name = stage->gameObject().name();
    trigger->percent = path.Project(at);
    trigger->onCross = [stage] { stage->OnBeginTrigger(); };
    group.triggers.push_back(trigger);
  }
  path.SetTriggerGroups({group});
}

TEST(LevelScene, ThePlayerWalksStopsForEachStageWalksOnAndTheLastStageWinsTheLevel) {
  LevelWorld w({.stageCount = 2, .playerTemplate = true});
  ASSERT_NE(w.player, nullptr);
  ASSERT_NE(w.camera, nullptr);
  EXPECT_TRUE(w.camera->transform().IsChildOf(&w.player->transform()));
  EXPECT_NE(w.camera->gameObject().GetComponent<gb::AudioListener>(), nullptr);
  EXPECT_NEAR(glm::distance(w.camera->transform().position() - w.player->transform().position(),
                            glm::vec3(0, 6.5f, -5)),
              0, 1e-4f)
      << "the level camera: 6.5 m up, 5 m behind";
  gb::AudioSource* steps = w.player->footstepsAudioSource.Get();
  ASSERT_NE(steps, nullptr);
  ScriptedStage* first = w.stages[0];
  ScriptedStage* second = w.stages[1];
  // Seen from the first trigger at (0, 0, 6), this point lies along (6, 0, 6), halfway between
  // forward and right. The facing check below uses that direction.
  first->lookPoint = glm::vec3(6, 0, 12);
  second->lookPoint = glm::vec3(-6, 0, 20);
  PlaceTriggers(*w.path, {{first, {1, 0, 6}}, {second, {-1, 0, 14}}});
  w.player->MoveSpeed = 4;
  w.Play();
  w.Frames(30);
  EXPECT_GT(steps->volume, 0.9f) << "footsteps fade in while walking";

  // Frames spent in runUntil add up here, so the walking time can be worked out afterwards. The
  // limit of 600 frames, 10 s, ends a wait for a state that never comes.
  int frames = 0;
  auto runUntil = [&](Player::State state) {
    for (int i = 0; i < 600 && w.player->state() != state; ++i, ++frames) w.Frames(1);
    return w.player->state() == state;
  };

  ASSERT_TRUE(runUntil(Player::State::Stage));
  EXPECT_EQ(w.player->currentStage(), first);
  // At 4 m/s the 6 m take 1.5 s, or 90 frames, of which 30 ran before the counting began. Play's
  // own frame adds at most 4/60, about 0.07 m, which the tolerance covers.
  EXPECT_NEAR((frames + 30) / 60.0 * 4, 6, 0.1) << "walked to the first trigger at its speed";
  // Gives the player 1.5 s to halt and turn. The position taken then must still hold 30 frames
  // later.
  w.Frames(90);
  const glm::vec3 fighting = w.player->transform().position();
  EXPECT_NEAR(fighting.z, 6, 0.1f) << "stopped at the trigger";
  w.Frames(30);
  EXPECT_NEAR(glm::distance(w.player->transform().position(), fighting), 0, 1e-3f);
  EXPECT_LT(steps->volume, 0.01f) << "and out while standing";
  const glm::vec3 facing = w.player->transform().forward();
  EXPECT_NEAR(glm::dot(facing, glm::normalize(glm::vec3(6, 0, 6))), 1, 1e-3f) << "turned to the fight";

  // Leaves a tape on the first stage, for the check on retired tapes once the second stage has
  // begun.
  w.ThrowOne();
  first->Finish();
  EXPECT_EQ(w.player->state(), Player::State::PendingMove);
  // One of two stages is cleared, hence 0.5.
  EXPECT_FLOAT_EQ(w.model.Progress, 0.5f);
  ASSERT_TRUE(runUntil(Player::State::Move));
  ASSERT_TRUE(runUntil(Player::State::Stage));
  EXPECT_EQ(w.player->currentStage(), second);
  w.Frames(60);
  EXPECT_NEAR(w.player->transform().position().z, 14, 0.1f);
  // The second look point lies along (-6, 0, 6) from the trigger at z = 14. Fully turned, the dot
  // product is about 0.71; still looking along the path it would be 0.
  EXPECT_GT(glm::dot(w.player->transform().forward(), glm::vec3(-1, 0, 0)), 0.5f) << "faces the second fight";
  for (const gb::Ref<Tape>& tape : w.level->tapesOnCurrentStage())
    if (tape) {
      EXPECT_TRUE(tape->DestroyOnUnvisible) << "the first stage's tape is retired";
    }

  second->Finish();
  EXPECT_EQ(w.player->state(), Player::State::Complete);
  EXPECT_FLOAT_EQ(w.model.Progress, 1.0f);
  // The win is announced about one second after the last clearance: 59 frames (0.98 s) are too
  // few, 61 (1.02 s) are enough.
  w.Frames(59);
  EXPECT_EQ(w.model.State, GameState::Game);
  w.Frames(2);
  EXPECT_EQ(w.model.State, GameState::LevelCompleted);
  EXPECT_EQ(w.stageOrdinals, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace gluebound
