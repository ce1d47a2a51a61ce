/*
 * Checks the small feedback effects, such as shakes, blinks, tints, billboards, camera switching
 * and fades, by building a bare engine, attaching the effect and stepping time by hand. Frames
 * have a fixed length of 1/60 s, so durations turn into frame counts and the expected values can
 * be worked out beforehand. Some effects act as soon as they are enabled and are checked before a
 * frame runs; others read their fields on the first frame, so those may be set after the component
 * is added. The first test covers the reflected field lists, on which loading by name depends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gluebound/effects/CameraFacingBillboard.h"
#include "gluebound/effects/FadeInFx.h"
#include "gluebound/effects/HandAnimation.h"
#include "gluebound/effects/LocalMoveFx.h"
#include "gluebound/effects/MaterialBlink.h"
#include "gluebound/effects/MaterialColor.h"
#include "gluebound/effects/ShakerShaker.h"
#include "gluebound/effects/SpareCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {
namespace {

constexpr double kFrame = 1.0 / 60;

// Steps the engine `n` times; with the default step, 60 frames make one second.
void Frames(gb::Engine& engine, int n, double dt = kFrame) {
  for (int i = 0; i < n; ++i) engine.Frame(dt);
}

// Whole vectors are compared, so a field that is added, dropped, renamed or merely moved fails the
// test. Internal fields with a leading underscore are part of the list too.
TEST(FeedbackEffects, EachIsRegisteredWithItsFields) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {"ShakerShaker",
       {"maximumAngularShake", "frequency", "traumaExponent", "recoverySpeed", "_trauma", "_startRotation"}},
      {"WorldToUi", {"id", "uiElement", "forwardOffset", "duration", "autoDestroy", "ease", "_startScale", "_cam"}},
      {"FadeInFx", {"Duration", "Delay"}},
      {"HandAnimation", {"end", "moveDuration", "repeatDelay"}},
      {"MaterialBlink", {"State", "OnDuration", "OffDuration", "ColorProperty", "OnColor", "OffColor", "nextSwitch"}},
      {"MaterialColor", {"Color"}},
      {"CameraFacingBillboard", {"LockY", "_cam"}},
      {"TextReflect", {"Tag", "Object", "Property"}},
      {"SpareCamera", {"cam"}},
      {"LocalMoveFx", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const gb::TypeInfo* info = gb::TypeRegistry::Instance().Find(c.type);
    // The loop below dereferences `info`, so a missing type has to end the test here.
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const gb::FieldInfo& f : info->fields) names.push_back(f.name);
    EXPECT_EQ(names, c.fields);
    EXPECT_TRUE(info->createComponent);
  }
}

TEST(ShakerShaker, TraumaStaysWithinOneAndDecaysToRestInASecond) {
  gb::Engine engine;
  gb::GameObject* rig = engine.CreateGameObject("rig");
  const glm::quat start = gb::EulerToQuat({10, 20, 0});
  rig->transform().SetLocalRotation(start);
  auto* shaker = rig->AddComponent<ShakerShaker>();
  Frames(engine, 1);
  EXPECT_EQ(rig->transform().localRotation(), start);  // no trauma, no shake

  // Two stresses of 2 add up to far more than the limit; trauma must stop at exactly 1, or the
  // decay below would take longer than its 60 frames.
  shaker->InduceStress(2);
  shaker->InduceStress(2);
  EXPECT_EQ(shaker->trauma(), 1.0f);
  float largest = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    engine.Frame(kFrame);
    largest = std::max(largest, gb::AngleBetween(rig->transform().localRotation(), start));
  }
  EXPECT_GT(largest, 1.0f);   // it did shake
  // Three turns of 15 degrees about perpendicular axes combine to roughly 15 x sqrt(3) = 25.98
  // degrees, hence 26.
  EXPECT_LT(largest, 26.0f);  // within the three 15 degree limits combined
  // Sixty subtractions of a rounded 1/60 may leave a tiny remainder, so this check has a
  // tolerance. Two more frames use up the remainder, and trauma must then be exactly 0.
  EXPECT_NEAR(shaker->trauma(), 0.0f, 1e-5f);
  Frames(engine, 2);
  EXPECT_EQ(shaker->trauma(), 0.0f);
  EXPECT_LT(gb::AngleBetween(rig->transform().localRotation(), start), 1e-3f);  // back at rest
}

// Each axis follows a noise of its own: three turns in step would read as one wobble.
TEST(ShakerShaker, EachAxisShakesWithItsOwnNoise) {
  gb::Engine engine;
  gb::GameObject* rig = engine.CreateGameObject("rig");
  auto* shaker = rig->AddComponent<ShakerShaker>();
  shaker->maximumAngularShake = {4, 4, 4};  // small turns: the Euler angles read back apart
  // Without recovery the trauma stays at 1, so the strength of the shake is the same over all 120
  // frames and only the noise varies.
  shaker->recoverySpeed = 0;
  shaker->InduceStress(1);
  std::vector<glm::vec3> turns;
  for (int frame = 0; frame < 120; ++frame) {
    engine.Frame(kFrame);
    glm::vec3 e = gb::QuatToEuler(rig->transform().localRotation());
    for (int k = 0; k < 3; ++k)
      if (e[k] > 180) e[k] -= 360;
    turns.push_back(e);
  }
  // The correlation of two axes over the two seconds.
  auto correlation = [&](int a, int b) {
    // The usual correlation coefficient: the covariance divided by the root of the product of both
    // variances. It is 1 for axes in step, -1 for mirrored ones and near 0 for unrelated ones.
    double ma = 0, mb = 0;
    for (const glm::vec3& t : turns) ma += t[a], mb += t[b];
    ma /= turns.size(), mb /= turns.size();
    double ab = 0, aa = 0, bb = 0;
    for (const glm::vec3& t : turns) {
      ab += (t[a] - ma) * (t[b] - mb);
      aa += (t[a] - ma) * (t[a] - ma);
      bb += (t[b] - mb) * (t[b] - mb);
    }
    // An axis that does not move has no variance. Returning 1 avoids dividing by zero and makes
    // the check below fail for it.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1.0;
  };
  for (int k = 0; k < 3; ++k) {
    float largest = 0;
    for (const glm::vec3& t : turns) largest = std::max(largest, std::abs(t[k]));
    EXPECT_GT(largest, 0.5f) << "axis " << k << " shakes";
    EXPECT_LE(largest, 4.01f) << "axis " << k << " within its limit";
  }
  // The absolute value also rejects axes that mirror one another. The limit is loose because two
  // independent noises can look somewhat alike over only two seconds.
  EXPECT_LT(std::abs(correlation(0, 1)), 0.8);
  EXPECT_LT(std::abs(correlation(0, 2)), 0.8);
  EXPECT_LT(std::abs(correlation(1, 2)), 0.8);
}

// The durations are crossed: `OnColor` shows for `OffDuration`, 0.8 s or 48 frames, and `OffColor`
// for `OnDuration`, 0.2 s or 12 frames. Swapping them to match their names would change the look
// of the blink.
TEST(MaterialBlink, OnColourHoldsForTheOffDurationAndOffForTheOnDuration) {
  // Started at the beginning of play, and on an enemy made ten seconds into the level: the
  // latecomer blinks at the same pace rather than switching every frame to catch up.
  for (double startAt : {0.0, 10.0}) {
    SCOPED_TRACE(startAt);
    gb::Engine engine;
    // Rounding matters: 10 divided by an inexact 1/60 may fall just below 600, and plain
    // truncation would lose a frame.
    Frames(engine, static_cast<int>(std::lround(startAt / kFrame)));
    gb::GameObject* enemy = engine.CreateGameObject("enemy");
    auto* renderer = enemy->AddComponent<gb::SkinnedMeshRenderer>();
    auto shared = std::make_shared<gb::Material>();
    renderer->sharedMaterial = shared;
    auto* blink = enemy->AddComponent<MaterialBlink>();
    blink->OnDuration = 0.2f;
    blink->OffDuration = 0.8f;
    blink->OnColor = {1, 0, 0, 1};
    blink->OffColor = {0, 0, 1, 1};
    blink->State = true;

    // Lengths of the runs of one colour, in frames.
    std::vector<std::pair<bool, int>> runs;
    for (int frame = 0; frame < 60 * 4; ++frame) {
      engine.Frame(kFrame);
      ASSERT_NE(blink->material(), nullptr);
      // Red is 1 in `OnColor` and 0 in `OffColor`, so that channel alone tells the two apart.
      const bool on = blink->material()->GetColor("_Color").r == 1.0f;
      // A change of colour opens a new run; otherwise the current run grows by one frame.
      if (runs.empty() || runs.back().first != on) runs.push_back({on, 0});
      ++runs.back().second;
    }
    EXPECT_EQ(shared->GetColor("_Color"), gb::Color(1, 1, 1, 1));  // the shared material is left alone
    // Four seconds at a period of one second give about eight runs. Demanding six makes sure the
    // loop below has whole runs to measure.
    ASSERT_GE(runs.size(), 6u);
    EXPECT_TRUE(runs.front().first);  // the first switch is at once
    // The first and last runs are left out, because the window of observation may cut them short.
    // One frame of tolerance covers a switch that falls on a frame boundary.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(runs[i].second, runs[i].first ? 48 : 12, 1);
    }
  }
}

TEST(MaterialColor, TintsItsOwnCopyOnly) {
  gb::Engine engine;
  gb::GameObject* prop = engine.CreateGameObject("prop");
  auto* renderer = prop->AddComponent<gb::MeshRenderer>();
  auto shared = std::make_shared<gb::Material>();
  renderer->sharedMaterials = {shared};
  prop->AddComponent<MaterialColor>()->Color = {0.2f, 0.4f, 0.6f, 1};
  Frames(engine, 1);
  // `material()` gives the renderer's own copy, which carries the tint, while other users of the
  // shared material keep its white.
  EXPECT_EQ(renderer->material()->GetColor("_Color"), gb::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(shared->GetColor("_Color"), gb::Color(1, 1, 1, 1));
}

// The "MainCamera" tag marks the camera for the effects that look for the main one; the object's
// name plays no part in these tests.
gb::Camera* MakeMainCamera(gb::Engine& engine, glm::vec3 euler = {0, 0, 0}) {
  gb::GameObject* object = engine.CreateGameObject("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetRotation(gb::EulerToQuat(euler));
  return object->AddComponent<gb::Camera>();
}

TEST(CameraFacingBillboard, LooksTheWayTheCameraLooks) {
  struct Case {
    bool lockY;
    glm::vec3 expectedForward;
  };
  // The camera looks down 30 degrees and 90 to the right; locked, the sprite only turns about y.
  const glm::vec3 look = gb::EulerToQuat({30, 90, 0}) * gb::kForward;
  // The look direction is about (0.87, -0.5, 0). Unlocked, the sprite copies it; locked, y is
  // dropped and the rest is brought back to length 1, giving (1, 0, 0).
  for (const Case& c : {Case{false, look}, Case{true, glm::normalize(glm::vec3(look.x, 0, look.z))}}) {
    SCOPED_TRACE(c.lockY);
    gb::Engine engine;
    MakeMainCamera(engine, {30, 90, 0});
    gb::GameObject* sprite = engine.CreateGameObject("sprite");
    // Placed away from the camera's axis, so a sprite that turned towards the camera's position
    // instead of copying its direction would fail.
    sprite->transform().SetPosition({5, 2, 7});
    sprite->AddComponent<CameraFacingBillboard>()->LockY = c.lockY;
    Frames(engine, 1);
    const glm::vec3 forward = sprite->transform().forward();
    EXPECT_NEAR(glm::distance(forward, c.expectedForward), 0.0f, 1e-4f);
  }
}

TEST(SpareCamera, IsOnExactlyWhileNoOtherMainCameraIs) {
  gb::Engine engine;
  gb::GameObject* spareObject = engine.CreateGameObject("spare");
  spareObject->SetTag("MainCamera");  // tagged like the real one: it must not switch itself off
  auto* spare = spareObject->AddComponent<gb::Camera>();
  spareObject->AddComponent<SpareCamera>();
  Frames(engine, 3);
  EXPECT_TRUE(spare->enabled());

  gb::Camera* main = MakeMainCamera(engine);
  Frames(engine, 1);
  EXPECT_FALSE(spare->enabled());
  // Further frames make sure the spare camera stays off and does not flip back on alternate
  // frames.
  Frames(engine, 2);
  EXPECT_FALSE(spare->enabled());

  engine.Destroy(&main->gameObject());
  Frames(engine, 2);
  EXPECT_TRUE(spare->enabled());
}

// The step is taken inside `AddComponent`, with no frame run, so the rotation and position have to
// be set first. Steps add up: x goes from 1 to 51, and enabling again takes it to 101.
TEST(LocalMoveFx, StepsFiftyUnitsAlongItsOwnForwardOnEveryEnable) {
  gb::Engine engine;
  gb::GameObject* panel = engine.CreateGameObject("panel");
  panel->transform().SetLocalRotation(gb::EulerToQuat({0, 90, 0}));  // forward is +x
  panel->transform().SetLocalPosition({1, 2, 3});
  auto* fx = panel->AddComponent<LocalMoveFx>();
  EXPECT_NEAR(glm::distance(panel->transform().localPosition(), glm::vec3(51, 2, 3)), 0.0f, 1e-4f);
  fx->SetEnabled(false);
  fx->SetEnabled(true);
  EXPECT_NEAR(glm::distance(panel->transform().localPosition(), glm::vec3(101, 2, 3)), 0.0f, 1e-4f);
}

TEST(FadeInFx, EveryImageAndTextBelowStartsClearAndFadesInAfterTheDelay) {
  gb::Engine engine;
  gb::GameObject* panel = engine.CreateGameObject("panel");
  panel->SetActive(false);
  auto* image = panel->AddComponent<gb::UiImage>();
  // The text sits on a child object, so it fades only if the effect also searches below its own
  // object.
  gb::GameObject* label = engine.CreateGameObject("label");
  label->transform().SetParent(&panel->transform());
  auto* text = label->AddComponent<gb::UiText>();
  // A fade-out still running on the image must not fight the fade-in.
  gb::TweenManager::Of(engine).To(*image, 1.0f, 0.0f, 10.0f, [image](float a) { image->color.a = a; });
  auto* fx = panel->AddComponent<FadeInFx>();
  fx->Duration = 0.5f;
  fx->Delay = 0.25f;

  panel->SetActive(true);
  // Both must be clear as soon as the panel is activated; waiting for the first frame would let
  // them flash at full strength.
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(text->color.a, 0.0f);
  Frames(engine, 15);  // 0.25 s: the delay is over
  EXPECT_LT(image->color.a, 0.1f);
  Frames(engine, 15);
  // 30 frames are 0.5 s, which is 0.25 s into a fade of 0.5 s. A straight fade would be at about
  // 0.5 here, so the check counts on a curve that runs ahead of it.
  EXPECT_GT(text->color.a, 0.5f);
  Frames(engine, 16);  // past 0.75 s
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_EQ(text->color.a, 1.0f);
}

TEST(HandAnimation, SlidesToTheEndFadesAndStartsAgainVisible) {
  gb::Engine engine;
  gb::GameObject* canvasObject = engine.CreateGameObject("canvas");
  canvasObject->AddComponent<gb::Canvas>();
  auto place = [&](const char* name, glm::vec2 at) {
    gb::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetParent(&canvasObject->transform());
    auto* rect = o->AddComponent<gb::UiRect>();
    rect->anchoredPosition = at;
    return rect;
  };
  // Both rects share a parent and keep the same default anchors, so their anchored positions can
  // be compared directly.
  gb::UiRect* end = place("end", {300, -200});
  gb::UiRect* handRect = place("hand", {-100, 50});
  auto* image = handRect->gameObject().AddComponent<gb::UiImage>();
  auto* hand = handRect->gameObject().AddComponent<HandAnimation>();
  // The object is already active here, yet these values still count, because the animation is not
  // built before the first frame.
  hand->end = end;
  hand->moveDuration = 0.5f;
  hand->repeatDelay = 0.5f;
  // One loop: 0.2 wait, 0.5 slide, 0.2 wait, 0.3 fade, 0.5 wait = 1.7 s.
  Frames(engine, 42);  // 0.7 s: the slide is over
  EXPECT_NEAR(glm::distance(handRect->anchoredPosition, end->anchoredPosition), 0.0f, 0.01f);
  EXPECT_EQ(image->color.a, 1.0f);
  Frames(engine, 36);  // 1.3 s: faded
  // The fade runs from 0.9 s to 1.2 s, so at 1.3 s the hand is in the closing wait and must be
  // fully clear.
  EXPECT_EQ(image->color.a, 0.0f);
  Frames(engine, 30);  // 1.8 s: the next loop waits at the start, visible again
  // The second loop starts at 1.7 s and waits until 1.9 s. At 1.8 s both position and alpha must
  // be back at their starting values, exactly.
  EXPECT_EQ(handRect->anchoredPosition, glm::vec2(-100, 50));
  EXPECT_EQ(image->color.a, 1.0f);
  Frames(engine, 30);  // 2.3 s: sliding again
  EXPECT_GT(handRect->anchoredPosition.x, -100.0f);
  EXPECT_TRUE(hand->sequence().IsActive());
}

}  // namespace
}  // namespace gluebound
