/*
 * Checks that a scene file can wire trigger hooks to named operations on other objects, and that a
 * bad wiring stops the load with a message saying where and why. SceneWith writes one small yard
 * as JSON around the wiring under test. The good wiring is loaded, its hooks are called by hand,
 * and the scene is copied to see that the copy acts on its own lamp. The bad ones go through both
 * the scene loader and the asset check, which have to report the same cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "gluebound/props/AlarmLight.h"
#include "gluebound/props/CollectibleGun.h"
#include "gluebound/props/CollisionNotifier.h"
#include "gluebound/props/DragTo.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/AssetFileCheck.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneFile.h"
#include "support/TempAssetRoot.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

/// A sensor wired to a lamp, a cart and a pick-up; `enter` is the trigger-enter wiring.
std::string SceneWith(const std::string& enter) {
  // The wiring is pasted in as it is, so it must be a complete JSON array. The sensor refers to
  // the lamp, which comes later in the list, so references have to be resolved without regard to
  // file order.
  return R"({"objects": [
    {"id": "yard", "name": "Yard"},
    {"id": "sensor", "name": "Sensor", "parent": "yard", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true}},
      {"type": "CollisionNotifier", "fields": {
        "TriggerEnter": )" + enter + R"(,
        "TriggerExit": [{"target": {"ref": "lamp", "component": "AlarmLight"}, "operation": "Off"}]}}]},
    {"id": "lamp", "name": "Lamp", "parent": "yard", "components": [{"type": "AlarmLight"}]},
    {"id": "cart", "name": "Cart", "parent": "yard", "transform": {"position": [0, 0, -2]},
     "components": [{"type": "DragTo", "fields": {"target": {"ref": "sensor"}}}]},
    {"id": "gun", "name": "Gun", "parent": "yard", "components": [{"type": "CollectibleGun"}]}
  ]})";
}

// The cart's entry names no component, so the operation has to be found on the object itself. The
// last entry has a null target and must not disturb the others.
const char* const kWired = R"([
  {"target": {"ref": "lamp", "component": "AlarmLight"}, "operation": "On"},
  {"target": {"ref": "cart"}, "operation": "SetDirection"},
  {"target": {"ref": "gun", "component": "CollectibleGun"}, "operation": "Collect"},
  {"target": null, "operation": "On"}])";

TEST(CollisionNotifierTest, TriggerHooksRunTheCallsTheSceneWiresAndCopiesCallTheirOwnTargets) {
  gb::test::TempAssetRoot files;
  gb::test::TestContext ctx;
  ctx.engine.scenes().SetAssetRoot(files.path());
  std::string error;
  ASSERT_TRUE(gb::BuildSceneFromFile(ctx.engine, *ctx.engine.scenes().CreateScene("yard"),
                                     files.Write("scenes/Yard.json", SceneWith(kWired)), error))
      << error;
  // One frame before the hooks are called, so the components have been through a normal start.
  ctx.engine.Frame(1.0 / 60);
  auto* notifier = ctx.engine.FindObjectOfType<CollisionNotifier>();
  auto* lamp = ctx.engine.FindObjectOfType<AlarmLight>();
  auto* cart = ctx.engine.FindObjectOfType<DragTo>();
  auto* gun = ctx.engine.FindObjectOfType<CollectibleGun>();
  ASSERT_TRUE(notifier && lamp && cart && gun);
  gb::Collider& other = *ctx.engine.CreateGameObject("other")->AddComponent<gb::BoxCollider>();
  int heard = 0;
  // Comparing addresses makes this count only when the event passes on the very collider given to
  // the hook.
  notifier->OnTriggerEnterEvent.Subscribe([&](gb::Collider& c) { heard += &c == &other ? 1 : 0; });

  gb::LogCapture log;  // the gun has no item: one line
  // Called directly, so no bodies have to meet in the physics world.
  notifier->OnTriggerEnter(other);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(lamp->isOn());
  // From the cart at z = -2 to the sensor at the origin, as a vector of length one.
  EXPECT_EQ(cart->direction(), glm::vec3(0, 0, 1));
  EXPECT_TRUE(gun->collected());
  notifier->OnTriggerExit(other);
  // The exit wiring holds the single call Off, which undoes the On from entering.
  EXPECT_FALSE(lamp->isOn());

  // A copy's wiring reaches the copy's lamp, not the original's.
  gb::GameObject* copy = gb::Instantiate(*ctx.engine.Find("Yard"));
  ASSERT_TRUE(copy);
  auto* copiedNotifier = copy->GetComponentInChildren<CollisionNotifier>();
  auto* copiedLamp = copy->GetComponentInChildren<AlarmLight>();
  // The copied lamp must be another object than the first, or the two checks at the end would mean
  // nothing.
  ASSERT_TRUE(copiedNotifier && copiedLamp && copiedLamp != lamp);
  copiedNotifier->OnTriggerEnter(other);
  EXPECT_TRUE(copiedLamp->isOn());
  // The original was switched off by the exit above, so a copy still wired to it would light it
  // here.
  EXPECT_FALSE(lamp->isOn());
}

TEST(CollisionNotifierTest, AWiringThatNamesNoOperationOfItsTargetFailsTheLoadAndTheCheck) {
  struct Case {
    const char* what;
    std::string enter;
    // A part of the expected message. For a misspelt name it includes the operations the type does
    // have, so the author of a scene can correct it.
    std::string says;
  };
  const Case cases[] = {
      {"a misspelt operation", R"([{"target": {"ref": "lamp", "component": "AlarmLight"}, "operation": "Of"}])",
       "operation 'Of': AlarmLight has only On, Off"},
      {"an operation of another type", R"([{"target": {"ref": "cart", "component": "DragTo"}, "operation": "On"}])",
       "DragTo has only SetDirection"},
      {"a type without operations", R"([{"target": {"ref": "sensor", "component": "BoxCollider"}, "operation": "On"}])",
       "BoxCollider has no operations"},
      {"an object that is not there", R"([{"target": {"ref": "nowhere"}, "operation": "On"}])", "nowhere"},
      {"no operation", R"([{"target": {"ref": "lamp"}}])", "\"operation\""},
      {"a number for the operation", R"([{"target": {"ref": "lamp"}, "operation": 3}])", "operation: expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gb::test::TempAssetRoot files;
    // The loader and the asset check read this same file.
    const std::string path = files.Write("scenes/Yard.json", SceneWith(c.enter));
    gb::test::TestContext ctx;
    ctx.engine.scenes().SetAssetRoot(files.path());
    std::string error;
    EXPECT_FALSE(gb::BuildSceneFromFile(ctx.engine, *ctx.engine.scenes().CreateScene("yard"), path, error));
    // The message has to lead to the place: the field and the index of the entry, which is 0 as
    // each case has one entry.
    EXPECT_NE(error.find("field 'TriggerEnter': item 0: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // A failed load leaves no objects behind, not even those whose own description was in order.
    EXPECT_EQ(ctx.engine.Find("Lamp"), nullptr);
    // The check needs no engine and gives one message for the file.
    const std::vector<std::string> checked = gb::CheckAssetFiles({path}, files.path());
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_NE(checked[0].find(c.says), std::string::npos) << checked[0];
  }
}

}  // namespace
}  // namespace gluebound
