/*
 * Builds objects from JSON templates and from live objects through Instantiate, and checks what
 * the copies point at, where they stand, when their hooks run and what a refused copy leaves
 * behind. The fixture writes a gun template, a turret template that nests the gun, and a tuning
 * asset, then points the engine at that folder. Most tests start from these files; the live-copy
 * and pose tests build their own originals. The rule behind most checks is that references inside
 * the copied tree move to the copy, while those to outside objects and to assets stay as they are.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneFile.h"
#include "support/TempAssetRoot.h"
#include "support/TestTypes.h"

namespace gb {
namespace {

using test::TestAsset;
using test::TestFields;
using test::TestTarget;

// A gun whose fields point at its own barrel and at itself, and a turret that holds a gun
// instance and points into it.
const char* kGun = R"({"objects": [
  {"id": "gun", "name": "Gun", "components": [{"type": "TestFields", "fields": {
     "Speed": 3, "Target": {"ref": "barrel"}, "Buddy": {"ref": "barrel"},
     "Items": [{"Name": "self", "Target": {"ref": "gun"}}], "Config": {"asset": "data/Tuning.json"}}}]},
  {"id": "barrel", "name": "Barrel", "parent": "gun", "components": [{"type": "TestTarget", "fields": {"Value": 9}}]}]})";
// A reference such as gun/barrel goes through the nested instance's id to an object inside it. An
// override that names no object applies to the instance's root. The gun has no name here, so it
// keeps the one from its template.
const char* kTurret = R"({"objects": [
  {"id": "turret", "name": "Turret", "components": [{"type": "TestFields", "fields": {"Target": {"ref": "gun/barrel"}}}]},
  {"id": "gun", "parent": "turret", "template": "templates/Gun.json",
   "overrides": [{"component": "TestFields", "field": "Speed", "value": 5}]}]})";

class InstantiateTest : public ::testing::Test {
protected:
  // The files are written before the root is set, and every test gets a fresh folder and engine.
  InstantiateTest() {
    files.WriteAll({{"templates/Gun.json", kGun},
                    {"templates/Turret.json", kTurret},
                    {"data/Tuning.json", R"({"type": "TestAsset", "fields": {"Number": 1}})"}});
    engine.scenes().SetAssetRoot(files.path());
  }
  // Children are found by index, so the caller must know that one exists there.
  static GameObject& Child(GameObject& o, int i) { return o.transform().GetChild(i)->gameObject(); }

  // Declared before the engine, so the folder outlives it.
  test::TempAssetRoot files;
  Engine engine;
};

TEST_F(InstantiateTest, TemplateCopiesPointAtTheirOwnPartsAndShareAssets) {
  GameObject* first = Instantiate("templates/Gun.json");
  ASSERT_NE(first, nullptr);
  // With the file gone, the second copy can only come from the template already parsed.
  files.Remove("templates/Gun.json");  // the parsed template is kept
  GameObject* second = Instantiate("templates/Gun.json");
  ASSERT_NE(second, nullptr);
  for (GameObject* copy : {first, second}) {
    auto* f = copy->GetComponent<TestFields>();
    GameObject& barrel = Child(*copy, 0);
    EXPECT_EQ(f->Target.Get(), &barrel);
    EXPECT_EQ(f->Buddy.Get(), barrel.GetComponent<TestTarget>());
    // The template's reference to its own root must land on this copy, not on the other one.
    EXPECT_EQ(f->Items.at(0).Target.Get(), copy);
    EXPECT_FLOAT_EQ(f->Speed, 3);
  }
  // Assets are shared, not cloned, so both copies hold the same pointer.
  EXPECT_EQ(first->GetComponent<TestFields>()->Config, second->GetComponent<TestFields>()->Config);
  // Two copies of gun and barrel make four; the kept template adds no objects to the engine.
  EXPECT_EQ(engine.AllObjects().size(), 4u);
}

TEST_F(InstantiateTest, LiveCopyRemapsReferencesInsideAndKeepsThoseOutside) {
  GameObject* world = engine.CreateGameObject("World");
  auto* worldTarget = world->AddComponent<TestTarget>();
  GameObject* original = engine.CreateGameObject("Original");
  GameObject* part = engine.CreateGameObject("Part");
  part->transform().SetParent(&original->transform(), false);
  // Inactive and disabled states are set on the original to show that copying carries them over.
  part->SetActive(false);
  auto* partTarget = part->AddComponent<TestTarget>();
  partTarget->Value = 4;
  auto* partFields = part->AddComponent<TestFields>();
  // These two point outside the copied tree, from a component on a child, so they must come
  // through unchanged.
  partFields->Target = world;
  partFields->Buddy = worldTarget;
  partFields->SetEnabled(false);
  auto* fields = original->AddComponent<TestFields>();
  fields->Label = "original";
  fields->Target = part;
  fields->Buddy = partTarget;
  // One entry points inside the tree and one outside, so both rules are tested within a list of
  // structs.
  fields->Items = {{"self", 1, original}, {"world", 2, world}};
  fields->Config = engine.assets().Load<TestAsset>("data/Tuning.json");
  fields->Scratch = 5;

  // Given a component, Instantiate copies the whole object with its children and returns the
  // matching component on the copy.
  TestFields* copied = Instantiate(*fields);
  ASSERT_NE(copied, nullptr);
  GameObject& copy = copied->gameObject();
  ASSERT_NE(&copy, original);
  GameObject& copyPart = Child(copy, 0);
  EXPECT_EQ(copy.name(), "Original");
  EXPECT_FALSE(copyPart.activeSelf());
  EXPECT_EQ(copyPart.GetComponent<TestTarget>()->Value, 4);
  EXPECT_FALSE(copyPart.GetComponent<TestFields>()->enabled());

  EXPECT_EQ(copied->Label, "original");
  EXPECT_EQ(copied->Target.Get(), &copyPart);
  EXPECT_EQ(copied->Buddy.Get(), copyPart.GetComponent<TestTarget>());
  ASSERT_EQ(copied->Items.size(), 2u);
  EXPECT_EQ(copied->Items[0].Target.Get(), &copy);
  EXPECT_EQ(copied->Items[1].Target.Get(), world);
  EXPECT_EQ(copied->Config, fields->Config);
  EXPECT_EQ(copied->Scratch, 0) << "run-time state starts afresh";
  EXPECT_EQ(copyPart.GetComponent<TestFields>()->Target.Get(), world);
  EXPECT_EQ(copyPart.GetComponent<TestFields>()->Buddy.Get(), worldTarget);
  // The original is untouched.
  EXPECT_EQ(fields->Target.Get(), part);
  // Remapping must write to the copy alone; a change here would mean the source had been edited.
  EXPECT_EQ(fields->Items[0].Target.Get(), original);
}

TEST_F(InstantiateTest, SceneOverridesApplyAfterTemplateValuesAndReachNestedInstances) {
  // Object paths in overrides start at the instance they belong to, so gun/barrel reaches two
  // templates deep. The second turret has no overrides and serves as the control.
  files.Write("scenes/S.json", R"({"objects": [
    {"id": "enemy", "name": "Enemy"},
    {"id": "t1", "name": "Turret A", "template": "templates/Turret.json", "transform": {"position": [0, 1, 0]},
     "overrides": [{"object": "gun", "component": "TestFields", "field": "Speed", "value": 6},
                   {"object": "gun/barrel", "component": "TestTarget", "field": "Value", "value": 2},
                   {"component": "TestFields", "field": "Items", "value": [{"Name": "foe", "Target": {"ref": "enemy"}}]}]},
    {"id": "t2", "template": "templates/Turret.json"}]})");
  Scene* scene = engine.scenes().CreateScene("S");
  std::string error;
  // The scene is given by its full path, while the templates it names are found under the asset
  // root.
  ASSERT_TRUE(BuildSceneFromFile(engine, *scene, files.path() + "/scenes/S.json", error)) << error;
  // Enemy and the two turrets; the guns and barrels hang below them and are not roots.
  ASSERT_EQ(scene->rootObjects().size(), 3u);
  GameObject& a = *scene->rootObjects()[1];
  GameObject& b = *scene->rootObjects()[2];
  EXPECT_EQ(a.name(), "Turret A");
  // The scene gives this instance no name, so the template's own name stands.
  EXPECT_EQ(b.name(), "Turret");
  EXPECT_EQ(a.transform().localPosition(), glm::vec3(0, 1, 0));

  GameObject& gunA = Child(a, 0);
  GameObject& gunB = Child(b, 0);
  // The gun's template says 3, the turret's override 5 and the scene's 6; the outermost is applied
  // last and wins.
  EXPECT_FLOAT_EQ(gunA.GetComponent<TestFields>()->Speed, 6);  // scene over turret over gun
  EXPECT_FLOAT_EQ(gunB.GetComponent<TestFields>()->Speed, 5);  // turret over gun
  EXPECT_EQ(Child(gunA, 0).GetComponent<TestTarget>()->Value, 2);
  // Still the template's 9, so the override on the first turret did not change the shared parsed
  // template.
  EXPECT_EQ(Child(gunB, 0).GetComponent<TestTarget>()->Value, 9);
  // A value written in the scene refers to the scene's objects.
  auto* fieldsA = a.GetComponent<TestFields>();
  ASSERT_EQ(fieldsA->Items.size(), 1u);
  // The id enemy exists only in the scene file, so this value must be resolved there and not among
  // the turret's ids.
  EXPECT_EQ(fieldsA->Items[0].Target.Get(), scene->rootObjects()[0]);
  EXPECT_TRUE(b.GetComponent<TestFields>()->Items.empty());
}

TEST_F(InstantiateTest, NestedTemplateInstanceIsBuiltWithItsOwnReferences) {
  GameObject* turret = Instantiate("templates/Turret.json");
  ASSERT_NE(turret, nullptr);
  GameObject& gun = Child(*turret, 0);
  GameObject& barrel = Child(gun, 0);
  EXPECT_EQ(gun.name(), "Gun");
  // The turret gets here by gun/barrel and the gun by its own barrel; both must end at the same
  // object.
  EXPECT_EQ(turret->GetComponent<TestFields>()->Target.Get(), &barrel);
  EXPECT_EQ(gun.GetComponent<TestFields>()->Target.Get(), &barrel);
  EXPECT_EQ(gun.GetComponent<TestFields>()->Items.at(0).Target.Get(), &gun);
  EXPECT_FLOAT_EQ(gun.GetComponent<TestFields>()->Speed, 5);
}

TEST_F(InstantiateTest, PoseFollowsKeepWorldPoseUnderARotatedScaledParent) {
  files.Write("templates/Pose.json", R"({"objects": [{"id": "p",
      "transform": {"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [3, 3, 3]}}]})");
  GameObject* parent = engine.CreateGameObject("Parent");
  parent->transform().SetLocalPosition({1, 2, 3});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  // The live original has the template's local pose under a holder lifted 10 up.
  GameObject* holder = engine.CreateGameObject("Holder");
  holder->transform().SetLocalPosition({0, 10, 0});
  GameObject* original = engine.CreateGameObject("Original");
  original->transform().SetParent(&holder->transform(), false);
  original->transform().SetLocalPosition({1, 0, 0});
  original->transform().SetLocalEulerAngles({0, 90, 0});
  original->transform().SetLocalScale({3, 3, 3});

  struct Case {
    const char* name;
    bool fromTemplate;
    bool withParent;
    bool keepWorldPose;
    glm::vec3 position;  // world, worked out by hand: the parent turns +x into -z and doubles it
    float yaw;           // world rotation about y, degrees
    float scale;         // world scale
  };
  // Worked example for the local cases: (1, 0, 0) doubled is (2, 0, 0), turned 90 degrees it is
  // (0, 0, -2), and added to the parent's (1, 2, 3) it gives (1, 2, 1). Yaw is 90 + 90 = 180 and
  // scale 2 * 3 = 6. When the world pose is kept, a template's own pose counts as world, while a
  // live object brings the holder's lift of 10. With no parent the object keeps that lift even
  // though the flag is false.
  const std::vector<Case> cases = {
      {"TemplateLocal", true, true, false, {1, 2, 1}, 180, 6},
      {"TemplateWorld", true, true, true, {1, 0, 0}, 90, 3},
      {"TemplateNoParent", true, false, false, {1, 0, 0}, 90, 3},
      {"ObjectLocal", false, true, false, {1, 2, 1}, 180, 6},
      {"ObjectWorld", false, true, true, {1, 10, 0}, 90, 3},
      {"ObjectNoParent", false, false, false, {1, 10, 0}, 90, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null parent asks for a root object.
    Transform* under = c.withParent ? &parent->transform() : nullptr;
    GameObject* copy = c.fromTemplate ? Instantiate("templates/Pose.json", under, c.keepWorldPose)
                                      : Instantiate(*original, under, c.keepWorldPose);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), under);
    glm::vec3 p = copy->transform().position();
    EXPECT_NEAR(glm::distance(p, c.position), 0, 1e-4) << p.x << " " << p.y << " " << p.z;
    EXPECT_LT(AngleBetween(copy->transform().rotation(), EulerToQuat({0, c.yaw, 0})), 1e-2f);
    // All scales are uniform, so one axis is enough.
    EXPECT_NEAR(copy->transform().lossyScale().x, c.scale, 1e-4);
  }

  // In this overload position and rotation are world values despite the parent. Read as local, (5,
  // 5, 5) would end up at (11, 12, -7).
  GameObject* placed = Instantiate("templates/Pose.json", glm::vec3(5, 5, 5), glm::quat(1, 0, 0, 0), &parent->transform());
  ASSERT_NE(placed, nullptr);
  EXPECT_NEAR(glm::distance(placed->transform().position(), glm::vec3(5, 5, 5)), 0, 1e-4);
  EXPECT_LT(AngleBetween(placed->transform().rotation(), glm::quat(1, 0, 0, 0)), 1e-2f);
}

TEST_F(InstantiateTest, HooksRunAtOnceWhenActiveAndWaitUnderAnInactiveParent) {
  GameObject* gun = Instantiate("templates/Gun.json");
  auto* f = gun->GetComponent<TestFields>();
  // Awake and enable have run by the time Instantiate returns.
  EXPECT_EQ(f->awakeCount, 1);
  EXPECT_EQ(f->enableCount, 1);
  // References must be wired up before Awake, so that hooks can use them.
  EXPECT_TRUE(f->targetSetInAwake);
  // Start waits for the next frame, where it runs along with the first update.
  EXPECT_EQ(f->startCount, 0);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(f->startCount, 1);
  EXPECT_EQ(f->updateCount, 1);

  GameObject* sleeper = engine.CreateGameObject("Sleeper");
  // The parent is inactive before the copy is made, so the copy is never active in the hierarchy
  // until the parent wakes.
  sleeper->SetActive(false);
  auto* asleep = Instantiate("templates/Gun.json", &sleeper->transform())->GetComponent<TestFields>();
  EXPECT_EQ(asleep->awakeCount, 0);
  sleeper->SetActive(true);
  // Exactly one: the waiting Awake runs once on activation and is not lost or repeated.
  EXPECT_EQ(asleep->awakeCount, 1);
  EXPECT_EQ(asleep->enableCount, 1);
}

// A component type that is not registered, so a live object carrying it cannot be copied.
class Unregistered : public Component {};

TEST_F(InstantiateTest, RefusalLogsOneErrorAndLeavesNothing) {
  files.Write("templates/Bad.json",
              R"({"objects": [{"id": "r", "name": "R", "components": [{"type": "TestFields", "fields": {"Count": -1}}]}]})");
  GameObject* odd = engine.CreateGameObject("Odd");
  odd->AddComponent<TestTarget>();
  // Added after a component that can be copied, so the refusal must cover the whole object and not
  // just skip this part.
  odd->AddComponent<Unregistered>();
  GameObject* doomed = engine.CreateGameObject("Doomed");
  engine.Destroy(doomed);
  // Counted after Destroy, and no frame runs below, so the count can only change if a refused call
  // leaves something behind.
  std::size_t before = engine.AllObjects().size();

  struct Case {
    const char* name;
    // Wrapped in a function so that the call happens inside the loop, after its LogCapture is in
    // place.
    std::function<GameObject*()> make;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"DefectiveTemplate", [] { return Instantiate("templates/Bad.json"); },
       "templates/Bad.json: object 'r' (R), component TestFields, field 'Count'"},
      {"MissingTemplate", [] { return Instantiate("templates/Gone.json"); }, "templates/Gone.json: does not exist"},
      {"UnregisteredComponent", [&] { return Instantiate(*odd); }, "'Odd' has a component"},
      {"DestroyedParent", [&] { return Instantiate("templates/Gun.json", &doomed->transform()); }, "is destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(c.make(), nullptr);
    // Exactly one error for each refusal; the ASSERT also guards the index into the texts below.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(c.fragment), std::string::npos) << log.Texts(LogLevel::Error)[0];
    // A half-built copy must be gone at once, without waiting for a frame to clear it.
    EXPECT_EQ(engine.AllObjects().size(), before);
  }
}

}  // namespace
}  // namespace gb
