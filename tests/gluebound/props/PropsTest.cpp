/*
 * Checks the level's small props one by one: crates and grinders, collision effects, ropes,
 * swinging and turning parts, alarm lights, pick-ups and parts that follow or depend on an enemy.
 * Each test builds a fresh world, sets a prop's fields, steps time by 0.02 s and compares the
 * outcome with a value worked out from speed, duration or delay. Many run a table of cases, in
 * which the later rows hold odd input such as zero durations or missing parts. Effects are counted
 * by object name, and warnings through the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gluebound/props/AlarmLight.h"
#include "gluebound/props/CollectibleGun.h"
#include "gluebound/props/CollisionFeedback.h"
#include "gluebound/props/Destroyable.h"
#include "gluebound/props/DestroyOnCollision.h"
#include "gluebound/props/DisablePlatform.h"
#include "gluebound/props/FakeChild.h"
#include "gluebound/props/MoveLeftRight.h"
#include "gluebound/props/DragTo.h"
#include "gluebound/props/Electrocuted.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/props/Rope.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "gluebound/ui/UnlockView.h"
#include "gluebound/props/RotateEnemy.h"
#include "gluebound/props/RotateLeftRight.h"
#include "gluebound/tape/TapeWorld.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "support/TempAssetRoot.h"
#include "../shop/ShopRig.h"

namespace gluebound {
namespace {

using test::TapeWorld;

int CountNamed(const gb::Engine& engine, const std::string& name) {
  int n = 0;
  // An object may still be listed after it was marked as destroyed; those are left out.
  for (gb::GameObject* o : engine.AllObjects()) n += o->name() == name && !o->destroyed() ? 1 : 0;
  return n;
}

/// A world with effect templates named after what they show.
struct PropWorld : TapeWorld {
  gb::test::TempAssetRoot files;
  PropWorld() {
    // The file and the object inside it share one name, so the number of objects called "Hit" is
    // the number of hit effects made.
    for (const char* fx : {"Hit", "Broken", "Spark"})
      files.Write(std::string("templates/") + fx + ".json",
                  std::string(R"({"objects": [{"id": "fx", "name": ")") + fx + R"("}]})");
    engine.scenes().SetAssetRoot(files.path());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 50);
  }
};

TEST(DestroyableTest, HitsTakeHealthAndShowEveryTenDamageUnlessInvulnerableOrSwitchedOff) {
  struct Case {
    const char* what;
    bool enabled, invulnerable;
    // The number of the hit that breaks the crate, counted from one.
    int brokenAtHit;  // of 30 damage each; 0: never
    int shownHits;    // after five hits
  };
  // 30 damage at a time overruns the 10 between shown hits at every hit.
  const Case cases[] = {{"plain", true, false, 4, 4}, {"invulnerable", true, true, 0, 5}, {"switched off", false, false, 0, 0}};
  // The plain crate stands after three hits, 90 damage, and breaks at the fourth, 120; the fifth
  // finds it broken and shows nothing. The invulnerable one shows all five hits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PropWorld w;
    auto* crate = w.Box("crate", {0, 0, 0}, {1, 1, 1})->AddComponent<Destroyable>();
    crate->HitFX = "templates/Hit.json";
    crate->DestroyFX = "templates/Broken.json";
    crate->IsEnabled = c.enabled;
    crate->Invulnerable = c.invulnerable;
    w.Frames(1);
    int brokenAt = 0;
    // Only the first hit that reports a break is kept, so a crate breaking twice would not hide
    // the right number.
    for (int hit = 1; hit <= 5; ++hit)
      if (crate->Hit(30) && !brokenAt) brokenAt = hit;
    EXPECT_EQ(brokenAt, c.brokenAtHit);
    EXPECT_EQ(CountNamed(w.engine, "Hit"), c.shownHits);
    // The broken crate leaves the world in the next frame, so the search for it waits until then.
    w.Frames(1);
    EXPECT_EQ(w.engine.Find("crate") == nullptr, c.brokenAtHit > 0);
    EXPECT_EQ(CountNamed(w.engine, "Broken"), c.brokenAtHit > 0 ? 1 : 0);
  }
}

TEST(DestroyableTest, AGrinderBreaksACrateInAboutASecondShowingAHitAboutEveryTenthAndDropsTheDead) {
  PropWorld w;
  // The grinder's top is at height 0, exactly where the crates' undersides are, so they touch from
  // the start.
  w.Box("grinder", {0, -0.5f, 0}, {4, 1, 4})->AddComponent<DestroyOnCollision>();
  auto* grinder = w.engine.Find("grinder")->GetComponent<DestroyOnCollision>();
  auto* crate = w.Box("crate", {0, 0.5f, 0}, {1, 1, 1}, /*kinematic=*/false)->AddComponent<Destroyable>();
  crate->HitFX = "templates/Hit.json";
  auto* other = w.Box("other", {1.5f, 0.5f, 0}, {1, 1, 1}, false)->AddComponent<Destroyable>();
  // This one survives the grinding and is left as the one lasting contact once the crate is gone.
  other->Invulnerable = true;
  int frames = 0;
  // The limit of 200 frames, 4 s, ends the loop if the crate never breaks.
  while (w.engine.Find("crate") && frames < 200) {
    w.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02, 1.0, 0.15) << "100 health at 100 a second";
  EXPECT_GE(CountNamed(w.engine, "Hit"), 7);
  EXPECT_LE(CountNamed(w.engine, "Hit"), 10);
  w.Frames(200);
  // One and not two: the broken crate must have been dropped from the grinder's list.
  ASSERT_EQ(grinder->touching(), 1u) << "a crate resting on the grinder is ground for as long as it lies there";
  w.engine.Destroy(&other->gameObject());  // gone by other means while touching
  w.Frames(2);
  // The crate was destroyed in place instead of moving off, and its entry has to go all the same,
  // or the grinder would keep hold of a dead object.
  EXPECT_EQ(grinder->touching(), 0u);
}

TEST(CollisionFeedbackTest, ALimitOfThreeGivesThreeFeedbacksAtLeastTheDelayApart) {
  PropWorld w;
  gb::GameObject* wall = w.Box("wall", {0, 0, 0}, {2, 2, 0.5f});
  auto* feedback = wall->AddComponent<CollisionFeedback>();
  feedback->effects = {"templates/Spark.json"};
  feedback->Limit = 3;
  feedback->Delay = 1;
  feedback->Scale = 2;
  gb::Rigidbody* arm = w.Box("arm", {0, 0, -1}, {0.2f, 0.2f, 0.2f})->GetComponent<gb::Rigidbody>();
  w.Frames(1);
  std::vector<int> at;
  // 300 frames are 6 s, time enough for six feedbacks at the delay of one second, so stopping at
  // three is due to the limit.
  for (int frame = 0; frame < 300; ++frame) {
    feedback->OnTapeConnected(arm, nullptr);
    // The effects stay in the world, so a rise in their number marks the frame in which a new one
    // was made.
    if (CountNamed(w.engine, "Spark") > static_cast<int>(at.size())) at.push_back(frame);
    w.Frames(1);
  }
  ASSERT_EQ(at.size(), 3u);
  // One second of delay is 50 frames of 0.02 s.
  EXPECT_GE(at[1] - at[0], 50);
  EXPECT_GE(at[2] - at[1], 50);
  gb::GameObject* spark = w.engine.Find("Spark");
  EXPECT_EQ(spark->transform().parent(), &wall->transform());
  // The arm is centred at z = -1 and is 0.2 thick, which puts its near face at -0.9.
  EXPECT_NEAR(spark->transform().position().z, -0.9f, 1e-3f) << "at the arm's point nearest the wall";
  EXPECT_EQ(wall->transform().localScale(), glm::vec3(1)) << "the shake ends at the start scale";
}

TEST(RopeTest, ARopeHangsInSegmentsAndDegenerateOnesDrawNothingNeverNaN) {
  struct Case {
    const char* what;
    float length, offset, gravity;
    bool end;            // held at the far end
    bool endOnTheStart;  // ... at the rope's own position
    std::size_t points;
  };
  // A length of 1 at offset 0.1 is 10 segments and so 11 points when held; a free rope has one
  // more. At 0.001 that gives 1002 points. At 0.0005 there would be 2000 segments, which is over
  // the limit, and no points are made. The last row is one segment with two points.
  const Case cases[] = {{"hanging free", 1, 0.1f, 9.8f, false, false, 12},
                        {"held at the end", 1, 0.1f, 9.8f, true, false, 11},
                        {"a thousand segments", 1, 0.001f, 9.8f, false, false, 1002},
                        {"over a thousand", 1, 0.0005f, 9.8f, false, false, 0},
                        {"offset zero", 1, 0, 9.8f, false, false, 0},
                        {"offset negative", 1, -0.1f, 9.8f, false, false, 0},
                        {"both ends on one point, no gravity", 0.1f, 0.1f, 0, true, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeWorld w;
    gb::GameObject* hook = w.engine.CreateGameObject("hook");
    hook->transform().SetPosition({0, 3, 0});
    auto* rope = hook->AddComponent<Rope>();
    rope->Length = c.length;
    rope->Offset = c.offset;
    rope->Gravity = c.gravity;
    if (c.end) {
      gb::GameObject* end = w.engine.CreateGameObject("end");
      // About 0.7 from the hook, less than the rope's length of 1, so the held rope has slack.
      end->transform().SetPosition(c.endOnTheStart ? glm::vec3(0, 3, 0) : glm::vec3(0.5f, 2.5f, 0));
      rope->RopeEnd = end;
    }
    w.Steps(30);
    const std::vector<glm::vec3>& p = rope->points();
    ASSERT_EQ(p.size(), c.points);
    // In the last row both points coincide and no gravity pulls them apart, so a direction taken
    // between them would be a division by zero.
    for (const glm::vec3& v : p) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // The shape is checked for free ropes only. Empty lists must leave here too, since they have
    // no first or last point to read.
    if (p.empty() || c.end) continue;
    EXPECT_EQ(p.front(), glm::vec3(0, 3, 0));
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_NEAR(glm::length(p[i] - p[i - 1]), c.offset, 1e-4f);
    // For the first row 3 - 0.1 * 11 = 1.9.
    EXPECT_NEAR(p.back().y, 3 - c.offset * static_cast<float>(p.size() - 1), 1e-3f) << "hangs straight down";
  }
}

TEST(RotateLeftRightTest, SwingsItsBodyBackAndForthAndADurationNotAboveZeroStaysPut) {
  for (float duration : {1.0f, 0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    TapeWorld w;
    gb::GameObject* gate = w.Box("gate", {0, 0, 0}, {1, 1, 0.2f});
    auto* swing = gate->AddComponent<RotateLeftRight>();
    swing->duration = duration;
    swing->rotation = {0, 90, 0};
    // With linear easing the angle grows evenly, which makes the halfway value half of 90.
    swing->easing = gb::Ease::Linear;
    auto yaw = [&] { return gb::QuatToEuler(gate->transform().rotation()).y; };
    w.Steps(26);  // half a second
    if (duration <= 0) {
      EXPECT_NEAR(yaw(), 0, 1e-3f);
      // The swing must not even start a tween, as a duration of zero or less gives no speed to run
      // it at.
      EXPECT_EQ(gb::TweenManager::Of(w.engine).CountOf(*swing), 0);
      continue;
    }
    EXPECT_NEAR(yaw(), 45, 4);
    // One more second brings the total to about 1.5 s: 90 degrees were reached at 1 s and half of
    // the way back is done. The tolerance of 4 degrees is about two steps of 1.8.
    w.Steps(50);  // there and on the way back
    EXPECT_NEAR(yaw(), 45, 4);
  }
}

TEST(RotateEnemyTest, StopsAtTheFirstDeathAmongItsEnemies) {
  TapeWorld w;
  test::RecordingEnemy* first = w.MakeEnemy("first", {0, 0, 5});
  test::RecordingEnemy* second = w.MakeEnemy("second", {2, 0, 5});
  auto* table = w.engine.CreateGameObject("table")->AddComponent<RotateEnemy>();
  table->speed = {0, 50, 0};
  // The empty place must neither stop the table nor break the search for a dead enemy.
  table->enemies = {first, nullptr, second};
  w.Steps(50);
  const float turned = gb::QuatToEuler(table->transform().rotation()).y;
  // 50 steps of 0.02 s are one second at 50 degrees a second.
  EXPECT_NEAR(turned, 50, 2);
  // The last enemy in the list dies while the first lives, so one death anywhere in the list has
  // to be enough.
  second->Kill({0, 0, 1});
  w.Steps(50);
  // The table turns one degree a step, so the tolerance allows the step in which the death is
  // noticed. Turning on would bring it to about 100.
  EXPECT_NEAR(gb::QuatToEuler(table->transform().rotation()).y, turned, 1.5f);
}

TEST(AlarmLightTest, OnTheLampsTakeTurnsEveryFlashOffBothAreClear) {
  TapeWorld w;
  gb::GameObject* light = w.engine.CreateGameObject("light");
  auto* alarm = light->AddComponent<AlarmLight>();
  alarm->red = w.engine.CreateGameObject("red")->AddComponent<gb::MeshRenderer>();
  alarm->blue = w.engine.CreateGameObject("blue")->AddComponent<gb::MeshRenderer>();
  alarm->frequency = 0.2f;
  alarm->faded = 0.3f;
  // Red comes first and blue second in the pairs compared below.
  auto alphas = [&] { return glm::vec2(alarm->red->material()->color().a, alarm->blue->material()->color().a); };
  w.Steps(1);
  EXPECT_EQ(alphas(), glm::vec2(0, 0));
  alarm->On();
  EXPECT_EQ(alphas(), glm::vec2(1, 0.3f));
  // 11 steps are 0.22 s, just over one flash of 0.2 s. The next 11 reach 0.44 s, just over two, so
  // each check falls shortly after a change.
  w.Steps(11);
  EXPECT_EQ(alphas(), glm::vec2(0.3f, 1));
  w.Steps(11);
  EXPECT_EQ(alphas(), glm::vec2(1, 0.3f));
  alarm->Off();
  // Longer than one flash, so a change still pending after Off would show up as a lit lamp.
  w.Steps(15);
  EXPECT_EQ(alphas(), glm::vec2(0, 0));
}

TEST(DragToTest, KeepsItsObjectOnTheLineItHadToTheTargetAndAZeroDirectionIsZero) {
  TapeWorld w;
  gb::GameObject* target = w.engine.CreateGameObject("target");
  gb::GameObject* cart = w.engine.CreateGameObject("cart");
  cart->transform().SetPosition({0, 0, -4});
  auto* drag = cart->AddComponent<DragTo>();
  drag->target = target;
  w.Steps(2);
  EXPECT_EQ(cart->transform().position(), glm::vec3(0, 0, -4)) << "free until its direction is set";
  // Fixes the line at this moment: from z = -4 to the target at the origin, which is direction (0,
  // 0, 1).
  drag->SetDirection();
  target->transform().SetPosition({3, 0, 0});
  w.Steps(1);
  // The cart at (0, 0, -4) is 5 away from the moved target at (3, 0, 0). It keeps that distance
  // but on the old direction, and so lands at z = -5 behind the target.
  EXPECT_LT(glm::length(cart->transform().position() - glm::vec3(3, 0, -5)), 1e-4f) << "as far, on the old line";

  cart->transform().SetPosition({3, 0, 0});  // on the target
  drag->SetDirection();
  // Two equal positions have no direction between them; normalizing their difference would give
  // NaN and carry it into the cart's position.
  EXPECT_EQ(drag->direction(), glm::vec3(0));
  target->transform().SetPosition({5, 1, 0});
  w.Steps(1);
  const glm::vec3 p = cart->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // With a zero direction the distance has no effect, so the cart sits right on the target.
  EXPECT_EQ(p, glm::vec3(5, 1, 0));
}

TEST(CollectibleGunTest, CollectingUnlocksTheItemAndShowsItsScreenOnceOrSkipsWhatIsMissingWithOneLine) {
  struct Case {
    const char* what;
    bool item, shop, screen;
    bool unlocked, shown;
    int warnings;
  };
  const Case cases[] = {{"all there", true, true, true, true, true, 0},
                        {"no item", false, true, true, false, false, 1},
                        {"no gun the shop knows", true, false, true, false, false, 1},
                        {"no screen", true, true, false, false, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ShopRig rig;
    rig.WithDefaults();
    ItemModel& gunItem = rig.Add("G1", ItemType::Gun);
    // Without Start there is no running shop that could unlock the gun, though the item itself
    // exists.
    if (c.shop) rig.Start();
    // Capturing begins after the rig is set up, so that only the lines from collecting are
    // counted.
    gb::LogCapture log;
    GunUnlockView* screen = c.screen ? rig.ctx.engine.CreateGameObject("screen")->AddComponent<GunUnlockView>() : nullptr;
    gb::GameObject* pickup = rig.ctx.engine.CreateGameObject("pickup");
    auto* gun = pickup->AddComponent<CollectibleGun>();
    gun->item = c.item ? &gunItem : nullptr;
    // The pick-up is its own root, so collecting is expected to remove it whole.
    gun->rootObject = pickup;
    rig.ctx.engine.Frame(1.0 / 60);
    gun->Collect();
    // Still in the same frame, before the pick-up is gone. The second call must add no warning, or
    // the rows with one would count two.
    gun->Collect();  // a second trigger of the same pick-up
    rig.ctx.engine.Frame(1.0 / 60);
    // The pick-up disappears in every row, also where nothing could be unlocked or shown.
    EXPECT_EQ(rig.ctx.engine.Find("pickup"), nullptr);
    EXPECT_EQ(gunItem.IsUnlocked(), c.unlocked);
    if (screen) {
      EXPECT_EQ(screen->IsViewActive(), c.shown);
      EXPECT_EQ(screen->unlock, c.shown ? &gunItem : nullptr);
    }
    EXPECT_EQ(log.Count(gb::LogLevel::Warning), c.warnings);
  }
}

TEST(ElectrocutedTest, WithoutAnAdditiveLayerItSaysSoOnceAndDoesNothing) {
  TapeWorld w;
  gb::LogCapture log;
  test::RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 3});
  enemy->gameObject().AddComponent<Electrocuted>();
  // 30 steps without the layer, and still a single line: the lack is noticed once and not on each
  // step.
  w.Steps(30);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
}

TEST(FakeChildTest, FollowsItsParentsMovesAndTurnsAsAChildWouldAndLetsGoWhenItIsGone) {
  TapeWorld w;
  gb::GameObject* parent = w.engine.CreateGameObject("parent");
  // The parent is already turned when the rider is attached, so the offset has to be stored in the
  // parent's axes; a plain difference of positions would fail after the next turn.
  parent->transform().SetPositionAndRotation({1, 0, 0}, gb::EulerToQuat({0, 90, 0}));
  gb::GameObject* rider = w.engine.CreateGameObject("rider");
  rider->transform().SetPositionAndRotation({1, 1, 2}, gb::EulerToQuat({0, 90, 0}));
  auto* follow = rider->AddComponent<FakeChild>();
  follow->SetParent(parent);
  // The same pose as a real child would keep.
  gb::GameObject* child = w.engine.CreateGameObject("child");
  child->transform().SetParent(&parent->transform(), false);
  // The real child gets the offset and axes the follower recorded, which makes it the measure for
  // the rider's pose.
  child->transform().SetLocalPosition(follow->pos);
  child->transform().SetLocalRotation(gb::LookRotation(follow->fw, follow->up));

  // Moves and turns about three axes at once, so that an error in any one of them shows.
  parent->transform().SetPositionAndRotation({-3, 2, 5}, gb::EulerToQuat({20, -40, 10}));
  w.Steps(1);
  EXPECT_LT(glm::length(rider->transform().position() - child->transform().position()), 1e-4f);
  // A quaternion and its negative are the same rotation, so the sign is dropped; a product near 1
  // means equal turns.
  EXPECT_GT(std::abs(glm::dot(rider->transform().rotation(), child->transform().rotation())), 0.99999f);
  EXPECT_TRUE(follow->HasParent());
  w.engine.Destroy(parent);
  // The loss is seen when the follower next runs, hence the step after the parent is destroyed.
  w.Steps(1);
  EXPECT_TRUE(follow->ParentLost());
}

TEST(DisablePlatformTest, WhenItsEnemyDiesThePlatformsMoverAndThenItselfGo) {
  TapeWorld w;
  test::RecordingEnemy* driver = w.MakeEnemy("driver", {0, 0, 5});
  gb::GameObject* platform = w.Box("platform", {0, 0, 0}, {2, 0.2f, 2});
  platform->AddComponent<MoveLeftRight>()->end = {3, 0, 0};
  platform->AddComponent<DisablePlatform>()->enemy = driver;
  w.Steps(10);
  ASSERT_TRUE(platform->GetComponent<MoveLeftRight>());
  driver->Kill({0, 0, 1});
  // Gives the removal of both components time to take effect.
  w.Steps(2);
  EXPECT_EQ(platform->GetComponent<MoveLeftRight>(), nullptr);
  EXPECT_EQ(platform->GetComponent<DisablePlatform>(), nullptr);
  // Only the components go; the platform itself stays to be stood on.
  EXPECT_NE(w.engine.Find("platform"), nullptr);
}

TEST(ElectrocutedTest, WithElectricTapesTheAdditiveLayerIsFullWhileTheEnemyIsBoundOnly) {
  struct Case {
    const char* what;
    bool electric, bound;
    // The graph below starts the layer at 0.5, so 1 and 0 show that the component set the weight,
    // and 0.5 that it left it alone.
    float weight;
  };
  const Case cases[] = {{"electric, bound", true, true, 1},
                        {"electric, free", true, false, 0},
                        {"plain tapes, bound", false, true, 0.5f}};  // left at the graph's weight
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeWorld w;
    LevelController* level = w.engine.CreateGameObject("level")->AddComponent<LevelController>();
    test::RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 3});
    std::string error;
    auto graph = gb::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"bones": ["Root"], "root": "Root", "layers": [
          {"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "still"}]},
          {"name": "Additive", "blending": "additive", "weight": 0.5, "states": [{"name": "Shock", "clip": "still"}]}]})"),
        [](const std::string&, std::string& e) {
          // A clip of one second without tracks is enough, since only layer weights are read.
          return std::shared_ptr<const gb::AnimationClip>(
              gb::AnimationClip::FromJson(nlohmann::json{{"length", 1.0}, {"tracks", nlohmann::json::array()}}, e));
        },
        error);
    ASSERT_TRUE(graph) << error;
    auto* animator = enemy->gameObject().AddComponent<gb::Animator>();
    animator->SetController(graph);
    enemy->gameObject().AddComponent<Electrocuted>();
    // The component gets a step of its own before the tape is announced.
    w.Steps(1);
    Tape* tape = w.MakeTape({0, 0, 0});
    tape->IsElectric = c.electric;
    // The tape was made directly and not thrown, so the level's event is raised by hand, after
    // IsElectric is set, because listeners may read it at once.
    level->OnTapeCreated.Raise(tape);
    if (c.bound) enemy->Bound({0, 0, 1});
    w.Steps(2);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(animator->GetLayerIndex("Additive")), c.weight);
  }
}

}  // namespace
}  // namespace gluebound
