// The console over a small object world: discovery from the registry's marks, the controls,
// keys and gestures, owners that go away, and marks of the wrong kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gluebound/console/ConsoleCommand.h"
#include "gluebound/console/ConsoleEnemy.h"
#include "gluebound/console/GameCommands.h"
#include "gluebound/console/HyperConsole.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/framework/core/HyperView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/DevPanel.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// A component with one command of each kind, a live label and a keyed button.
class Gadget : public gb::Component {
public:
  int presses = 0;
  float speed = 1.0f;
  // Holds a choice's value, not its position: 10 is the first choice.
  int mode = 10;
  void Press() { ++presses; }
  int Presses() const { return presses; }
  float GetSpeed() const { return speed; }
  void SetSpeed(float v) { speed = v; }
  // The selector reads a position and writes a value, so this getter searches the list while
  // SetMode stores what it is given. With mode 20 it returns 1; with a value not in the list, such
  // as 25, it returns -1.
  int GetMode() const {
    const auto values = GetModes().pairs();
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values[i].second == mode) return static_cast<int>(i);
    return -1;
  }
  void SetMode(int v) { mode = v; }
  // The order of the Adds is the order the selector steps through, and the first of each pair is
  // the text it shows.
  SelectorList<int> GetModes() const {
    SelectorList<int> list;
    list.Add("ten", 10);
    list.Add("twenty", 20);
    list.Add("thirty", 30);
    return list;
  }
};

// Marks of the wrong kind: each is refused and leaves its member unmarked.
class Misfit : public gb::Component {
public:
  // The parameter is what makes this unfit for a button.
  void Take(int) {}
  float GetSpeed() const { return 0; }
  void SetSpeed(float) {}
  std::string GetName() const { return {}; }
  void SetName(std::string) {}
  // The type would suit a selector; what is lacking is a registered GetModes to list its choices.
  int GetMode() const { return 0; }
  void SetMode(int) {}
};

// Runs while the program's statics are set up, before any test. Command marks the member named
// just before it. GetModes carries no mark: the Mode property finds it by name, and it must not
// turn up as a command itself.
const bool gadgetRegistered = gb::RegisterType<Gadget>("ConsoleTestGadget")
    .Method("Press", &Gadget::Press).Command(ConsoleCommand("Press", gb::Key::P))
    .Method("Presses", &Gadget::Presses).Command(ConsoleCommand("Presses"))
    .Property<float>("Speed", &Gadget::GetSpeed, &Gadget::SetSpeed).Command(ConsoleCommand("Speed", 0.5f, 2.0f))
    .Method("GetModes", &Gadget::GetModes)
    .Property<int>("Mode", &Gadget::GetMode, &Gadget::SetMode).Command(ConsoleCommand("Mode", std::string("GetModes")));

// One refusal for each line. Take is registered a second time as Take2 so that a slider's mark can
// sit on a method too, and the two refusals can be told apart by name.
const bool misfitRegistered = gb::RegisterType<Misfit>("ConsoleTestMisfit")
    .Method("Take", &Misfit::Take).Command(ConsoleCommand("Take"))
    .Property<float>("Speed", &Misfit::GetSpeed, &Misfit::SetSpeed).Command(ConsoleCommand("Speed selector", std::string("GetSpeeds")))
    .Property<std::string>("Name", &Misfit::GetName, &Misfit::SetName).Command(ConsoleCommand("Name", 0.0f, 1.0f))
    .Property<int>("Mode", &Misfit::GetMode, &Misfit::SetMode).Command(ConsoleCommand("Mode", std::string("GetModes")))
    .Method("Take2", &Misfit::Take).Command(ConsoleCommand("Slider on a method", 0.0f, 1.0f));

// A HUD view with the hide mark.
class MarkedView : public HyperView {};
// The mark belongs to this type and not to its base, so a plain HyperView can serve as the
// unmarked one.
const bool viewRegistered = gb::RegisterType<MarkedView>("ConsoleTestMarkedView").Base<HyperView>().Hidable();

// An engine with one gadget and an object for the console. The console itself is not added until
// StartConsole, so a test can first put in other components that should be there when it looks for
// commands.
class ConsoleWorld : public ::testing::Test {
protected:
  ConsoleWorld() {
    gadgetObject = ctx.engine.CreateGameObject("Gadget");
    gadget = gadgetObject->AddComponent<Gadget>();
    consoleObject = ctx.engine.CreateGameObject("Console");
  }
  // Adds the console and runs the frame in which it starts. Meant to be called once in a test,
  // since each call adds another console.
  HyperConsole& StartConsole(bool enabled = true) {
    console = consoleObject->AddComponent<HyperConsole>();
    // Has to come between AddComponent and the frame: the console starts in that frame and by then
    // must know whether it is enabled.
    console->Enabled = enabled;
    Frame();
    return *console;
  }
  // One step of input and engine. The input is given the number the engine is about to reach, so
  // it must come first; after the engine's frame, frame() would already name the one after.
  void Frame() {
    ctx.platform.input().BeginFrame(frame());
    ctx.engine.Frame(1.0 / 60);
  }
  // Events are queued under this number and seen by the next Frame(). With frameCount at 4, a key
  // put in for 5 arrives in the coming frame. Ask for it again after each Frame(), as a kept
  // number would be stale.
  int frame() const { return ctx.engine.time().frameCount + 1; }  // the next frame's number

  gb::test::TestContext ctx;
  gb::LogCapture log;
  // The engine owns these objects, and the fixture frees none of them. Once a test destroys
  // gadgetObject, gadget must not be read either.
  gb::GameObject* gadgetObject = nullptr;
  Gadget* gadget = nullptr;
  gb::GameObject* consoleObject = nullptr;
  HyperConsole* console = nullptr;
};

// Finding the commands happens when the console starts, building their controls only at the first
// Show. The test looks at both moments, then at a press and a live label.
TEST_F(ConsoleWorld, DiscoversMarkedMembersAndBuildsOneControlEachAtTheFirstShow) {
  HyperConsole& c = StartConsole();
  std::vector<std::string> names;
  for (const auto& command : c.cache) names.push_back(command->Name);
  // Methods first, then properties; the listing method is no command.
  EXPECT_EQ(names, (std::vector<std::string>{"Press", "Presses", "Speed", "Mode"}));
  EXPECT_FALSE(c.inited);
  EXPECT_FALSE(gb::DevPanel::Of(ctx.engine).panelVisible);
  EXPECT_EQ(gb::DevPanel::Of(ctx.engine).cornerAlpha, 0.0f);  // there, but transparent

  c.Show();
  ASSERT_TRUE(c.inited);
  ASSERT_EQ(c.controls().size(), 4u);
  gb::DevPanel& panel = gb::DevPanel::Of(ctx.engine);
  EXPECT_TRUE(panel.panelVisible);
  EXPECT_EQ(panel.cornerAlpha, 1.0f);
  ASSERT_EQ(panel.rows.size(), 4u);
  // Rows stand in the order of the commands, so 2 is Speed and 3 is Mode.
  EXPECT_EQ(panel.rows[2].kind, gb::DevPanel::Row::Kind::Slider);
  EXPECT_EQ(panel.rows[2].valueText, "1.00");
  // Mode holds 10, which is position 0, and so the row shows the name with the label "ten".
  EXPECT_EQ(panel.rows[3].text, "Mode - ten");

  // The label is live; the button presses through the panel's queue as the drawer fills it.
  panel.actions.push_back({gb::DevPanel::Action::Kind::Click, 0, 0});
  // Queued actions are taken up in a frame; until then nothing has been pressed.
  Frame();
  EXPECT_EQ(gadget->presses, 1);
  // The label already shows the press made in this same frame.
  EXPECT_EQ(c.Find<ConsoleButton>("Presses")->text, "1");
  EXPECT_EQ(panel.rows[1].text, "1");
}

// Tries the toggle key, a command's own key and a direct Show, and none of them may wake a
// disabled console.
TEST_F(ConsoleWorld, DisabledConsoleStaysOffAndDiscoversNothing) {
  HyperConsole& c = StartConsole(/*enabled=*/false);
  ctx.input.KeyDown(frame(), gb::Key::BackQuote).KeyDown(frame(), gb::Key::P);
  Frame();
  c.Show();
  EXPECT_TRUE(c.cache.empty());
  EXPECT_FALSE(c.canvasOn);
  EXPECT_FALSE(c.consoleVisible);
  EXPECT_EQ(gadget->presses, 0);
  EXPECT_EQ(ctx.engine.FindService<gb::DevPanel>(), nullptr);
}

TEST_F(ConsoleWorld, BackquoteThreeFingersAndTheCornerButtonToggleThePanel) {
  HyperConsole& c = StartConsole();
  ctx.input.KeyDown(frame(), gb::Key::BackQuote);
  Frame();
  EXPECT_TRUE(c.consoleVisible);
  // Letting the key go must not count as a second press.
  ctx.input.KeyUp(frame(), gb::Key::BackQuote);
  Frame();
  EXPECT_TRUE(c.consoleVisible);

  // Two fingers do nothing; the third, landing later, closes it. Lifting one and putting it
  // back is three again.
  ctx.input.FingerDown(frame(), 1).FingerDown(frame(), 2);
  Frame();
  EXPECT_TRUE(c.consoleVisible);
  // The fingers are counted over frames, not by who lands together: two are already down, and this
  // one makes three.
  ctx.input.FingerDown(frame(), 3);
  Frame();
  EXPECT_FALSE(c.consoleVisible);
  Frame();
  EXPECT_FALSE(c.consoleVisible);  // still three down: no new gesture
  ctx.input.FingerUp(frame(), 3);
  Frame();
  // A new finger with another id. The count went from three to two and back, and that rise is the
  // gesture.
  ctx.input.FingerDown(frame(), 4);
  Frame();
  EXPECT_TRUE(c.consoleVisible);

  // The corner button belongs to no row, hence -1.
  gb::DevPanel::Of(ctx.engine).actions.push_back({gb::DevPanel::Action::Kind::CornerButton, -1, 0});
  Frame();
  EXPECT_FALSE(c.consoleVisible);
  EXPECT_EQ(gb::DevPanel::Of(ctx.engine).cornerAlpha, 0.0f);
}

TEST_F(ConsoleWorld, CornerButtonTurnsHalfWayRoundOverTwoSeconds) {
  HyperConsole& c = StartConsole();
  c.Show();
  Frame();
  EXPECT_LT(c.activateButtonAngle, 0.0f);
  // 130 frames at 1/60 s are about 2.17 s, a little past the two seconds, so the angle must have
  // stopped at -180 and not run on.
  for (int i = 0; i < 130; ++i) Frame();
  EXPECT_FLOAT_EQ(c.activateButtonAngle, -180.0f);
}

// Show is not called, so no controls have been built. The key has to reach the command itself.
TEST_F(ConsoleWorld, KeyedButtonRunsWithThePanelHidden) {
  StartConsole();
  ctx.input.KeyDown(frame(), gb::Key::P);
  Frame();
  EXPECT_EQ(gadget->presses, 1);
}

TEST_F(ConsoleWorld, SliderClampsAndSelectorWrapsAndPassesOnlyItsChoices) {
  HyperConsole& c = StartConsole();
  c.Show();
  auto* slider = c.Find<ConsoleSlider>("Speed");
  ASSERT_NE(slider, nullptr);
  struct SliderCase {
    float moved;
    float taken;
    const char* shown;
  };
  // The mark allows 0.5 to 2. A value inside passes as it is, 7 becomes 2 and -3 becomes 0.5, and
  // the text shows the value taken, not the one asked for.
  for (const SliderCase& s : {SliderCase{1.5f, 1.5f, "1.50"}, SliderCase{7.0f, 2.0f, "2.00"}, SliderCase{-3.0f, 0.5f, "0.50"}}) {
    slider->SetValue(s.moved);
    EXPECT_FLOAT_EQ(gadget->speed, s.taken) << s.moved;
    EXPECT_EQ(slider->valueText, s.shown) << s.moved;
  }
  // A write from anywhere else clamps too.
  c.FindCommand("Speed")->SetValue(100.0);
  EXPECT_FLOAT_EQ(gadget->speed, 2.0f);

  auto* selector = c.Find<ConsoleSelector>("Mode");
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->index, 0);
  // Index 0 steps back to 2, the last of the three.
  selector->Left();  // from the first choice to the last
  EXPECT_EQ(selector->actionText, "Mode - thirty");
  std::any passed;
  // Subscribers get the value, here 30, and not the position 2.
  selector->actionExecuted.Subscribe([&](const std::any& v) { passed = v; });
  selector->Action();
  EXPECT_EQ(gadget->mode, 30);
  EXPECT_EQ(std::any_cast<int>(passed), 30);
  // One step on from the last choice wraps to the first. Action is not called, so the gadget keeps
  // its 30.
  selector->Right();
  EXPECT_EQ(selector->actionText, "Mode - ten");

  c.FindCommand("Mode")->SetValue(25);  // no choice has it
  // Still 30: the refused 25 was not written, and neither was the "ten" that Right moved to.
  EXPECT_EQ(gadget->mode, 30);
  EXPECT_TRUE(log.Contains("none of its choices"));
}

// Between Destroy and the next frame the controls still stand although their owner is going, so
// both a click at that point and a key press in the following frame have to be harmless.
TEST_F(ConsoleWorld, CommandsOfADestroyedOwnerLeaveThePanelAndTheKeys) {
  HyperConsole& c = StartConsole();
  c.Show();
  ASSERT_EQ(c.controls().size(), 4u);
  // Good only until the frame below, which removes the controls.
  ConsoleButton* press = c.Find<ConsoleButton>("Press");
  ctx.engine.Destroy(gadgetObject);
  press->Click();  // the handle tests false at once: nothing runs
  ctx.input.KeyDown(frame(), gb::Key::P);
  Frame();
  EXPECT_TRUE(c.cache.empty());
  EXPECT_TRUE(c.controls().empty());
  EXPECT_TRUE(gb::DevPanel::Of(ctx.engine).rows.empty());
}

// Needs no engine: the refusals were noted when the types were registered, before the tests began.
TEST(ConsoleMarks, MarksOfTheWrongKindAreRefusedNamingTypeAndMember) {
  const std::vector<std::string>& refused = gb::TypeRegistry::Instance().refusedCommands();
  // Looks for a part of a message, so the test does not depend on the order of the refusals or on
  // text around them.
  auto has = [&](const std::string& fragment) {
    return std::any_of(refused.begin(), refused.end(), [&](const std::string& m) { return m.find(fragment) != std::string::npos; });
  };
  EXPECT_TRUE(has("ConsoleTestMisfit.Take refused: a button needs a method without parameters"));
  EXPECT_TRUE(has("ConsoleTestMisfit.Speed refused: a selector needs an integer property"));
  EXPECT_TRUE(has("ConsoleTestMisfit.Name refused: a slider needs a number property"));
  EXPECT_TRUE(has("ConsoleTestMisfit.Mode refused: no listing method GetModes"));
  EXPECT_TRUE(has("ConsoleTestMisfit.Take2 refused: a slider or selector needs a property"));
  const gb::TypeInfo* misfit = gb::TypeRegistry::Instance().Find("ConsoleTestMisfit");
  ASSERT_NE(misfit, nullptr);
  // A refusal must also leave the member without a command, or the console would still offer it.
  for (const gb::MethodInfo& m : misfit->methods) EXPECT_FALSE(m.command) << m.name;
  for (const gb::FieldInfo& f : misfit->fields) EXPECT_FALSE(f.command) << f.name;
  // Nothing of the game's own marks is refused.
  EXPECT_FALSE(has("GameCommands"));
}

TEST_F(ConsoleWorld, RefusedMarksAreLoggedWhenTheConsoleStarts) {
  // Added before the console starts, so a mark wrongly let through would show up in its commands.
  consoleObject->AddComponent<Misfit>();
  HyperConsole& c = StartConsole();
  EXPECT_TRUE(log.Contains("ConsoleTestMisfit.Take refused"));
  EXPECT_EQ(c.cache.size(), 4u);  // only the gadget's
}

TEST_F(ConsoleWorld, EnemySizeReachesEnemiesMadeLaterAndHideUiHidesMarkedViews) {
  // Must be there before StartConsole, or its commands would not be among those found.
  GameCommands* commands = consoleObject->AddComponent<GameCommands>();
  gb::GameObject* before = ctx.engine.CreateGameObject("Enemy before");
  before->AddComponent<Enemy>();
  HyperConsole& c = StartConsole();
  c.Show();
  c.Find<ConsoleSlider>("Enemy size")->SetValue(2.5f);
  // No frame has run since SetValue: enemies that already exist are resized at once.
  EXPECT_EQ(before->transform().localScale(), glm::vec3(2.5f));

  gb::GameObject* after = ctx.engine.CreateGameObject("Enemy after");
  after->AddComponent<Enemy>();
  Frame();  // gets its console part
  Frame();  // which starts
  EXPECT_NE(after->GetComponent<ConsoleEnemy>(), nullptr);
  EXPECT_EQ(after->transform().localScale(), glm::vec3(2.5f));

  gb::GameObject* viewObject = ctx.engine.CreateGameObject("Hud");
  gb::GameObject* shown = ctx.engine.CreateGameObject("Shown");
  // The child is what a view turns on and off, so the test watches it and not the view's own
  // object.
  shown->transform().SetParent(&viewObject->transform());
  auto* view = viewObject->AddComponent<MarkedView>();
  gb::GameObject* plainObject = ctx.engine.CreateGameObject("Plain");
  gb::GameObject* plainShown = ctx.engine.CreateGameObject("Plain shown");
  plainShown->transform().SetParent(&plainObject->transform());
  auto* plain = plainObject->AddComponent<HyperView>();
  view->Show();
  plain->Show();
  Frame();
  EXPECT_TRUE(shown->activeSelf());
  c.Find<ConsoleButton>("Hide UI")->Click();
  // Clicking only clears uiEnabled; the marked view follows in the next frame.
  Frame();
  EXPECT_FALSE(commands->uiEnabled);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(plainShown->activeSelf());  // no mark, not hidden
  // Setting the flag back is enough: the view comes back without another Show.
  commands->uiEnabled = true;
  Frame();
  EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
}  // namespace gluebound
