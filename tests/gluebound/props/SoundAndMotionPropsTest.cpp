/*
 * Drives ObstacleSound, MoveLeftRight and PowerUp through an engine stepped by hand in frames of
 * 1/60 s. Each test builds its own PropsWorld, sets the component's public fields, lets a chosen
 * time pass and then compares sound counts or transforms with worked values. Sounds are checked
 * through the running total of clips the test audio has played, so the order of calls and the
 * waits between them decide each result. Motion checks allow a tolerance where a frame more or
 * less would shift the position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/props/MoveLeftRight.h"
#include "gluebound/props/ObstacleSound.h"
#include "gluebound/props/PowerUp.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

constexpr float kFrame = 1.0f / 60;

struct PropsWorld {
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Rounds to the nearest whole frame, because a float quotient just under a whole number would
  // lose a frame if cut: 0.25 s must give 15 frames, not 14.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // Total since the world was made; it does not fall, so tests compare it before and after a call.
  std::size_t Sounds() const { return ctx.audio.played().size(); }
};

TEST(ObstacleSound, CollisionsSoundAboveTheThresholdAtMostEveryDelayAndSingleShotLayersOnce) {
  PropsWorld w;
  auto clip = gb::AudioClip::FromSamples("thud", 8000, 1, std::vector<std::int16_t>(400));
  auto* sound = w.engine.CreateGameObject("pillar")->AddComponent<ObstacleSound>();
  sound->soundClips = {clip.get()};
  sound->PlayOnCollision = true;
  // Bit 9 matches the layer that the bone gets below.
  sound->singleShotLayerMask = 1u << 9;
  gb::GameObject* crate = w.engine.CreateGameObject("crate");
  gb::GameObject* enemyBone = w.engine.CreateGameObject("bone");
  enemyBone->SetLayer(9);
  struct Hit {
    float waitBefore;
    gb::GameObject* other;
    float impulse;
    bool sounds;
  };
  // The rows run in order against one component, so each depends on the sounds before it. The
  // waits add up in frames: 0.1 s and 0.15 s are 6 and 9 frames, together the 15 of 0.25 s. The
  // last row has no wait of its own, yet sounds, because the refused bone hit before it did not
  // restart the delay.
  const std::vector<Hit> hits = {
      {0.0f, crate, 30, false},      // the delay counts from the start too
      {0.25f, crate, 30, true},      //
      {0.0f, crate, 30, false},      // within collisionDelay
      {0.1f, crate, 30, false},      //
      {0.15f, crate, 30, true},      // 0.25 s after the last sound
      {0.25f, crate, 20, false},     // not above the threshold
      {0.25f, enemyBone, 30, true},  // a single-shot layer: once...
      {0.0f, crate, 30, false},      // (its sound counts for the delay)
      {0.25f, enemyBone, 30, false}, // ...for the obstacle's life
      {0.0f, crate, 30, true},
  };
  for (std::size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE("hit " + std::to_string(i));
    w.Seconds(hits[i].waitBefore);
    const std::size_t before = w.Sounds();
    gb::Collision collision;
    collision.gameObject = hits[i].other;
    collision.impulse = {0, hits[i].impulse, 0};
    // Called directly instead of through a physics step, so the impulse is exactly the table's
    // number.
    sound->OnCollisionEnter(collision);
    EXPECT_EQ(w.Sounds() - before, hits[i].sounds ? 1u : 0u);
  }
  EXPECT_TRUE(sound->singleShotPlayed());
}

TEST(ObstacleSound, SnapsKeepTheirDelayAndNothingSoundsDuringTheStartDelayOrOutOfSight) {
  PropsWorld w;
  auto clip = gb::AudioClip::FromSamples("snap", 8000, 1, std::vector<std::int16_t>(400));
  auto* sound = w.engine.CreateGameObject("wall")->AddComponent<ObstacleSound>();
  sound->soundClips = {clip.get()};
  sound->startDelay = 0.5f;
  w.Frames(1);
  sound->SnapTape();
  EXPECT_EQ(w.Sounds(), 0u) << "in the start delay";
  // 36 frames on top of the first one take the clock past the 0.5 s start delay.
  w.Seconds(0.6f);
  sound->SnapTape();
  sound->SnapTape();
  EXPECT_EQ(w.Sounds(), 1u) << "the second within snapDelay";
  w.Seconds(0.25f);
  sound->SnapTape();
  EXPECT_EQ(w.Sounds(), 2u);

  // A renderer that no camera sees keeps it quiet.
  gb::GameObject& wall = sound->gameObject();
  wall.AddComponent<gb::MeshFilter>()->SetShape("Cube");
  wall.AddComponent<gb::MeshRenderer>();
  // Waits out the snap's delay first, so that the silence that follows comes from the unseen
  // renderer and not from the delay.
  w.Seconds(0.25f);
  sound->Play();
  EXPECT_EQ(w.Sounds(), 2u);

  sound->soundClips.clear();
  wall.GetComponent<gb::MeshRenderer>()->SetEnabled(false);
  w.Frames(1);
  sound->Play();
  EXPECT_EQ(w.Sounds(), 2u) << "an empty list plays nothing";
}

// The platform runs from x = 1 to x = 5 at 4 units a second, so 0.5 s gives 1 + 4 * 0.5 = 3. One
// frame moves it about 0.07, and the tolerance of 0.15 covers two frames.
TEST(MoveLeftRight, SweepsBackAndForthEachSweepTakingTheDurationOfItsStart) {
  PropsWorld w;
  gb::GameObject* platform = w.engine.CreateGameObject("platform");
  platform->transform().SetPosition({1, 0, 0});
  platform->SetActive(false);  // fields first, as a scene sets them
  auto* move = platform->AddComponent<MoveLeftRight>();
  move->end = {4, 0, 0};  // local: the world point (5, 0, 0)
  move->duration = 1;
  move->easing = gb::Ease::Linear;
  platform->SetActive(true);
  w.Seconds(0.5f);
  EXPECT_NEAR(platform->transform().position().x, 3, 0.15);
  w.Seconds(1.0f);
  EXPECT_NEAR(platform->transform().position().x, 3, 0.15) << "half way back";
  move->duration = 3;  // the sweep back has begun: it keeps its second
  w.Seconds(0.5f);
  EXPECT_NEAR(platform->transform().position().x, 1, 0.15);
  // Half of the new 3 s sweep: 1 + 4 * 1.5 / 3 = 3. With the old duration of 1 s it would be half
  // way back by now, also at 3, but the sweep before it shows when the new value starts to count.
  w.Seconds(1.5f);
  EXPECT_NEAR(platform->transform().position().x, 3, 0.15) << "the next sweep takes 3 s";
}

TEST(MoveLeftRight, StopsAfterItsLoopsAndSlidesToTheStopPointOnceItsEnemyDies) {
  PropsWorld w;
  gb::GameObject* platform = w.engine.CreateGameObject("platform");
  auto* move = platform->AddComponent<MoveLeftRight>();
  move->end = {2, 0, 0};
  move->duration = 0.5f;
  move->loops = 2;
  // Two sweeps of 0.5 s are over after 1 s; the second half of the wait shows that no third one
  // starts.
  w.Seconds(2);
  EXPECT_NEAR(platform->transform().position().x, 0, 1e-3) << "there and back, then still";

  gb::GameObject* other = w.engine.CreateGameObject("platform2");
  auto* watch = other->AddComponent<MoveLeftRight>();
  auto* enemy = w.engine.CreateGameObject("enemy")->AddComponent<Enemy>();
  watch->end = {2, 0, 0};
  watch->duration = 0.5f;
  // The switch also covers a kill: the test calls Kill, not Bound, and the platform still leaves
  // its sweep for stopPos.
  watch->moveToStopPosOnBound = true;
  watch->enemy = enemy;
  watch->stopPos = {0, 3, 0};
  watch->stopDuration = 0.5f;
  w.Seconds(1.2f);
  EXPECT_FALSE(watch->activated());
  enemy->Kill({0, 0, 1});
  // Twice the stopDuration, so the slide has ended when the position is compared.
  w.Seconds(1.0f);
  EXPECT_TRUE(watch->activated());
  EXPECT_NEAR(glm::distance(other->transform().position(), glm::vec3(0, 3, 0)), 0, 1e-3);
}

TEST(PowerUp, BobsAroundItsStartHeightAndScalesWithTheCameraDistanceWithinItsRange) {
  PropsWorld w;
  gb::GameObject* cam = w.engine.CreateGameObject("camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<gb::Camera>();
  gb::GameObject* pickup = w.engine.CreateGameObject("pickup");
  pickup->transform().SetPosition({0, 1, 4});
  auto* power = pickup->AddComponent<PowerUp>();
  power->frequency = 2;
  power->amplitude = 0.5f;
  power->amplitudeOffsetToZ = 0.25f;
  power->AutoScale = true;
  w.Seconds(0.4f);
  // The engine's own clock is read back, as the bob follows that time and a height worked out from
  // a nominal 0.4 s could miss the narrow tolerance.
  const float t = static_cast<float>(w.engine.time().time);
  // The z position shifts the phase by 4 * 0.25 = 1. At a time of 0.4 s the height is 1 + sin(2 *
  // 1.4) * 0.5, about 1.17.
  EXPECT_NEAR(pickup->transform().position().y, 1 + std::sin(2 * (t + 4 * 0.25f)) * 0.5f, 1e-4);
  // Distances from 1 to 10 map linearly onto scales from 1.5 to 5. At a height of 1.17 the
  // distance is about 4.17, which gives 1.5 + 3.5 * 3.17 / 9, about 2.73.
  EXPECT_NEAR(pickup->transform().localScale().x, 1.5f + 3.5f * (std::hypot(4.0f, pickup->transform().position().y) - 1) / 9,
              0.05);
  // More than 40 units away, far beyond the distance of 10 at which the scale reaches its top.
  cam->transform().SetPosition({0, 0, -40});
  w.Frames(1);
  EXPECT_FLOAT_EQ(pickup->transform().localScale().x, 5) << "clamped at MaxScale";
}

}  // namespace
}  // namespace gluebound
