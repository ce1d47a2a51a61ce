/*
 * Lays out small canvases in a UiTestScene and compares the rectangles that come out with figures
 * worked out by hand. Two tests call the plain calculations directly, the scale factor and a
 * single rectangle. The others build objects under the scene's root, change public fields, run a
 * frame and then read rect(). That order matters, since the rectangles and the canvas's hidden
 * state are read as the last frame left them. Positions are in pixels with y growing upwards, so a
 * larger y is nearer the top of the screen.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectLayout.h"
#include "support/UiTestScene.h"

namespace gb {
namespace {

// Compares each edge within a thousandth of a pixel, as scaled positions are floats and need not
// come out exact.
void ExpectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// The reference size is 1080x1920, and a match of 0 takes the width's ratio, 1 the height's. At
// 2160x960 the ratios are 2 and 0.5: blended half and half in logarithms they cancel out to 1,
// where a plain average would give 1.25.
TEST(CanvasScale, FollowsWidthHeightOrTheirLogBlend) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.5f, 0.5f}, {{540, 1920}, 0.0f, 0.5f},
      {{540, 1920}, 1.0f, 1.0f},  {{2160, 960}, 0.5f, 1.0f}, {{0, 960}, 0.5f, 1.0f},  // degenerate: unscaled
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScaleFactor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
}

TEST(RectLayout, OffsetsWiderThanTheAnchorsCollapseAtThePivot) {
  // The anchors span the whole 200x100 parent and the size is added to that span: 200 - 300 and
  // 100 - 300 are both negative. Instead of a rectangle turned inside out, both corners land on
  // the pivot point, the middle of the parent at (100, 50).
  RectLayout l{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-300, -300}};
  ExpectRect(l.Resolve({{0, 0}, {200, 100}}, 1.0f), {100, 50}, {100, 50});
}

// The same scene at the reference size and at half of it: corner-anchored pieces keep to their
// corners, stretched ones keep their margins, everything scales with the canvas.
TEST(CanvasLayout, AnchoredRectanglesFollowTheWindowSize) {
  struct Case {
    glm::ivec2 screen;
    float s;  // expected scale
  } cases[] = {{{1080, 1920}, 1.0f}, {{540, 960}, 0.5f}};
  for (const Case& c : cases) {
    test::UiTestScene scene(c.screen);
    // The anchor given to Child also serves as the pivot here: the top right corner of the piece
    // sits 20 units in from the window's, and its far corner 200 + 20 and 100 + 20 units in.
    GameObject* corner = scene.Child(scene.root, "TopRight", {1, 1}, {200, 100}, {-20, -20});
    GameObject* panel = scene.Child(scene.root, "Panel", {0, 0}, {-40, -40});
    UiRect* panelRect = panel->GetComponent<UiRect>();
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, 1};
    // With stretched anchors the size of -40 is shared out around the pivot. The centre gives 20
    // units of margin on every side; a pivot at the bottom left would put all 40 at the right and
    // the top.
    panelRect->pivot = {0.5f, 0.5f};
    GameObject* inPanel = scene.Child(panel, "BottomCentre", {0.5f, 0}, {300, 80}, {0, 10});
    scene.Frame();

    glm::vec2 w = c.screen;
    float s = c.s;
    ExpectRect(corner->GetComponent<UiRect>()->rect(), w - glm::vec2(220, 120) * s, w - glm::vec2(20, 20) * s);
    ExpectRect(panelRect->rect(), glm::vec2(20) * s, w - glm::vec2(20) * s);
    // Measured from the panel, not from the window: the panel's floor is at 20 and the offset adds
    // 10, so the piece runs from 30 to 30 + 80 = 110 units, 150 to either side of the middle.
    ExpectRect(inPanel->GetComponent<UiRect>()->rect(), {w.x / 2 - 150 * s, 30 * s}, {w.x / 2 + 150 * s, 110 * s});
  }
}

TEST(CanvasLayout, SafeAreaCanvasKeepsClearOfTheNotch) {
  test::UiTestScene scene;
  // The two pairs are opposite corners, not a corner and a size: the top of the area is at 1800,
  // not at 60 + 1800.
  scene.ctx.platform.screen().SetSafeArea({0, 60}, {1080, 1800});
  scene.canvas->fitSafeArea = true;
  GameObject* top = scene.Child(scene.root, "Top", {0.5f, 1}, {100, 100});
  scene.Frame();
  EXPECT_FLOAT_EQ(top->GetComponent<UiRect>()->rect().max.y, 1800);

  // Switching the flag back on the same canvas shows that the area is looked up again in the next
  // frame, not kept from the first.
  scene.canvas->fitSafeArea = false;
  scene.Frame();
  EXPECT_FLOAT_EQ(top->GetComponent<UiRect>()->rect().max.y, 1920);
}

TEST(CanvasLayout, WorldCanvasFloatsOverItsObjectAndHidesBehindTheCamera) {
  test::UiTestScene scene;
  GameObject* cameraObject = scene.ctx.engine.CreateGameObject("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  scene.canvas->mode = CanvasMode::World;
  scene.canvas->worldSize = {200, 40};
  scene.canvas->worldOffset = {0, 50};
  // The object lands at (540, 960). The offset lifts the centre of the canvas to y 1010, and its
  // 200x40 size then gives x 440 to 640 and y 990 to 1030.
  scene.root->transform().SetPosition({0, 0, 10});  // straight ahead: the screen's centre
  GameObject* bar = scene.Child(scene.root, "Bar", {0, 0}, {0, 0});
  bar->GetComponent<UiRect>()->Stretch();
  scene.Frame();
  EXPECT_FALSE(scene.canvas->hidden());
  ExpectRect(bar->GetComponent<UiRect>()->rect(), {440, 990}, {640, 1030});

  // The same object is now behind the camera. The canvas must report itself hidden and also leave
  // the system's element list empty, although the bar is still active in the scene.
  scene.root->transform().SetPosition({0, 0, -10});
  scene.Frame();
  EXPECT_TRUE(scene.canvas->hidden());
  EXPECT_TRUE(CanvasSystem::Of(scene.ctx.engine).elements().empty());
}

}  // namespace
}  // namespace gb
