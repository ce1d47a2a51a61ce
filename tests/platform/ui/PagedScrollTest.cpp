/*
 * Checks a pager that shows one page at a time, first the bare choice of page and then the
 * component driven by scripted pointer input. Input is scheduled ahead for frame numbers counted
 * from the scene's current frame, and Frames then plays it. The current page changes as soon as
 * the drag is released, while the position glides on over later frames, so the tests run extra
 * frames before they check where a page has come to rest.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasSystem.h"
#include "platform/ui/PageSnap.h"
#include "platform/ui/PagedScroll.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "support/UiTestScene.h"

namespace gb {
namespace {

// Offsets are in pages here, as the page width is 1. A velocity of 9 is beyond the flick limit of
// 5 and goes one page on from the start page: offset 0.1 ends on page 1 although page 0 is nearer.
// The result stays within the pages there are, so a flick onwards from page 2 of 3 stays on 2. No
// pages, or an offset that is not a number, gives 0.
TEST(PageSnap, NearestPageUnlessFlickedAndAlwaysAPageThatExists) {
  struct Case {
    float offset;
    int count, start;
    float velocity;
    int page;
  } cases[] = {
      {0.4f, 3, 0, 0, 0}, {0.6f, 3, 0, 0, 1},   {1.49f, 3, 1, 0, 1}, {5.0f, 3, 2, 0, 2},
      {-2.0f, 3, 0, 0, 0}, {0.1f, 3, 0, 9, 1},  {0.9f, 3, 1, -9, 0}, {2.1f, 3, 2, 9, 2},
      {0.0f, 0, 0, 0, 0},  {NAN, 3, 1, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SnapPage(c.offset, 1.0f, c.count, c.start, c.velocity, 5.0f), c.page) << c.offset << " v " << c.velocity;
  EXPECT_EQ(SnapPage(3.0f, 0.0f, 3, 0, 0, 5.0f), 0);  // a pager with no width yet
}

// A scene with a pager 1000 units wide and three pages in it. The pager is centred in a screen
// 1080 wide, so the page in view has its left edge at 40 and the next one at 1040.
struct Pager : test::UiTestScene {
  Pager() {
    GameObject* o = Child(root, "Pager", {0.5f, 0.5f}, {1000, 600});  // x 40 .. 1040
    pager = o->AddComponent<PagedScroll>();
    for (int i = 0; i < 3; ++i) {
      GameObject* page = Child(o, "Page" + std::to_string(i), {0, 0}, {0, 0});
      page->GetComponent<UiRect>()->Stretch();
      page->AddComponent<UiImage>();
      pages.push_back(page);
    }
    // Lays the pages out once, so that a test can read their rectangles straight away.
    Frame();
  }
  float PageLeft(int i) const { return pages[static_cast<std::size_t>(i)]->GetComponent<UiRect>()->rect().min.x; }

  PagedScroll* pager = nullptr;
  std::vector<GameObject*> pages;
};

TEST(PagedScroll, ADragSnapsToTheNearestPageAndGlidesThere) {
  Pager p;
  EXPECT_EQ(p.pager->pageCount(), 3);
  EXPECT_FLOAT_EQ(p.PageLeft(1), 1040);

  // Slowly drag 60 % of a page to the left, then let go: the second page comes in.
  p.ctx.input.Press(p.frame + 1, {900, 960});
  // Sixty moves of 10 units make 600, which is 60 % of the page width. They fall on the frames
  // from 2 to 61 after the current one, between the press and the release, and are slow enough
  // that distance decides and not speed.
  for (int i = 1; i <= 60; ++i) p.ctx.input.Move(p.frame + 1 + i, {900.0f - 10.0f * static_cast<float>(i), 960});
  p.ctx.input.Release(p.frame + 62);
  p.Frames(62);
  EXPECT_EQ(p.pager->currentPage(), 1);
  // The page was chosen on release; these frames only let the glide finish.
  p.Frames(120);
  EXPECT_FLOAT_EQ(p.pager->position(), 1.0f);
  EXPECT_FLOAT_EQ(p.PageLeft(1), 40);

  // A drag of 30 % falls back to the page it started from.
  p.ctx.input.Press(p.frame + 1, {900, 960});
  // 300 units take the position from 1 to about 1.3, and the nearest page to that is still 1.
  for (int i = 1; i <= 30; ++i) p.ctx.input.Move(p.frame + 1 + i, {900.0f - 10.0f * static_cast<float>(i), 960});
  p.ctx.input.Release(p.frame + 32);
  p.Frames(32 + 120);
  EXPECT_EQ(p.pager->currentPage(), 1);
  EXPECT_FLOAT_EQ(p.pager->position(), 1.0f);
}

TEST(PagedScroll, JumpsToPageNAndClampsPagesThatDoNotExist) {
  Pager p;
  std::vector<int> changes;
  p.pager->onPageChanged.Subscribe([&changes](int page) { changes.push_back(page); });
  // Without animation a single frame is enough to bring page 2 to the left edge of the pager.
  p.pager->GoToPage(2, false);
  p.Frame();
  EXPECT_FLOAT_EQ(p.PageLeft(2), 40);
  p.pager->GoToPage(9);
  p.pager->GoToPage(-3);
  p.Frames(120);
  EXPECT_EQ(p.pager->currentPage(), 0);
  EXPECT_FLOAT_EQ(p.PageLeft(0), 40);
  // Page 9 is held to 2, which is already the current page, so no change is announced. Page -3 is
  // held to 0, which is the second and last change.
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST(PagedScroll, DraggingFromAButtonOnAPageScrollsInsteadOfClicking) {
  Pager p;
  int clicks = 0;
  GameObject* buttonObject = p.Child(p.pages[0], "Button", {0.5f, 0.5f}, {300, 300});
  buttonObject->AddComponent<UiImage>();
  buttonObject->AddComponent<UiButton>()->onClick.Subscribe([&clicks] { ++clicks; });
  // The pointer goes 340 units in one frame. That is only 34 % of a page, so it is the speed that
  // brings in page 1. The press began on the button, yet the drag takes the click away from it.
  p.ctx.input.Press(p.frame + 1, {540, 960}).Move(p.frame + 2, {200, 960}).Release(p.frame + 3);
  p.Frames(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(p.pager->currentPage(), 1);

  // Jumps back without a glide, so that after one frame the button is under (540, 960) again. A
  // press and release with no movement between them must still click.
  p.pager->GoToPage(0, false);
  p.Frame();
  p.ctx.input.Press(p.frame + 1, {540, 960}).Release(p.frame + 2);
  p.Frames(3);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gb
