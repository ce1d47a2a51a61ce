/*
 * Pins the order in which Engine::Frame runs component hooks, engine phases and coroutines.
 * Components, phase handlers and a routine append strings to a journal, and the tests compare the
 * whole of it, so an extra, missing or misplaced call fails them. Most tests run a zero-length
 * frame first, which gets the start-up hooks out of the way before the frames under test. The rest
 * covers the number of fixed steps, objects created in the middle of a frame, and disabled or
 * inactive components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace gb {
namespace {

// Records every hook into a shared journal as "<name>.<Hook>".
class Recorder : public Component {
public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) {
    // The journal is null until a test attaches it, so hooks that run inside AddComponent, such as
    // Awake, go unrecorded.
    if (journal) journal->push_back(label + "." + hook);
  }
};

struct FrameOrderCase {
  const char* name;
  double frameTime;  // seconds; with a 0.02 s fixed step
  std::vector<std::string> expected;
};

class FrameOrderTest : public ::testing::TestWithParam<FrameOrderCase> {};

// The second frame of a run, after the first one started everything, so that each case shows
// one steady frame with its number of fixed steps.
TEST_P(FrameOrderTest, HooksAndPhasesRunInTheFixedOrder) {
  const FrameOrderCase& c = GetParam();
  Engine engine;
  std::vector<std::string> journal;
  for (FramePhase phase : {FramePhase::PhysicsStep, FramePhase::Navigation, FramePhase::Tweens, FramePhase::Animation,
                           FramePhase::Render, FramePhase::FrameEnd}) {
    // Indexed by the numeric value of FramePhase, so these names must stay in the order of its
    // enumerators.
    static const char* names[] = {"physics", "navigation", "tweens", "animation", "render", "frameEnd"};
    engine.AddPhaseHandler(phase, [&journal, phase] { journal.push_back(names[static_cast<int>(phase)]); });
  }
  GameObject* o = engine.CreateGameObject("a");
  auto* r = o->AddComponent<Recorder>();
  r->label = "a";
  r->journal = &journal;
  struct RoutineOwner : Component {};
  auto* owner = o->AddComponent<RoutineOwner>();
  // The journal is passed as an argument and not captured: a coroutine keeps its parameters, but
  // the lambda itself is a temporary that is gone when the routine resumes later.
  owner->StartRoutine([](std::vector<std::string>& j) -> Routine {
    for (;;) {
      co_await NextFrame{};
      j.push_back("routine");
      co_await EndOfFrame{};
      j.push_back("endOfFrameRoutine");
    }
  }(journal));

  engine.Frame(0.0);  // starts everything; no fixed step in a zero-length frame
  journal.clear();
  engine.Frame(c.frameTime);
  EXPECT_EQ(journal, c.expected);
}

// The part of a frame after its fixed steps, the same for all three cases. The routine resumes
// from NextFrame between navigation and tweens, and from EndOfFrame between render and frameEnd.
const std::vector<std::string> kTail = {"a.Update",  "navigation", "routine",           "tweens",  "a.LateUpdate",
                                        "animation", "render",     "endOfFrameRoutine", "frameEnd"};

// A step contributes the component's hook and then physics, so WithSteps(3) gives six entries
// followed by the nine of kTail.
std::vector<std::string> WithSteps(int steps) {
  std::vector<std::string> out;
  for (int i = 0; i < steps; ++i) {
    out.push_back("a.FixedUpdate");
    out.push_back("physics");
  }
  out.insert(out.end(), kTail.begin(), kTail.end());
  return out;
}

// 0.01 s is less than one 0.02 s step, 0.02 s is one and 0.06 s is three; the zero-length first
// frame leaves no time over to add to them.
INSTANTIATE_TEST_SUITE_P(Steps, FrameOrderTest,
                         ::testing::Values(FrameOrderCase{"zero", 0.01, WithSteps(0)},
                                           FrameOrderCase{"one", 0.02, WithSteps(1)},
                                           FrameOrderCase{"three", 0.06, WithSteps(3)}),
                         [](const auto& p) { return std::string(p.param.name); });

// CompleteConstruction wakes and enables a before it wakes b. Start waits for the first Frame and
// does not appear again in the second one.
TEST(FrameOrder, StartRunsOnceAfterEveryAwakeOfTheSameLoadAndBeforeTheFirstUpdate) {
  Engine engine;
  std::vector<std::string> journal;
  std::vector<GameObject*> built;
  for (const char* label : {"a", "b"}) {
    GameObject* o = engine.CreateGameObjectUnderConstruction(label, nullptr);
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    r->journal = &journal;
    built.push_back(o);
  }
  engine.CompleteConstruction(built);
  engine.Frame(0.02);
  engine.Frame(0.02);
  std::vector<std::string> expected = {"a.Awake",       "a.OnEnable",     "b.Awake",    "b.OnEnable",
                                       "a.Start",       "b.Start",        "a.FixedUpdate", "b.FixedUpdate",
                                       "a.Update",      "b.Update",       "a.LateUpdate", "b.LateUpdate",
                                       "a.FixedUpdate", "b.FixedUpdate", "a.Update",     "b.Update",
                                       "a.LateUpdate",  "b.LateUpdate"};
  EXPECT_EQ(journal, expected);
}

// A component that creates another one from a given hook, once.
class Spawner : public Component {
public:
  std::vector<std::string>* journal = nullptr;
  std::string when;
  bool done = false;
  void Spawn(const char* hook) {
    // An empty when matches no hook, so the spawner stays idle through the zero-length frame; done
    // limits it to one object although two more frames follow.
    if (done || when != hook) return;
    done = true;
    auto* r = engine().CreateGameObject("late")->AddComponent<Recorder>();
    r->label = "late";
    r->journal = journal;
    r->Note("Awake");  // the real Awake ran before the journal was attached
  }
  void FixedUpdate() override { Spawn("FixedUpdate"); }
  void Update() override { Spawn("Update"); }
  void LateUpdate() override { Spawn("LateUpdate"); }
};

TEST(FrameOrder, ObjectsCreatedDuringAFrameJoinAtTheNextFittingPoint) {
  struct Case {
    const char* when;
    std::vector<std::string> expected;  // journal of the frame of creation and the next one
  };
  const std::vector<Case> cases = {
      // Created in a fixed step: started before this frame's Update, so it updates this frame.
      {"FixedUpdate", {"late.Awake", "late.Start", "late.Update", "late.LateUpdate", "late.FixedUpdate",
                       "late.Update", "late.LateUpdate"}},
      // Created in Update or LateUpdate: starts and first updates in the next frame.
      {"Update", {"late.Awake", "late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}},
      {"LateUpdate", {"late.Awake", "late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Engine engine;
    std::vector<std::string> journal;
    auto* s = engine.CreateGameObject("spawner")->AddComponent<Spawner>();
    s->journal = &journal;
    engine.Frame(0.0);
    s->when = c.when;
    engine.Frame(0.02);
    engine.Frame(0.02);
    EXPECT_EQ(journal, c.expected);
  }
}

// 120 frames of 1/60 s make 2 s of game time, which is 100 steps of 0.02 s.
TEST(FrameOrder, FixedStepsFollowAccumulatedGameTime) {
  Engine engine;
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_EQ(engine.time().frameCount, 120);
  EXPECT_EQ(engine.time().fixedStepCount, 100);

  engine.time().timeScale = 0;
  for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_EQ(engine.time().fixedStepCount, 100) << "a time scale of 0 stops physics";
}

// The child is switched off once through its parent and once by its own enabled flag. Both take
// effect at once, and the two frames run while it is off add no entries.
TEST(FrameOrder, DisabledComponentsAndInactiveObjectsGetNoFrameHooks) {
  Engine engine;
  std::vector<std::string> journal;
  GameObject* parent = engine.CreateGameObject("parent");
  GameObject* child = engine.CreateGameObject("child");
  child->transform().SetParent(&parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->label = "c";
  r->journal = &journal;
  engine.Frame(0.0);
  journal.clear();

  parent->SetActive(false);
  engine.Frame(0.02);
  parent->SetActive(true);
  r->SetEnabled(false);
  engine.Frame(0.02);
  r->SetEnabled(true);
  std::vector<std::string> expected = {"c.OnDisable", "c.OnEnable", "c.OnDisable", "c.OnEnable"};
  EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace gb
