/*
 * Tests how a HyperView picks the object it shows, tracks its own state and calls its hooks, and
 * which views a HyperUI container hides. MakeView assembles each view on an inactive object, so
 * children and settings are in place when Awake runs. The hooks of RecordingView note the view's
 * state at the moment they are called, which lets the event texts prove that the state changes
 * before the hook.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/HyperCore.h"
#include "gluebound/framework/core/HyperUI.h"
#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/StandInGameModelSource.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// Records its hooks, so the order of state change and hook is visible.
class RecordingView : public HyperView {
public:
  // Stays null until a test sets it after MakeView, so nothing that happens during Awake is
  // recorded.
  std::vector<std::string>* events = nullptr;
  void OnShow() override { Note("show"); }
  void OnHide() override { Note("hide"); }

private:
  void Note(const std::string& what) {
    // Showing a view that has a child gives "show active visible"; with nothing to show it is
    // "show active".
    if (events) events->push_back(what + (IsViewActive() ? " active" : " inactive") + (IsVisible() ? " visible" : ""));
  }
};

class HyperViewTest : public ::testing::Test {
protected:
  // A view object with `children` child objects; `configure` runs before the view's Awake.
  template <typename View = RecordingView>
  View* MakeView(int children, void (*configure)(View&) = nullptr, gb::Transform* parent = nullptr) {
    gb::GameObject* object = engine.CreateGameObject("View");
    // Holds back Awake until the activation at the end.
    object->SetActive(false);
    if (parent) object->transform().SetParent(parent);
    // Attached before the view wakes up, since it takes its first child when no View is assigned.
    for (int i = 0; i < children; ++i)
      engine.CreateGameObject("Child" + std::to_string(i))->transform().SetParent(&object->transform());
    auto* view = object->AddComponent<View>();
    if (configure) configure(*view);
    object->SetActive(true);
    return view;
  }
  static gb::GameObject& Child(HyperView& view, int i) { return view.transform().GetChild(i)->gameObject(); }

  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  GameModel model;
  test::StandInGameModelSource* modelSource = test::PutGameModel(engine, &model);
};

TEST_F(HyperViewTest, AViewWithoutViewShowsAndHidesItsFirstChild) {
  struct Case {
    const char* name;
    bool hideOnAwake;
    bool activeAfterAwake;
  };
  const Case cases[] = {{"hidden at creation", true, false}, {"left as it is", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> events;
    // The plus turns both lambdas into function pointers, giving the conditional one common type.
    // The empty one leaves HideOnAwake at its default, which hides.
    auto* view = MakeView(2, c.hideOnAwake ? +[](RecordingView&) {} : +[](RecordingView& v) { v.HideOnAwake = false; });
    view->events = &events;
    EXPECT_EQ(view->View.Get(), &Child(*view, 0));
    EXPECT_EQ(Child(*view, 0).activeSelf(), c.activeAfterAwake);
    view->Show();
    EXPECT_TRUE(Child(*view, 0).activeSelf());
    view->Hide();
    EXPECT_FALSE(Child(*view, 0).activeSelf());
    EXPECT_TRUE(Child(*view, 1).activeSelf()) << "only the first child is the view";
    EXPECT_EQ(events, (std::vector<std::string>{"show active visible", "hide inactive"}));
    EXPECT_EQ(view->GameModel, &model);
  }
}

TEST_F(HyperViewTest, AnAssignedViewIsTheOneShownAndHidden) {
  // Static so that the lambda can use it without a capture, which a function pointer would not
  // allow. The assignment is separate because a static is initialized only once.
  static gb::GameObject* panel = nullptr;
  panel = engine.CreateGameObject("Panel");
  auto* view = MakeView(1, +[](RecordingView& v) { v.View = panel; });
  EXPECT_FALSE(panel->activeSelf());
  // With a View assigned, the first child is left alone.
  EXPECT_TRUE(Child(*view, 0).activeSelf());
  view->Show();
  EXPECT_TRUE(view->IsVisible());
  // Visibility follows the shown object, not the one that carries the view, so switching off the
  // latter changes nothing.
  view->gameObject().SetActive(false);
  EXPECT_TRUE(view->IsViewActive());
  EXPECT_TRUE(view->IsVisible()) << "the panel is not under the view";
}

TEST_F(HyperViewTest, AViewWithNothingToShowStillTracksItsState) {
  std::vector<std::string> events;
  auto* view = MakeView(0);
  view->events = &events;
  view->Show();
  EXPECT_TRUE(view->IsViewActive());
  // The active flag follows the calls to Show and Hide, while visibility needs an object. The
  // hooks run either way.
  EXPECT_FALSE(view->IsVisible());
  view->Hide();
  EXPECT_EQ(events, (std::vector<std::string>{"show active", "hide inactive"}));
}

TEST_F(HyperViewTest, HideAllViewsHidesTheViewsOfActiveObjectsBelowTheContainer) {
  gb::GameObject* root = engine.CreateGameObject("Canvas");
  auto* ui = root->AddComponent<HyperUI>();
  gb::GameObject* panel = engine.CreateGameObject("Panel");
  panel->transform().SetParent(&root->transform());
  // Turns off hiding at creation, so a hidden object later can only be the work of HideAllViews.
  auto keepShown = +[](RecordingView& v) { v.HideOnAwake = false; };
  RecordingView* active = MakeView(1, keepShown, &root->transform());
  RecordingView* underHiddenPanel = MakeView(1, keepShown, &panel->transform());
  RecordingView* outside = MakeView(1, keepShown);
  for (RecordingView* v : {active, underHiddenPanel, outside}) v->Show();
  // Switched off only now, so the view below it has already woken up and been shown.
  panel->SetActive(false);
  ui->HideAllViews();
  EXPECT_FALSE(active->IsViewActive());
  EXPECT_FALSE(active->View->activeSelf());
  EXPECT_TRUE(underHiddenPanel->IsViewActive()) << "left as it is under an inactive object";
  // Looks at the object's own flag, which stays true while a parent is inactive.
  EXPECT_TRUE(underHiddenPanel->View->activeSelf());
  EXPECT_TRUE(outside->View->activeSelf());
}

TEST_F(HyperViewTest, ClickIsTheCoresClick) {
  gb::LogCapture log;
  // The fixture places no core, so the click also depends on one being created on demand.
  HyperView::Click();
  EXPECT_TRUE(log.Contains("CLICK"));
}

}  // namespace
}  // namespace gluebound
