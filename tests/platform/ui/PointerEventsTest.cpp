#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "support/UiTestScene.h"

namespace gb {
namespace {

struct Buttons : test::UiTestScene {
  /// A 400 x 400 button centred at `position` that counts its clicks in `clicks`.
  UiButton* Button(GameObject* parent, const std::string& name, glm::vec2 position, int& clicks) {
    GameObject* o = Child(parent, name, {0, 0}, {400, 400}, position);
    o->GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
    o->AddComponent<UiImage>();
    UiButton* b = o->AddComponent<UiButton>();
    b->onClick.Subscribe([&clicks] { ++clicks; });
    return b;
  }
  void Tap(glm::vec2 at) {
    ctx.input.Press(frame + 1, at).Release(frame + 2);
    Frames(2);
  }
};

TEST(PointerEvents, TheTopmostElementTakesTheClick) {
  Buttons s;
  int below = 0, above = 0, otherCanvas = 0;
  s.Button(s.root, "Below", {300, 300}, below);
  UiButton* aboveButton = s.Button(s.root, "Above", {500, 500}, above);  // later sibling: drawn over
  s.Tap({450, 450});  // inside both
  EXPECT_EQ(below, 0);
  EXPECT_EQ(above, 1);
  s.Tap({250, 250});  // only the lower one
  EXPECT_EQ(below, 1);

  // A canvas of a higher sorting order lies over the first, whatever the creation order.
  GameObject* overlayRoot = s.ctx.engine.CreateGameObject("Overlay");
  overlayRoot->AddComponent<Canvas>()->sortingOrder = 5;
  s.canvas->sortingOrder = 1;
  s.Button(overlayRoot, "Popup", {500, 500}, otherCanvas);
  s.Tap({450, 450});
  EXPECT_EQ(otherCanvas, 1);
  EXPECT_EQ(above, 1);

  // Hidden (inactive) buttons are not there at all.
  overlayRoot->SetActive(false);
  aboveButton->SetVisible(false);
  s.Tap({450, 450});
  EXPECT_EQ(below, 2);
}

TEST(PointerEvents, GroupsAndInteractableDecideWhoHearsThePress) {
  Buttons s;
  int below = 0, above = 0;
  s.Button(s.root, "Below", {500, 500}, below);
  GameObject* screen = s.Child(s.root, "Screen", {0, 0}, {0, 0});
  screen->GetComponent<UiRect>()->Stretch();
  CanvasGroup* group = screen->AddComponent<CanvasGroup>();
  UiButton* aboveButton = s.Button(screen, "Above", {500, 500}, above);

  group->interactable = false;  // blocks, but takes nothing
  s.Tap({500, 500});
  EXPECT_EQ(below + above, 0);

  group->blocksPointer = false;  // a faded-out screen lets taps through
  s.Tap({500, 500});
  EXPECT_EQ(below, 1);

  group->interactable = group->blocksPointer = true;
  aboveButton->interactable = false;
  s.Tap({500, 500});
  EXPECT_EQ(below + above, 1);
  aboveButton->interactable = true;
  s.Tap({500, 500});
  EXPECT_EQ(above, 1);
}

TEST(PointerEvents, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  Buttons s;
  int left = 0, right = 0;
  UiButton* leftButton = s.Button(s.root, "Left", {300, 300}, left);
  s.Button(s.root, "Right", {800, 300}, right);

  s.ctx.input.Press(1, {300, 300});
  s.Frame();
  EXPECT_TRUE(leftButton->pressed());
  s.ctx.input.Move(2, {800, 300}).Release(3);
  s.Frames(2);
  EXPECT_FALSE(leftButton->pressed());
  EXPECT_EQ(left + right, 0);

  // Press and release inside one frame (a quick tap) still clicks.
  s.ctx.input.Press(s.frame + 1, {300, 300}).Release(s.frame + 1);
  s.Frame();
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(CanvasSystem::Of(s.ctx.engine).pointerOverInterface());

  // A button destroyed while it is held hears nothing more, and nothing else takes its click.
  s.ctx.input.Press(s.frame + 1, {300, 300}).Release(s.frame + 3);
  s.Frame();
  s.ctx.engine.Destroy(&leftButton->gameObject());
  s.Frames(2);
  EXPECT_EQ(left + right, 1);
  EXPECT_FALSE(CanvasSystem::Of(s.ctx.engine).pointerOverInterface());
}

TEST(PointerEvents, ASliderFollowsThePointerAlongItsRange) {
  test::UiTestScene s;
  GameObject* o = s.Child(s.root, "Slider", {0.5f, 0.5f}, {1000, 50});  // x 40 .. 1040
  UiSlider* slider = o->AddComponent<UiSlider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->onValueChanged.Subscribe([&seen](float v) { seen.push_back(v); });
  s.ctx.input.Press(1, {540, 960}).Move(2, {2000, 960}).Release(3);
  s.Frames(3);
  EXPECT_EQ(seen, (std::vector<float>{5, 10}));
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider->value(), 10);
}

}  // namespace
}  // namespace gb
