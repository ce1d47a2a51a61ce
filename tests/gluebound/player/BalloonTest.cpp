/*
 * Checks how tapes change a balloon's lift, when a launched balloon is removed, and how the gun
 * grows, throws and gives up its balloons. BalloonWorld extends the tape world with the asset
 * root, a main camera and helpers that run frames of 1/60 s. Tests make a bare balloon or a gun
 * that spawns the shipped template, let time pass, then look at bodies, colliders, tweens and
 * references. Destroying an object takes effect fully with the next frame, so tests run one before
 * they expect a reference to be empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gluebound/player/Balloon.h"
#include "gluebound/player/BalloonGunExtension.h"
#include "gluebound/player/Inflatable.h"
#include "gluebound/tape/TapeWorld.h"
#include "platform/core/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

constexpr float kFrame = 1.0f / 60;

struct BalloonWorld : test::TapeWorld {
  gb::LogCapture log;
  gb::GameObject* cam = nullptr;

  BalloonWorld() {
    // The gun's balloon template is given as a relative path, so the root must be set before a gun
    // spawns anything.
    engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
    cam = engine.CreateGameObject("camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<gb::Camera>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Rounds because a quotient such as 0.1 / (1/60) can land just below 6, where a plain cast would
  // lose a frame. 5.2 s gives 312 frames.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  /// A free balloon: a light dynamic body without gravity.
  Balloon* FreeBalloon(const glm::vec3& at) {
    gb::GameObject* o = Box("balloon", at, {0.5f, 0.5f, 0.5f}, /*kinematic=*/false);
    auto* body = o->GetComponent<gb::Rigidbody>();
    body->SetUseGravity(false);
    return o->AddComponent<Balloon>();
  }
  /// A gun with the shipped balloon, its container above the gun's root.
  BalloonGunExtension* Gun() {
    gb::GameObject* gun = engine.CreateGameObject("gun");
    gb::GameObject* container = engine.CreateGameObject("container");
    container->transform().SetParent(&gun->transform(), false);
    container->transform().SetLocalPosition({0, 0.2f, 0});
    // The fields are filled before AddComponent because the gun is already active and the
    // component could wake without its template. The gun then owns it, so the returned pointer
    // lives as long as the gun.
    auto* extension = new BalloonGunExtension();
    extension->Balloon = "templates/guns/Balloon.json";
    extension->BalloonContainer = container;
    extension->DelayBetweenSpawns = 0.5f;
    gun->AddComponent(std::unique_ptr<gb::Component>(extension));
    return extension;
  }
};

TEST(Balloon, FloatsWithTheWeakForceUntilATapeMakesASpringFromIt) {
  BalloonWorld w;
  Balloon* attachedOnly = w.FreeBalloon({0, 0, 5});
  Balloon* connected = w.FreeBalloon({5, 0, 5});
  attachedOnly->UpForce = connected->UpForce = 2;
  attachedOnly->ConnectedUpForce = connected->ConnectedUpForce = 50;
  Tape* tape = w.MakeTape({0, 0, 0});
  attachedOnly->OnTapeAttached({}, {}, tape);
  connected->OnTapeAttached({}, {}, tape);
  // Both balloons have a tape attached, but only this one is told of a connection, and that is
  // what switches it from UpForce to ConnectedUpForce.
  connected->OnTapeConnected(nullptr, tape);
  w.Frames(30);  // half a second at 1 kg: 1 and 25 units/s upward
  EXPECT_NEAR(attachedOnly->gameObject().GetComponent<gb::Rigidbody>()->velocity().y, 1, 0.05);
  EXPECT_NEAR(connected->gameObject().GetComponent<gb::Rigidbody>()->velocity().y, 25, 1);
  EXPECT_FALSE(attachedOnly->tapeConnected());

  // Disabling the balloon freezes its body where it is, so that forces no longer move it.
  connected->SetEnabled(false);
  EXPECT_TRUE(connected->gameObject().GetComponent<gb::Rigidbody>()->isKinematic());
}

TEST(Balloon, GoingTakesItsTapesAlong) {
  BalloonWorld w;
  Balloon* balloon = w.FreeBalloon({0, 0, 5});
  Tape* held = w.MakeTape({0, 0, 0});
  Tape* gone = w.MakeTape({1, 0, 0});
  balloon->OnTapeAttached({}, {}, held);
  balloon->OnTapeAttached({}, {}, held);
  balloon->OnTapeAttached({}, {}, gone);
  EXPECT_EQ(balloon->snappedTapes().size(), 2u) << "each tape once";
  // This tape goes before the balloon does, leaving the balloon with an entry whose object no
  // longer exists. Destroying the balloon must cope with that and still reach the other tape.
  w.engine.Destroy(&gone->gameObject());
  w.Frames(1);
  // A Ref turns false once its object is gone, where the raw pointer would dangle.
  const gb::Ref<Tape> heldRef = held;
  w.engine.Destroy(&balloon->gameObject());
  w.Frames(1);
  EXPECT_FALSE(heldRef) << "told that its body went";
}

TEST(Balloon, ALaunchedBalloonGoesAboveTheCeilingOrLongUnseen) {
  struct Case {
    const char* name;
    glm::vec3 at;
    float seconds;
    bool gone;
  };
  // The camera at the origin looks along +z.
  const std::vector<Case> cases = {
      {"in sight, below the ceiling", {0, 5, 10}, 6, false},
      {"more than 30 above the gun", {0, 31, 60}, 0.1f, true},
      {"behind the camera for 5 s", {0, 2, -10}, 5.2f, true},
      {"behind the camera for less", {0, 2, -10}, 4.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BalloonWorld w;
    gb::GameObject* gun = w.engine.CreateGameObject("gun");
    gb::GameObject* o = w.engine.CreateGameObject("balloon");
    o->transform().SetPosition(c.at);
    auto* balloon = o->AddComponent<Balloon>();
    gb::GameObject* view = w.engine.CreateGameObject("view");
    view->transform().SetParent(&o->transform(), false);
    view->AddComponent<gb::MeshFilter>()->SetShape("Sphere");
    balloon->Mesh = view->AddComponent<gb::MeshRenderer>();
    // Gives the balloon the height from which the ceiling is measured; this gun stands at 0, so 31
    // is above the limit of 30.
    balloon->SetGun(*gun);
    const gb::Ref<Balloon> ref = balloon;
    w.Seconds(c.seconds);
    EXPECT_EQ(!ref, c.gone);
  }
}

TEST(BalloonGunExtension, ThrowsHorizontallyAlongTheViewTiltedToEitherSide) {
  BalloonWorld w;
  int left = 0, right = 0;
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 d = BalloonGunExtension::ThrowDirection({0, -0.5f, 0.866f});
    ASSERT_FLOAT_EQ(d.y, 0);
    ASSERT_NEAR(glm::length(d), 1, 1e-5);
    // Normalising scales x and z alike, so their ratio times the original z of 0.866 brings back
    // the sideways part, which must lie between 0.1 and 0.25 on either side.
    const float tilt = d.x / d.z * 0.866f;  // the sideways share before normalising
    ASSERT_GE(std::abs(tilt), 0.1f - 1e-4f);
    ASSERT_LE(std::abs(tilt), 0.25f + 1e-4f);
    (tilt < 0 ? left : right) += 1;
  }
  // With even odds 100 of the 200 throws go to each side and the standard deviation is about 7, so
  // chance alone will hardly ever bring a side down to 60.
  EXPECT_GT(left, 60);
  EXPECT_GT(right, 60);
}

TEST(BalloonGunExtension, GrowsABalloonOnTheGunThenLaunchesIt) {
  BalloonWorld w;
  BalloonGunExtension* gun = w.Gun();
  // Just past the spawn delay of 0.5 s, so the first balloon is there but still growing.
  w.Seconds(0.6f);
  Inflatable* growing = gun->inflating();
  ASSERT_NE(growing, nullptr);
  EXPECT_EQ(growing->transform().parent(), &gun->BalloonContainer->transform());
  auto* body = growing->gameObject().GetComponent<gb::Rigidbody>();
  EXPECT_TRUE(body->isKinematic()) << "still while it grows";
  EXPECT_FALSE(growing->View->GetComponent<gb::SphereCollider>()->enabled());
  EXPECT_FALSE(w.ctx.audio.played().empty()) << "the inflate sound";

  const gb::Ref<Inflatable> launched = growing;
  // Brings the time to 1.6 s, while the balloon that began at about 0.5 s is launched at about 1.3
  // s.
  w.Seconds(1.0f);  // the 0.8 s inflate is over
  ASSERT_TRUE(launched);
  EXPECT_EQ(launched->transform().parent(), nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_GT(glm::length(body->velocity()), 1) << "thrown";
  w.Seconds(0.6f);
  EXPECT_TRUE(launched->View->GetComponent<gb::SphereCollider>()->enabled()) << "after the scale-back";
  EXPECT_NEAR(launched->View->transform().localScale().x, launched->defaultScale().x, 1e-4);
}

TEST(BalloonGunExtension, AGunSwappedMidInflateTakesItsBalloonAndTweensAlong) {
  BalloonWorld w;
  BalloonGunExtension* gun = w.Gun();
  w.Seconds(0.7f);
  const gb::Ref<Inflatable> growing = gun->inflating();
  ASSERT_TRUE(growing);
  gb::GameObject* view = growing->View.Get();
  gb::TweenManager& tweens = gb::TweenManager::Of(w.engine);
  ASSERT_EQ(tweens.CountOf(*view), 1);
  w.engine.Destroy(&gun->gameObject());
  // Checked before another frame runs: the tween has to end with the Destroy call itself, so that
  // it can't go on scaling a view that is being removed.
  EXPECT_EQ(tweens.CountOf(*view), 0) << "killed with the gun";
  w.Frames(1);
  EXPECT_FALSE(growing);
  // Six times the spawn delay, long enough for a spawner that outlived its gun to show itself.
  w.Seconds(3);
  EXPECT_TRUE(w.engine.FindObjectsOfType<Inflatable>().empty()) << "and no more balloons";
  EXPECT_EQ(w.log.Count(gb::LogLevel::Error), 0);
}

}  // namespace
}  // namespace gluebound
