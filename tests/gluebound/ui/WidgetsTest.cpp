/*
 * Drives two UI components through a small test scene: one scales a picture up while the button
 * above it is held, the other keeps a bubble near a target and shows or hides its view. A test
 * builds its objects, queues input for a coming frame, runs frames and then reads transforms, or
 * the rectangles the canvas draws. Time passes by frames of 1/60 s, so the frame counts below
 * decide how far a movement or a fade has come.
 */
#include <gtest/gtest.h>

#include "gluebound/ui/BumpOnClick.h"
#include "gluebound/ui/SpeechBubble.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "support/UiTestScene.h"

namespace gluebound {
namespace {

// Takes the first canvas element belonging to the object. A missing one fails the test without
// stopping it, and the caller goes on with an empty rectangle.
gb::ScreenRect Drawn(gb::test::UiTestScene& scene, const gb::GameObject* object) {
  for (const gb::UiElement& element : gb::CanvasSystem::Of(scene.ctx.engine).elements())
    if (element.object == object) return element.rect;
  ADD_FAILURE() << object->name() << " is not drawn";
  return {};
}

/// A 200 x 100 button in the middle of the screen whose picture (a child) bumps when pressed.
struct BumpButton {
  explicit BumpButton(gb::test::UiTestScene& scene, float scale = 1) {
    button = scene.Child(scene.root, "Button", {0.5f, 0.5f}, {200, 100});
    button->AddComponent<gb::UiImage>();
    button->AddComponent<gb::UiButton>();
    picture = scene.Child(button, "Picture", {0.5f, 0.5f}, {200, 100});
    // Set before the component is added, so that the component finds this scale as its resting
    // one.
    picture->transform().SetLocalScale(glm::vec3(scale));
    bump = picture->AddComponent<BumpOnClick>();
  }
  gb::GameObject* button = nullptr;
  gb::GameObject* picture = nullptr;
  BumpOnClick* bump = nullptr;
};

TEST(BumpOnClick, APressGrowsThePictureByDownScaleUntilReleaseAndAClickChangesNothingMore) {
  gb::test::UiTestScene scene;
  BumpButton b(scene, 0.5f);
  scene.Frame();
  EXPECT_EQ(b.bump->localScale, glm::vec3(0.5f));
  // Nothing here hands the component a button: it has to find the one on its parent.
  ASSERT_EQ(b.bump->button(), b.button->GetComponent<gb::UiButton>());
  const gb::ScreenRect resting = Drawn(scene, b.picture);

  // The press is stamped with the next frame's number and lands on the centred button. The scale
  // expected is 0.5 * 1.4 = 0.7.
  scene.ctx.input.Press(scene.frame + 1, {540, 960});
  scene.Frames(2);
  EXPECT_EQ(b.picture->transform().localScale(), glm::vec3(0.5f * 1.4f));
  const gb::ScreenRect pressed = Drawn(scene, b.picture);
  EXPECT_NEAR(pressed.size().x, resting.size().x * 1.4f, 1e-3f) << "the canvas draws the bump";
  // min + max is twice the centre, so equal sums mean that the picture grew without moving.
  EXPECT_NEAR(pressed.min.x + pressed.max.x, resting.min.x + resting.max.x, 1e-3f) << "about its pivot";

  scene.ctx.input.Release(scene.frame + 1);
  scene.Frames(2);
  EXPECT_EQ(b.picture->transform().localScale(), glm::vec3(0.5f));
}

TEST(BumpOnClick, SwitchedOffWhileHeldItPutsTheScaleBackAndFollowsNoPress) {
  gb::test::UiTestScene scene;
  BumpButton b(scene);
  scene.ctx.input.Press(scene.frame + 1, {540, 960});
  scene.Frames(2);
  ASSERT_EQ(b.picture->transform().localScale(), glm::vec3(1.4f));
  // Checked with no frame in between: the scale must be back when SetEnabled returns.
  b.bump->SetEnabled(false);
  EXPECT_EQ(b.picture->transform().localScale(), glm::vec3(1.0f));
  scene.Frames(2);
  EXPECT_EQ(b.picture->transform().localScale(), glm::vec3(1.0f));
  // No new press is queued, so the bump must come from the button still being held.
  b.bump->SetEnabled(true);
  scene.Frames(1);
  EXPECT_EQ(b.picture->transform().localScale(), glm::vec3(1.4f)) << "still held: it follows again";
}

struct Bubble {
  explicit Bubble(gb::Engine& engine) {
    target = engine.CreateGameObject("Victim");
    target->transform().SetPosition({4, 0, 0});
    object = engine.CreateGameObject("Bubble");
    // Inactive while it is wired, so that the component is first enabled with its target, offset
    // and view set. Enabled earlier, it would have no target to snap to.
    object->SetActive(false);
    object->transform().SetLocalScale(glm::vec3(2.0f));
    view = engine.CreateGameObject("View");
    view->transform().SetParent(&object->transform(), false);
    label = view->AddComponent<gb::UiText>();
    bubble = object->AddComponent<SpeechBubble>();
    bubble->TargetFollow = target;
    bubble->FollowOffset = {0, 2, 0};
    bubble->FollowSpeed = 6;
    bubble->View = view;
    object->SetActive(true);
  }
  gb::GameObject* target = nullptr;
  gb::GameObject* object = nullptr;
  gb::GameObject* view = nullptr;
  gb::UiText* label = nullptr;
  SpeechBubble* bubble = nullptr;
};

TEST(SpeechBubble, SnapsToItsTargetWhenEnabledThenCoversFollowSpeedTimesFrameTimeOfTheWay) {
  gb::test::UiTestScene scene;
  Bubble b(scene.ctx.engine);
  // Target (4, 0, 0) plus offset (0, 2, 0), reached before a frame has run.
  EXPECT_EQ(b.object->transform().position(), glm::vec3(4, 2, 0));
  EXPECT_EQ(b.bubble->originScale, glm::vec3(2.0f));
  // The fixture sets the view alone, so the label must have been found through it.
  EXPECT_EQ(b.bubble->TextField.Get(), b.label);
  b.bubble->SetText("Help!");
  EXPECT_EQ(b.label->text, "Help!");

  scene.Frame();
  b.target->transform().SetPosition({4, 0, 10});
  scene.Frame();
  // One frame covers 6 / 60 = 0.1 of the way, which is 1 of the 10 units.
  EXPECT_NEAR(b.object->transform().position().z, 10 * 6.0f / 60, 1e-4f);
  b.bubble->Follow(7);  // clamped to the whole way
  EXPECT_EQ(b.object->transform().position(), glm::vec3(4, 2, 10));
  b.bubble->TargetFollow = {};
  b.bubble->Follow(1);
  EXPECT_EQ(b.object->transform().position(), glm::vec3(4, 2, 10)) << "no target: it stays";
}

TEST(SpeechBubble, ShowPopsInFromHalfScaleHideShrinksThenSwitchesTheViewOff) {
  gb::test::UiTestScene scene;
  Bubble b(scene.ctx.engine);
  gb::Transform& t = b.object->transform();

  b.bubble->Hide(true);
  EXPECT_FALSE(b.view->activeSelf());
  b.bubble->Show(false);
  EXPECT_TRUE(b.view->activeSelf());
  // Half of the original scale of 2, before a frame has run.
  EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
  scene.Frames(10);  // 0.167 s
  EXPECT_EQ(t.localScale(), glm::vec3(2.0f));

  b.bubble->Hide(false);
  // 0.05 s in, the test asks for a smaller scale but fixes no point on the curve.
  scene.Frames(3);
  EXPECT_TRUE(b.view->activeSelf()) << "shrinking";
  EXPECT_LT(t.localScale().x, 2.0f);
  scene.Frames(7);
  EXPECT_FALSE(b.view->activeSelf());
  EXPECT_EQ(t.localScale(), glm::vec3(1.0f));

  // Shown again while a hide still shrinks: the view stays on.
  b.bubble->Show(true);
  b.bubble->Hide(false);
  scene.Frames(2);
  b.bubble->Show(true);
  // Longer than the ten frames a hide takes, so a hide left running would have switched the view
  // off by now.
  scene.Frames(12);
  EXPECT_TRUE(b.view->activeSelf());
  EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
}

}  // namespace
}  // namespace gluebound
