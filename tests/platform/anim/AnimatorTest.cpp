/*
 * Plays small JSON animation graphs on a rig of five bones and checks what comes out: bone angles,
 * state names and the events sent to components. Clips and graphs are mostly built in memory,
 * turned into a controller and given to an Animator, and a test then sets parameters, runs frames
 * and reads the result. The last tests turn to loading: broken graphs and clips must be refused
 * with a telling message, the shipped ones must hold the parameters and events expected of them,
 * and clip paths must stay under the asset root.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorIkListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"
#include "platform/tween/TweenManager.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gb {
namespace {

using Json = nlohmann::json;

// Counts the animation events it is sent.
class EventCounter : public Component {
public:
  int hits = 0, steps = 0;
  void Hit() { ++hits; }
  void Step() { ++steps; }
};
// The registrations run during static initialisation, before a test starts; the constant exists to
// make them run. The second is made only if the first returns true.
const bool events = RegisterAnimationEvent<EventCounter>("Hit", &EventCounter::Hit) &&
                    RegisterAnimationEvent<EventCounter>("Step", &EventCounter::Step);

// A clip turning one bone about y from 0 to `degrees` over `length` seconds.
Json Turn(const char* bone, float degrees, float length = 1, bool loop = true) {
  // Keys are [time, x, y, z] with angles in degrees, so the bone goes from 0 at the start to
  // `degrees` at the end of the clip.
  return Json{{"length", length},
              {"loop", loop},
              {"tracks", Json::array({{{"bone", bone}, {"keys", Json::array({{0, 0, 0, 0}, {length, 0, degrees, 0}})}}})}};
}
// A clip holding one bone at a fixed turn about x.
Json Hold(const char* bone, float degrees) {
  // With a single key the pose is the same at any time, so the angles expected from it don't
  // depend on how many frames have run.
  return Json{{"length", 1}, {"tracks", Json::array({{{"bone", bone}, {"keys", Json::array({{0, degrees, 0, 0}})}}})}};
}

const std::map<std::string, Json>& Clips() {
  // Built once, at the first call, and never changed afterwards, so the references handed out stay
  // valid.
  static const std::map<std::string, Json> clips = [] {
    std::map<std::string, Json> c;
    c["idle"] = Hold("Spine", 0);
    c["walk"] = Turn("Leg", 90);
    c["attack"] = Hold("Arm", 90);
    c["attack"]["loop"] = false;
    c["attack"]["length"] = 0.5;
    // Half way through the 0.5 s clip, so an attack played to its end passes it once.
    c["attack"]["events"] = Json::array({{{"time", 0.25}, {"function", "Hit"}}});
    c["wave"] = Hold("Arm", 60);
    c["lean"] = Hold("Spine", 20);
    // Moves no bone. The event at 0 fires in the very first step, which the tests of event counts
    // and of step order rely on.
    c["steps"] = Json{{"length", 1.0},
                      {"tracks", Json::array()},
                      {"events", Json::array({{{"time", 0.0}, {"function", "Step"}}, {{"time", 0.5}, {"function", "Step"}}})}};
    c["once"] = Json{{"length", 1.0}, {"loop", false}, {"events", Json::array({{{"time", 0.5}, {"function", "Hit"}}})}};
    return c;
  }();
  return clips;
}

// The clip loader given to the controller. An unknown path returns null with a reason, and that
// makes the whole graph fail to load.
std::shared_ptr<const AnimationClip> LoadTestClip(const std::string& path, std::string& error) {
  auto found = Clips().find(path);
  if (found == Clips().end()) {
    error = "no such clip";
    return nullptr;
  }
  return AnimationClip::FromJson(found->second, error);
}

Json Graph() {
  // Built anew at each call, so a test can break its own copy. Idle picks `idle` or `lean` by the
  // value of `pick`. Attack can be entered from any state and has no condition for leaving: exit
  // time 1 means the end of its clip, here 0.5 s.
  return Json::parse(R"({
    "bones": ["Root", "Spine", "Head", "Arm", "Leg"], "root": "Root", "head": "Head", "spine": "Spine",
    "masks": {"Upper": ["Spine", "Head", "Arm"]},
    "parameters": [{"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                   {"name": "SpeedUpper", "type": "float", "default": 1}, {"name": "SpeedLower", "type": "float", "default": 1},
                   {"name": "pick", "type": "int"}],
    "layers": [
      {"name": "Base", "defaultState": "Idle", "speedParameter": "SpeedLower", "states": [
         {"name": "Idle", "clips": ["idle", "lean"], "selectBy": "pick", "selectFade": 0.25},
         {"name": "Walk", "clip": "walk"},
         {"name": "Attack", "clip": "attack"}],
       "transitions": [
         {"from": "Any", "to": "Attack", "duration": 0, "conditions": [{"parameter": "Attack", "mode": "if"}]},
         {"from": "Idle", "to": "Walk", "duration": 0.5, "conditions": [{"parameter": "Move", "mode": "if"}]},
         {"from": "Walk", "to": "Idle", "duration": 0.5, "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
         {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0}]},
      {"name": "Upper", "mask": "Upper", "weight": 0.5, "speedParameter": "SpeedUpper", "states": [
         {"name": "Wave", "clip": "wave"}]},
      {"name": "Breath", "blending": "additive", "weight": 1, "states": [{"name": "Lean", "clip": "lean"}]}
    ]})");
}

struct Rig {
  // Members are initialised in this order, so the engine must come first: the root and the counter
  // are made from it. It also goes last, and the pointers below refer to objects it created.
  Engine engine;
  GameObject* root = engine.CreateGameObject("Character");
  Animator* animator = nullptr;
  // Sits on the same object as the animator, where the clip events reach it.
  EventCounter* counter = root->AddComponent<EventCounter>();
  std::map<std::string, Transform*> bones;

  explicit Rig(const Json& graph = Graph()) {
    Transform* parent = &root->transform();
    // A chain: each bone becomes the parent of the next and stands one unit above it, which puts
    // Head at a height of 3.
    for (const char* name : {"Root", "Spine", "Head"}) {
      GameObject* bone = engine.CreateGameObject(name);
      bone->transform().SetParent(parent, false);
      bone->transform().SetLocalPosition({0, 1, 0});
      bones[name] = &bone->transform();
      parent = &bone->transform();
    }
    // Needs the chain above to be complete: for a name not yet in the map, bones[under] would
    // insert a null parent.
    for (auto [name, under] : {std::pair{"Arm", "Spine"}, std::pair{"Leg", "Root"}}) {
      GameObject* bone = engine.CreateGameObject(name);
      bone->transform().SetParent(bones[under], false);
      bones[name] = &bone->transform();
    }
    std::string error;
    auto controller = AnimatorController::FromJson(graph, LoadTestClip, error);
    // EXPECT, as a gtest ASSERT returns from the function and does not compile in a constructor.
    EXPECT_TRUE(controller) << error;
    animator = root->AddComponent<Animator>();
    animator->SetController(controller);
  }
  // 1/32 is exact in binary, so sums of frames hit the clip and fade times without rounding: 16
  // frames are exactly 0.5 s.
  void Frames(int n, double dt = 1.0 / 32) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Folds angles above 180 to negative ones, so 350 reads as -10. The rotation is relative to the
  // parent, so the lean of Spine does not show up in Arm.
  float Angle(const char* bone, int axis) const {
    glm::vec3 e = QuatToEuler(bones.at(bone)->localRotation());
    return e[axis] > 180 ? e[axis] - 360 : e[axis];
  }
};

TEST(Animator, TransitionsFireOnTheirConditionsAndConsumeTriggers) {
  Rig rig;
  Animator& a = *rig.animator;
  rig.Frames(1);
  EXPECT_EQ(a.CurrentStateName(0), "Idle");

  a.SetBool("Move", true);
  rig.Frames(1);
  // The state's name is already that of the target while the fade to it is still running.
  EXPECT_EQ(a.CurrentStateName(0), "Walk");
  EXPECT_TRUE(a.IsInTransition(0));
  rig.Frames(16);  // 0.5 s of fade
  EXPECT_FALSE(a.IsInTransition(0));

  // Set twice before a step: one attack, and the trigger is gone afterwards.
  a.SetBool("Move", false);
  a.SetTrigger("Attack");
  a.SetTrigger("Attack");
  rig.Frames(1);
  EXPECT_EQ(a.CurrentStateName(0), "Attack");
  // Reading a trigger as a bool tells whether it is still waiting to be used.
  EXPECT_FALSE(a.GetBool("Attack"));
  rig.Frames(15);  // 0.47 s: not yet through the clip
  EXPECT_EQ(a.CurrentStateName(0), "Attack");
  rig.Frames(2);  // the exit time passed
  EXPECT_EQ(a.CurrentStateName(0), "Idle");
  EXPECT_EQ(rig.counter->hits, 1);
  // A second trigger left over from the double call would start another attack within these
  // frames.
  rig.Frames(4);
  EXPECT_EQ(a.CurrentStateName(0), "Idle");
}

TEST(Animator, LayerMasksWeightsSpeedsAndAdditiveBlend) {
  Rig rig;
  Animator& a = *rig.animator;
  rig.Frames(1);
  // Arm: base says 0, upper (weight 0.5, masked to the upper body) says 60: half way.
  EXPECT_NEAR(rig.Angle("Arm", 0), 30, 1e-3);
  // Spine: base and upper hold it straight, the additive lean adds 20 on top.
  EXPECT_NEAR(rig.Angle("Spine", 0), 20, 1e-3);
  EXPECT_NEAR(rig.Angle("Leg", 1), 0, 1e-3);  // idle: the walk is not playing

  struct Case {
    float upperWeight, breathWeight, arm, spine;
  };
  // At weight 1 the upper layer replaces the base, so Arm shows its full 60. The additive layer
  // scales what it adds: half of 20 gives 10.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 60, 0}, Case{0, 1, 0, 20}, Case{1, 0.5f, 60, 10}}) {
    SCOPED_TRACE(testing::Message() << c.upperWeight << " " << c.breathWeight);
    a.SetLayerWeight(a.GetLayerIndex("Upper"), c.upperWeight);
    a.SetLayerWeight(a.GetLayerIndex("Breath"), c.breathWeight);
    rig.Frames(1);
    EXPECT_NEAR(rig.Angle("Arm", 0), c.arm, 1e-3);
    EXPECT_NEAR(rig.Angle("Spine", 0), c.spine, 1e-3);
    EXPECT_NEAR(rig.Angle("Head", 0), 0, 1e-3);  // masked in, but no layer turns it
  }

  // A layer's speed parameter scales its clock only: the lower-body speed freezes the walk, the
  // upper-body speed leaves it alone.
  struct Speeds {
    float upper, lower;
    bool walks;
  };
  // With the lower speed at 0 the walk stays at its first key, so Leg remains at 0. An upper speed
  // of 0 must not have that effect.
  for (const Speeds& s : {Speeds{1, 1, true}, Speeds{0, 1, true}, Speeds{1, 0, false}}) {
    SCOPED_TRACE(testing::Message() << s.upper << " " << s.lower);
    // A fresh rig per case, so no clock or fade carries over.
    Rig walker;
    walker.animator->SetFloat("SpeedUpper", s.upper);
    walker.animator->SetFloat("SpeedLower", s.lower);
    walker.animator->SetBool("Move", true);
    // 1 s, twice the length of the fade to Walk.
    walker.Frames(32);
    if (s.walks) {
      EXPECT_GT(walker.Angle("Leg", 1), 10.0f);
    } else {
      EXPECT_NEAR(walker.Angle("Leg", 1), 0, 1e-3);
    }
  }
}

TEST(Animator, SelectorParameterCrossFadesBetweenItsClips) {
  Rig rig;
  Animator& a = *rig.animator;
  // The breath layer would add its own 20 degrees to Spine and hide the fade being measured.
  a.SetLayerWeight(2, 0);
  a.SetLayerWeight(1, 0);
  rig.Frames(1);
  EXPECT_NEAR(rig.Angle("Spine", 0), 0, 1e-3);
  a.SetInteger("pick", 1);
  rig.Frames(5);  // the fade starts in the step that sees the change: 0.125 s of its 0.25 s
  // Half way between 0 from `idle` and 20 from `lean`.
  EXPECT_NEAR(rig.Angle("Spine", 0), 10, 0.5);
  rig.Frames(8);
  EXPECT_NEAR(rig.Angle("Spine", 0), 20, 1e-3);
  // The clips change inside one state; no transition takes place.
  EXPECT_EQ(a.CurrentStateName(0), "Idle");
}

TEST(Animator, EventsFireOncePerPassAtAnyFrameRate) {
  // No default state is named, and the first one listed, Steps, is the one that plays.
  Json single = Json::parse(R"({"bones": ["Root"], "layers": [
      {"name": "Base", "states": [{"name": "Steps", "clip": "steps"}, {"name": "Once", "clip": "once"}],
       "transitions": [{"from": "Any", "to": "Once", "duration": 0, "conditions": [{"parameter": "go", "mode": "if"}]}]}],
      "parameters": [{"name": "go", "type": "trigger"}]})");
  // At 7 frames a second the event at 0.5 s lies between the frames at 0.429 and 0.571 s, so it is
  // found only if the whole span of a step is searched, not just its end.
  for (double fps : {30.0, 7.0, 4.0}) {
    SCOPED_TRACE(fps);
    Rig rig(single);
    // 2.9 s of frames: the loop's events at 0 and 0.5 s are passed at 0, 0.5, 1, 1.5, 2 and 2.5 s.
    int frames = static_cast<int>(2.9 * fps);
    rig.Frames(frames, 1.0 / fps);
    EXPECT_EQ(rig.counter->steps, 6);
    // A clip that does not loop fires its event once, however long it holds its last pose.
    rig.animator->SetTrigger("go");
    // Four lengths of the clip and one frame more, most of it spent holding the last pose.
    rig.Frames(static_cast<int>(4 * fps) + 1, 1.0 / fps);
    EXPECT_EQ(rig.counter->hits, 1);
  }
}

class LookAtCamera : public Component, public AnimatorIkListener {
public:
  glm::vec3 target{0};
  float weight = 1;
  // The look-at is requested anew in every pass, so the test steers it by changing the two fields
  // between frames.
  void OnAnimatorIK(Animator& animator) override {
    animator.SetLookAtWeight(weight, 0, 1);
    animator.SetLookAtPosition(target);
  }
};

TEST(Animator, LookAtTurnsTheHeadByItsWeight) {
  Rig rig;
  // Both upper layers are silenced. The lean of Spine would otherwise tilt the head and move it
  // away from the position the target is measured from.
  rig.animator->SetLayerWeight(1, 0);
  rig.animator->SetLayerWeight(2, 0);
  auto* look = rig.root->AddComponent<LookAtCamera>();
  glm::vec3 head = rig.bones["Head"]->position();
  // Level with the head, so the full turn is from +z to +x, a yaw of exactly 90 degrees. Weight
  // 0.5 gives 45.
  look->target = head + glm::vec3(10, 0, 0);  // to the right
  for (auto [weight, yaw] : {std::pair{1.0f, 90.0f}, std::pair{0.5f, 45.0f}, std::pair{0.0f, 0.0f}}) {
    look->weight = weight;
    rig.Frames(1);
    glm::vec3 forward = rig.bones["Head"]->rotation() * glm::vec3(0, 0, 1);
    // Yaw measured from +z towards +x, hence x as the first argument.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), yaw, 1e-2) << weight;
  }
  // Without a listener the pass leaves the pose alone.
  rig.engine.Destroy(look);
  rig.Frames(1);
  EXPECT_NEAR(rig.Angle("Head", 1), 0, 1e-3);
}

// Records the frame's hooks beside the tween and animation steps.
class OrderRecorder : public Component {
public:
  // Not owned, and used without a null check by the hooks, so it must be set before the first
  // frame.
  std::vector<std::string>* trace = nullptr;
  void Update() override { trace->push_back("Update"); }
  void LateUpdate() override { trace->push_back("LateUpdate"); }
  void Step() { trace->push_back("animation event"); }
};
// The same event name is registered for a second component type. The rig's object carries both,
// and the recorder has to be called beside the counter.
const bool orderEvents = RegisterAnimationEvent<OrderRecorder>("Step", &OrderRecorder::Step);

TEST(Animator, StepsAfterLateUpdateAndTweensBeforeIt) {
  Json graph = Json::parse(R"({"bones": ["Root"], "layers": [{"name": "Base", "states": [{"name": "Steps", "clip": "steps"}]}]})");
  Rig rig(graph);
  std::vector<std::string> trace;
  auto* recorder = rig.root->AddComponent<OrderRecorder>();
  recorder->trace = &trace;
  TweenManager::Of(rig.engine).To(*recorder, 0, 1, 10, [&](float) { trace.push_back("tween"); });
  // One frame is enough, since the clip has an event at time 0.
  rig.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"Update", "tween", "LateUpdate", "animation event"}));
}

TEST(AnimatorController, RefusesBrokenGraphsAndClipsWithAReason) {
  // One deliberate mistake: breakIt damages a good graph in one place, and says is a piece of the
  // message expected for it.
  struct Case {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* says;
  };
  // The indices below refer to the order of layers, states and transitions in Graph(), so
  // reordering it there changes what is broken here. Transition 3, for example, is the one from
  // Attack to Idle: without its exit time nothing is left that could fire it.
  const std::vector<Case> cases = {
      {"unknown parameter", [](Json& g) { g["layers"][0]["transitions"][1]["conditions"][0]["parameter"] = "Run"; },
       "\"Run\" is not a parameter"},
      {"unknown state", [](Json& g) { g["layers"][0]["transitions"][0]["to"] = "Fly"; }, "\"Fly\" is not a state"},
      {"unknown clip", [](Json& g) { g["layers"][0]["states"][1]["clip"] = "nowhere"; }, "clip nowhere"},
      {"unknown mask", [](Json& g) { g["layers"][1]["mask"] = "Tail"; }, "unknown mask"},
      {"no bones", [](Json& g) { g.erase("bones"); }, "missing \"bones\""},
      {"text as weight", [](Json& g) { g["layers"][1]["weight"] = "heavy"; }, "weight: expected a number"},
      {"weight past the float range", [](Json& g) { g["layers"][1]["weight"] = 1e300; },
       "weight: expected a number in the range of a float"},
      {"misspelt key", [](Json& g) { g["layers"][0]["transitions"][0]["exitTme"] = 0.5; }, "no field 'exitTme'"},
      {"null clip", [](Json& g) { g["layers"][0]["states"][1]["clip"] = nullptr; }, "clip: expected a string"},
      {"transition that never fires", [](Json& g) { g["layers"][0]["transitions"][3].erase("exitTime"); },
       "needs conditions or an exit time"},
      {"selector on a float", [](Json& g) { g["layers"][0]["states"][0]["selectBy"] = "SpeedUpper"; }, "int parameter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json graph = Graph();
    c.breakIt(graph);
    std::string error;
    EXPECT_FALSE(AnimatorController::FromJson(graph, LoadTestClip, error));
    // Searches for a fragment, so the wording around it can change freely. The text matters
    // because it has to name the offending item.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // Values such as -1e39 are valid doubles but lie beyond a float's limit of about 3.4e38. They
  // must be refused rather than become infinite. Key and event times have to lie within the clip,
  // and key times must rise.
  const std::vector<std::pair<Json, const char*>> clips = {
      {Json::parse(R"({"length": 0})"), "length"},
      {Json::parse(R"({"length": 1, "tracks": [{"bone": "A", "keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})"), "rising"},
      {Json::parse(R"({"length": 1, "tracks": [{"bone": "A", "keys": [[0, 0, 0]]}]})"), "[time, x, y, z]"},
      {Json::parse(R"({"length": 1, "tracks": [{"bone": "A", "keys": [[2, 0, 0, 0]]}]})"), "within the clip"},
      {Json::parse(R"({"length": 1, "events": [{"time": 3, "function": "Hit"}]})"), "within the clip"},
      {Json::parse(R"({"length": 1, "root": [[0, 1e300, 0, 0]]})"), "[time, x, y, z]"},
      {Json::parse(R"({"length": 1, "tracks": [{"bone": "A", "keys": [[0, 0, -1e39, 0]]}]})"), "[time, x, y, z]"},
      {Json::parse(R"([1, 2])"), "JSON object"},
      {Json::parse(R"({"length": 1, "lenght": 2})"), "no field 'lenght'"},
      {Json::parse(R"({"length": 1, "events": [{"time": 0.5, "function": 7}]})"), "events: item 0: function"},
  };
  for (const auto& [json, says] : clips) {
    std::string error;
    EXPECT_FALSE(AnimationClip::FromJson(json, error)) << json.dump();
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

TEST(AnimatorController, ShippedGraphsLoadWithTheParametersTheGameSets) {
  LogCapture log;
  Engine engine;
  // The real asset folder of the source tree, so editing a shipped graph or clip can fail this
  // test.
  engine.assets().SetRoot(gb::test::SourcePath("assets"));
  AnimationSystem& system = AnimationSystem::Of(engine);
  struct Case {
    const char* path;
    std::vector<std::string> parameters;
  };
  const std::vector<Case> cases = {
      {"anim/Enemy.controller", {"idle", "SpeedUpper", "SpeedLower", "Move", "Attack", "BreakFree", "PowerJump"}},
      {"anim/Player.controller", {"WalkSpeed", "TapeKnockBack", "Dead"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto graph = system.LoadController(c.path);
    ASSERT_TRUE(graph) << testing::PrintToString(log.Texts(LogLevel::Error));
    // A negative index means that the graph has no such parameter.
    for (const auto& p : c.parameters) EXPECT_GE(graph->FindParameter(p), 0) << p;
    EXPECT_EQ(graph->bones.size(), 11u);
  }
  // Dereferenced without a check, which holds because the loop above has already asserted that
  // this path loads.
  auto enemy = system.LoadController("anim/Enemy.controller");
  const auto& idle = enemy->layers[0].states[0];
  EXPECT_EQ(idle.motions.size(), 21u);  // one clip per idle animation value
  // Also false when the clip fails to load, so a broken clip fails the checks below too.
  auto hasEvent = [&](const char* clip, const char* function) {
    std::string error;
    auto c = system.LoadClip(clip, error);
    return c && std::any_of(c->events.begin(), c->events.end(), [&](const auto& e) { return e.function == function; });
  };
  EXPECT_TRUE(hasEvent("anim/clips/EnemyAttack.clip", "AnimationEventHit"));
  // Names are compared letter by letter, so the spelling in the clip has to be exactly this one.
  EXPECT_TRUE(hasEvent("anim/clips/EnemyBreakFree.clip", "AnimationEvent_BrakeFree"));
}

}  // namespace
// A clip of gigabytes (sparse, so it costs no disk) was read whole before anything refused it; a
// clip path written in a graph stays under the asset root.
TEST(AnimatorController, ClipsThatCannotBeReadFailTheGraphNamingTheClip) {
  test::TempAssetRoot files;
  // Builds the smallest graph that needs a clip: one bone, one layer and one state.
  auto graph = [](const std::string& clip) {
    return R"({"bones": ["A"], "layers": [{"name": "l", "states": [{"name": "s", "clip": ")" + clip + R"("}]}]})";
  };
  files.WriteAll({{"anim/Huge.controller", graph("anim/huge.clip")},
                  {"anim/Folder.controller", graph("anim")},
                  {"anim/Out.controller", graph("../huge.clip")},
                  {"anim/Abs.controller", graph(files.path() + "/anim/huge.clip")},
                  {"anim/huge.clip", ""}});
  // Extends the empty file to 3 GiB. The shift is done in uintmax_t because the result,
  // 3221225472, does not fit in a 32-bit int.
  std::filesystem::resize_file(files.path() + "/anim/huge.clip", std::uintmax_t{3} << 30);
  Engine engine;
  engine.assets().SetRoot(files.path());
  // The folder case works because `anim` exists as the parent of the files written above. The
  // absolute path points at a file inside the root and must still be refused for its form.
  const std::pair<const char*, const char*> cases[] = {
      {"anim/Huge.controller", "clip anim/huge.clip: is larger than the 8 MiB"},
      {"anim/Folder.controller", "clip anim: is a directory"},
      {"anim/Out.controller", "'../huge.clip' leads out of the asset root"},
      {"anim/Abs.controller", "is an absolute path"},
  };
  for (const auto& [path, says] : cases) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(AnimationSystem::Of(engine).LoadController(path, error));
    // The message must give the full path of the graph as well as the clip at fault, so that the
    // file to correct can be found.
    EXPECT_NE(error.find(std::string(files.path()) + "/" + path), std::string::npos) << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

}  // namespace gb
