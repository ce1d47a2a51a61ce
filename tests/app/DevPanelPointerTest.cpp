// A press on the development panel is the panel's: the game never sees it.
#include <gtest/gtest.h>

#include <vector>

#include "app/App.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "platform/context/Platform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/DevPanel.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

// The drawer's report, as a window's would be: the pointer over the panel or not, each frame.
class OverPanel final : public gb::InputSource {
public:
  OverPanel(App& app, gb::ScriptedInputSource& script, bool over) : _app(app), _script(script), _over(over) {}
  void Poll(int frame, std::vector<gb::InputEvent>& out) override {
    gb::DevPanel::Of(_app.engine()).pointerOver = _over;
    _script.Poll(frame, out);
  }

private:
  App& _app;
  gb::ScriptedInputSource& _script;
  bool _over;
};

TEST(DevPanelPointer, APressOverThePanelNeverBeginsTheGameAndOneElsewhereDoes) {
  for (const bool over : {true, false}) {
    SCOPED_TRACE(over ? "over the panel" : "elsewhere");
    gb::test::TempAssetRoot scratch;
    RunOptions o;
    o.headless = true;
    o.assetsDir = gb::test::SourcePath("assets");
    o.dataDir = scratch.path() + "/data";
    o.frames = 90;
    App app(o);
    app.platform().SetBuildFlavour(gb::BuildFlavour::Development);
    gb::ScriptedInputSource script;
    // On the start panel, which begins the game on a press; the first press of a run comes after
    // the start menu has shown.
    script.Press(60, {540, 700}).Release(62);
    OverPanel source(app, script, over);
    app.SetInputSource(&source);
    ASSERT_EQ(app.Run(), 0);
    const GameController* controller = app.engine().FindObjectOfType<GameController>();
    ASSERT_TRUE(controller && controller->gameModel);
    EXPECT_EQ(controller->gameModel->State, over ? GameState::StartMenu : GameState::Game);
  }
}

}  // namespace
}  // namespace gluebound
