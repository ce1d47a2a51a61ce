/*
 * Sets fields on a canvas and on one child that carries several interface components, copies the
 * whole tree with Instantiate and reads the values back from the copy. No frame is run, so it is
 * the stored settings that are compared, not the rectangles or the pictures that follow from them.
 * A new field that copies must keep can be covered by setting it on the source and checking it on
 * the copy.
 */
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "support/UiTestScene.h"

namespace gb {
namespace {

// Scene files and templates describe interfaces through the same field tables that copies use.
TEST(UiFields, InterfaceObjectsCopyThroughTheirFieldTables) {
  test::UiTestScene s;
  s.canvas->sortingOrder = 3;
  s.canvas->mode = CanvasMode::World;
  s.canvas->worldOffset = {0, 120};
  // The arguments are the anchor, the size and the position. They come back below as anchorMin,
  // sizeDelta and anchoredPosition of the copied UiRect.
  GameObject* bar = s.Child(s.root, "Bar", {0, 1}, {300, 40}, {5, -6});
  UiImage* image = bar->AddComponent<UiImage>();
  image->filled = true;
  image->fillMethod = FillMethod::Radial360;
  // A value the copy could not have by leaving the fill empty or full, so it has to come from the
  // source.
  image->fillAmount = 0.4f;
  image->color = {0.1f, 0.2f, 0.3f, 0.5f};
  UiText* text = bar->AddComponent<UiText>();
  text->text = "<b>x</b>";
  text->align = TextAlign::Right;
  text->autoSize = true;
  bar->AddComponent<UiButton>()->interactable = false;
  UiSlider* slider = bar->AddComponent<UiSlider>();
  // The maximum is set before the value, so that 2 lies below it whatever maximum a new slider
  // starts with.
  slider->maxValue = 5;
  slider->SetValue(2);
  CanvasGroup* group = bar->AddComponent<CanvasGroup>();
  group->alpha = 0.25f;
  group->blocksPointer = false;

  // Copying starts at the root, so the result is the copied canvas object itself, with the bar as
  // a child below it.
  GameObject* copy = Instantiate(*s.root);
  const Canvas* canvas = copy->GetComponent<Canvas>();
  EXPECT_EQ(canvas->sortingOrder, 3);
  EXPECT_EQ(canvas->mode, CanvasMode::World);
  EXPECT_EQ(canvas->worldOffset, glm::vec2(0, 120));
  // The copy is reached by its place in the tree: the bar is the child made under the root, so it
  // is found at index 0.
  GameObject* barCopy = &copy->transform().GetChild(0)->gameObject();
  const UiRect* rect = barCopy->GetComponent<UiRect>();
  EXPECT_EQ(rect->anchorMin, glm::vec2(0, 1));
  EXPECT_EQ(rect->sizeDelta, glm::vec2(300, 40));
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(5, -6));
  const UiImage* imageCopy = barCopy->GetComponent<UiImage>();
  EXPECT_TRUE(imageCopy->filled);
  EXPECT_EQ(imageCopy->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(imageCopy->fillAmount, 0.4f);
  // Compared with the source as a whole, so all four channels have to match, the alpha of 0.5
  // included.
  EXPECT_EQ(imageCopy->color, image->color);
  EXPECT_EQ(barCopy->GetComponent<UiText>()->text, "<b>x</b>");
  EXPECT_EQ(barCopy->GetComponent<UiText>()->align, TextAlign::Right);
  EXPECT_TRUE(barCopy->GetComponent<UiText>()->autoSize);
  EXPECT_FALSE(barCopy->GetComponent<UiButton>()->interactable);
  // The value was given through SetValue and not as a plain field, so this checks that the state
  // behind the setter is copied too.
  EXPECT_FLOAT_EQ(barCopy->GetComponent<UiSlider>()->value(), 2);
  EXPECT_FLOAT_EQ(barCopy->GetComponent<CanvasGroup>()->alpha, 0.25f);
  EXPECT_FALSE(barCopy->GetComponent<CanvasGroup>()->blocksPointer);
}

}  // namespace
}  // namespace gb
