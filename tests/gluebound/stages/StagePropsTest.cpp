/*
 * Checks props that react to the completion of a numbered stage by switching objects on, moving a
 * gate or pushing a crate. The tests raise the level controller's completion event directly
 * instead of playing a stage, then step frames to see who acted and when. One test loads its props
 * from a scene file, the others build them in code, and the copying test looks at references
 * alone, without raising the event.
 */
#include <gtest/gtest.h>

#include <string>

#include "gluebound/level/LevelController.h"
#include "gluebound/stages/ActivateOnStage.h"
#include "gluebound/stages/AddForceOnStageComplete.h"
#include "gluebound/stages/MoveOnStageComplete.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneFile.h"
#include "support/TempAssetRoot.h"
#include "support/TestContext.h"

namespace gluebound {
namespace test {
/// A component written as game code, switched off in the scene.
class SleepingScript : public gb::Component {};
// Registered while the program's statics are initialised, so that the scene text below can name
// the type as a string.
const bool sleepingScriptRegistered = gb::RegisterType<SleepingScript>("SleepingScript");
}  // namespace test

namespace {

struct PropsRig {
  // Declared before the level: members are initialised in order, and the level is created in this
  // engine.
  gb::test::TestContext ctx;
  LevelController* level = ctx.engine.CreateGameObject("Level")->AddComponent<LevelController>();
  void Frames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) ctx.engine.Frame(seconds);
  }
};

TEST(ActivateOnStageTest, OnItsCompletionSwitchesOnObjectsAndGameComponentsAfterTheDelay) {
  gb::test::TempAssetRoot files;
  PropsRig rig;
  rig.ctx.engine.scenes().SetAssetRoot(files.path());
  std::string error;
  // The switch comes first and refers to objects listed after it, so its references have to
  // resolve forwards. Its list mixes a whole object, a game component, an empty entry and an
  // engine component; the empty entry must not stop the ones around it. Lazy starts disabled and
  // names no objects.
  ASSERT_TRUE(gb::BuildSceneFromFile(rig.ctx.engine, *rig.ctx.engine.scenes().CreateScene("props"),
                                     files.Write("scenes/Props.json", R"({"objects": [
    {"id": "switch", "name": "Switch", "components": [{"type": "ActivateOnStage", "fields": {
       "stage": 0, "delay": 0.5,
       "objects": [{"ref": "door"}, {"ref": "script", "component": "SleepingScript"}, null,
                   {"ref": "speaker", "component": "AudioSource"}]}}]},
    {"id": "lazy", "name": "Lazy", "components": [{"type": "ActivateOnStage", "enabled": false, "fields": {"stage": 1}}]},
    {"id": "door", "name": "Door", "active": false},
    {"id": "script", "name": "Script", "components": [{"type": "SleepingScript", "enabled": false}]},
    {"id": "speaker", "name": "Speaker", "components": [{"type": "AudioSource", "enabled": false}]}
  ]})"), error)) << error;
  gb::GameObject* door = nullptr;
  // The door starts inactive, so it is searched for among all objects by name.
  for (gb::GameObject* o : rig.ctx.engine.AllObjects())
    if (o->name() == "Door") door = o;
  ASSERT_TRUE(door);
  auto* script = rig.ctx.engine.FindObjectOfType<test::SleepingScript>();
  auto* speaker = rig.ctx.engine.FindObjectOfType<gb::AudioSource>();
  auto* lazy = rig.ctx.engine.Find("Lazy")->GetComponent<ActivateOnStage>();
  ASSERT_TRUE(script && speaker && lazy);
  rig.Frames(1);

  // Game time stands still: the delay is real time.
  rig.ctx.engine.time().timeScale = 0;
  rig.level->OnStageCompleted.Raise(0);
  // 24 frames are 0.4 s, short of the 0.5 s delay; the 9 after them bring the total to 0.55 s.
  rig.Frames(24);  // 0.4 s
  EXPECT_FALSE(door->activeSelf());
  EXPECT_FALSE(script->enabled());
  rig.Frames(9);
  EXPECT_TRUE(door->activeSelf());
  EXPECT_TRUE(script->enabled());
  EXPECT_FALSE(speaker->enabled()) << "engine components are switched through their objects";
  // Lazy waits for stage 1, so the completion of stage 0 must leave it off.
  EXPECT_FALSE(lazy->enabled());

  // With no objects of its own it switches itself on.
  rig.level->OnStageCompleted.Raise(1);
  // Lazy has to hear the event although it is disabled. Its scene entry sets no delay, and one
  // frame is enough.
  rig.Frames(1);
  EXPECT_TRUE(lazy->enabled());
}

TEST(ActivateOnStageTest, CopiesKeepTheirObjectsAndComponentsApart) {
  PropsRig rig;
  gb::GameObject* root = rig.ctx.engine.CreateGameObject("Prop");
  gb::GameObject* door = rig.ctx.engine.CreateGameObject("Door");
  door->transform().SetParent(&root->transform(), false);
  auto* script = door->AddComponent<test::SleepingScript>();
  auto* original = root->AddComponent<ActivateOnStage>();
  // The door and a component on it are both inside the copied hierarchy, which is what lets the
  // copy have its own versions of them.
  original->objects = {door, script, nullptr};

  gb::GameObject* copy = gb::Instantiate(*root);
  auto* copied = copy->GetComponent<ActivateOnStage>();
  ASSERT_EQ(copied->objects.size(), 3u);
  gb::GameObject* copiedDoor = &copy->transform().children().at(0)->gameObject();
  ASSERT_TRUE(copiedDoor);
  // If the references still pointed at the original, the copy would switch on the original's door
  // and leave its own closed.
  EXPECT_EQ(copied->objects[0].Get(), copiedDoor);
  EXPECT_EQ(copied->objects[1].Get(), copiedDoor->GetComponent<test::SleepingScript>());
  // An empty entry keeps its slot, so the list stays three long and the others keep their indices.
  EXPECT_EQ(copied->objects[2].Get(), nullptr);
}

TEST(StageCompletePropsTest, MoveAndPushActOnceOnTheirCompletionOnly) {
  PropsRig rig;
  gb::GameObject* gate = rig.ctx.engine.CreateGameObject("Gate");
  gate->transform().SetPosition({1, 0, 0});
  auto* move = gate->AddComponent<MoveOnStageComplete>();
  move->stage = 1;
  move->duration = 0.5f;
  move->delay = 0.25f;
  // An offset and not a destination: from (1, 0, 0) the gate ends at (1, 3, 0), with its x
  // unchanged.
  move->position = {0, 3, 0};

  gb::GameObject* crate = rig.ctx.engine.CreateGameObject("Crate");
  crate->AddComponent<gb::BoxCollider>();
  auto* body = crate->AddComponent<gb::Rigidbody>();
  // The crate is held still until its stage completes, and without gravity its speed comes from
  // the push alone.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  // The push acts as an impulse: 4 divided by a mass of 2 gives the expected speed of 2 along x.
  body->SetMass(2);
  auto* push = crate->AddComponent<AddForceOnStageComplete>();
  push->stage = 1;
  push->Force = {4, 0, 0};
  rig.Frames(1);

  rig.level->OnStageCompleted.Raise(0);
  // One second is longer than the gate's delay and move together (0.25 + 0.5 s), so a wrong
  // reaction to stage 0 would show.
  rig.Frames(60);
  EXPECT_FALSE(move->activated());
  EXPECT_FALSE(push->activated());
  EXPECT_EQ(gate->transform().position(), glm::vec3(1, 0, 0));
  EXPECT_TRUE(body->isKinematic());

  rig.level->OnStageCompleted.Raise(1);
  // Checked without a frame in between: the body is released and pushed inside the event itself.
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
  rig.Frames(12);  // 0.2 s: still waiting for its delay
  EXPECT_EQ(gate->transform().position(), glm::vec3(1, 0, 0));
  rig.level->OnStageCompleted.Raise(1);  // again: ignored by both
  // A second push would have doubled the speed to 4.
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
  // Together with the 12 frames before, this makes 1.2 s since the first completion, well past the
  // 0.75 s the gate needs.
  rig.Frames(60);
  EXPECT_NEAR(gate->transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(gate->transform().position().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace gluebound
