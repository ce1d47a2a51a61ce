/*
 * Drives an Engine by hand to pin down when scene requests take effect and what an unload leaves
 * in the object lists. An async request does its work inside a later Frame call, so the tests ask
 * first, step a frame, then check. One test makes its requests from an Awake that runs during a
 * load; the other unloads a crowded scene beside one that has gaps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/BuildList.h"

namespace gb {
namespace {

// Runs `onAwake` when the scene it sits in is built.
class SceneHook : public Component {
public:
  std::function<void()> onAwake;
  void Awake() override {
    if (onAwake) onAwake();
  }
};

// Two build-list scenes built without files: each holds one object named after the scene, with a
// hook whose Awake runs whatever the test put in `awake` for that scene.
struct TwoScenes {
  Engine engine;
  // Read when a scene is built, not when this struct is, so a test may fill a slot any time before
  // the load. An empty slot is fine, since the hook checks before calling.
  std::function<void()> awake[2];

  TwoScenes() {
    engine.scenes().SetBuildList(BuildList{{"scenes/First.json", "scenes/Second.json"}});
    engine.scenes().SetBuilder([this](Engine& e, Scene& scene, const std::string&, std::string&) {
      auto hook = std::make_unique<SceneHook>();
      // The hook has to be filled before AddComponent, because Awake runs inside that call.
      hook->onAwake = awake[scene.buildIndex()];
      e.CreateGameObject(scene.name(), &scene)->AddComponent(std::move(hook));  // wakes at once
      return true;
    });
  }
};

TEST(SceneCompletion, LoadsAndUnloadsAskedForWhileALoadCompletesWaitForTheNextFrame) {
  TwoScenes t;
  Scene* kept = t.engine.scenes().CreateScene("Kept");
  t.engine.CreateGameObject("Resident", kept);
  std::shared_ptr<AsyncOperation> load, unload;
  t.awake[0] = [&] {
    load = t.engine.scenes().LoadSceneAsync(1);
    unload = t.engine.scenes().UnloadSceneAsync(kept);
  };

  auto first = t.engine.scenes().LoadSceneAsync(0);
  t.engine.Frame(0.02);
  ASSERT_TRUE(first->isDone);
  ASSERT_TRUE(load && unload);
  EXPECT_FALSE(load->isDone);
  EXPECT_FALSE(unload->isDone);
  EXPECT_EQ(t.engine.Find("Second"), nullptr);
  EXPECT_NE(t.engine.Find("Resident"), nullptr);
  EXPECT_TRUE(kept->isLoaded());

  // The second frame serves both requests, the load of Second and the unload of Kept.
  t.engine.Frame(0.02);
  EXPECT_TRUE(load->isDone && !load->failed);
  EXPECT_TRUE(unload->isDone && !unload->failed);
  EXPECT_NE(t.engine.Find("Second"), nullptr);
  EXPECT_EQ(t.engine.Find("Resident"), nullptr);
  EXPECT_FALSE(kept->isLoaded());
  EXPECT_TRUE(kept->rootObjects().empty());
}

TEST(SceneCompletion, UnloadingAScenesManyRootsLeavesTheOtherScenesRootsInOrder) {
  Engine engine;
  Scene* crowd = engine.scenes().CreateScene("Crowd");
  Scene* stays = engine.scenes().CreateScene("Stays");
  std::vector<GameObject*> expected;
  for (int i = 0; i < 200; ++i) {
    engine.CreateGameObject("member", crowd);
    GameObject* o = engine.CreateGameObject("stayer " + std::to_string(i), stays);
    // Drops i = 0, 3, ..., 198, so 67 stayers go and 133 remain in creation order.
    if (i % 3 == 0)
      engine.Destroy(o);
    else
      expected.push_back(o);
  }
  engine.scenes().UnloadSceneAsync(crowd);
  engine.Frame(0.02);
  EXPECT_EQ(stays->rootObjects(), expected);
  EXPECT_EQ(engine.AllObjects(), expected);
  EXPECT_TRUE(crowd->rootObjects().empty());
}

}  // namespace
}  // namespace gb
