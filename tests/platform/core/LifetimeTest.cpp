/*
 * Checks what destroying objects, components and scenes does at once and what waits for the end of
 * the frame. Handles must test false as soon as Destroy returns, while the OnDisable and OnDestroy
 * hooks run inside the next Engine::Frame. Most tests build a small tree whose components write
 * their hook calls into one shared journal, so the order of the entries is the order of teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace gb {
namespace {

// An interface a component implements, reached through an InterfaceRef.
class Hooked {
public:
  virtual ~Hooked() = default;
};

// Writes "<object>.<hook>" into a journal it does not own. The pointer has to be set before a hook
// can run, which Tree::Make does right after adding the component.
class Journaled : public Component, public Hooked {
public:
  std::vector<std::string>* journal = nullptr;
  void OnDisable() override { journal->push_back(name() + ".OnDisable"); }
  void OnDestroy() override { journal->push_back(name() + ".OnDestroy"); }
};

// Member order matters: the initializers of the three pointers call Make, which needs the engine
// already built, and each child needs its parent's pointer.
struct Tree {
  Engine engine;
  std::vector<std::string> journal;
  GameObject* root = Make("root", nullptr);
  GameObject* child = Make("child", root);
  GameObject* grandchild = Make("grandchild", child);

  GameObject* Make(const char* name, GameObject* parent) {
    GameObject* o = engine.CreateGameObject(name);
    if (parent) o->transform().SetParent(&parent->transform());
    o->AddComponent<Journaled>()->journal = &journal;
    return o;
  }
};

TEST(Lifetime, HandlesTestFalseFromTheMomentOfDestroyAndHooksRunOnceAtFrameEnd) {
  Tree t;
  Ref<GameObject> child = t.child;
  Ref<Journaled> grandchildComponent = t.grandchild->GetComponent<Journaled>();
  InterfaceRef<Hooked> grandchildHook = t.grandchild->GetComponent<Hooked>();
  t.engine.Frame(0.02);
  EXPECT_TRUE(grandchildHook);

  t.engine.Destroy(t.child);
  EXPECT_FALSE(child);
  EXPECT_FALSE(grandchildComponent) << "children go with their parent";
  EXPECT_FALSE(grandchildHook) << "so do the interfaces their components implement";
  EXPECT_TRUE(t.journal.empty()) << "hooks wait for the end of the frame";
  EXPECT_EQ(t.engine.Find("child"), nullptr);

  t.engine.Destroy(t.child);  // a second Destroy changes nothing
  t.engine.Frame(0.02);
  std::vector<std::string> expected = {"child.OnDisable", "child.OnDestroy", "grandchild.OnDisable",
                                       "grandchild.OnDestroy"};
  // Four entries despite two Destroy calls: the parent comes before its child, and each object
  // finishes both hooks before the next one starts.
  EXPECT_EQ(t.journal, expected);
  EXPECT_EQ(t.root->transform().childCount(), 0);
  EXPECT_EQ(t.engine.AllObjects().size(), 1u);
}

TEST(Lifetime, DestroyingAComponentLeavesItsObject) {
  Tree t;
  auto* extra = t.root->AddComponent<Journaled>();
  extra->journal = &t.journal;
  Ref<Journaled> handle = extra;
  t.engine.Destroy(extra);
  EXPECT_FALSE(handle);
  // The root carried two Journaled components; the destroyed one is gone from lookups at once,
  // before its hooks have run.
  EXPECT_EQ(t.root->GetComponents<Journaled>().size(), 1u);
  t.engine.Frame(0.02);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"root.OnDisable", "root.OnDestroy"}));
  EXPECT_EQ(t.root->components().size(), 1u);
}

TEST(Lifetime, AnInactiveObjectIsDestroyedWithoutOnDisable) {
  Tree t;
  t.grandchild->SetActive(false);
  // Drops whatever deactivating wrote, so that the journal shows the destruction alone.
  t.journal.clear();
  t.engine.Destroy(t.grandchild);
  t.engine.Frame(0.02);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"grandchild.OnDestroy"}));
}

// Destroying a makes its OnDestroy destroy b while the frame's teardown is already under way. The
// single Frame call must pick up b too, or b would still be listed.
TEST(Lifetime, ObjectsDestroyedFromOnDestroyGoInTheSameFrame) {
  struct Chain : Component {
    Ref<GameObject> next;
    void OnDestroy() override {
      if (next) engine().Destroy(next.Get());
    }
  };
  Engine engine;
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b");
  a->AddComponent<Chain>()->next = b;
  engine.Destroy(a);
  engine.Frame(0.02);
  EXPECT_TRUE(engine.AllObjects().empty());
}

TEST(Lifetime, KeptObjectsSurviveTheUnloadOfTheirScene) {
  Engine engine;
  Scene* level = engine.scenes().CreateScene("Level");
  GameObject* kept = engine.CreateGameObject("kept", level);
  GameObject* dropped = engine.CreateGameObject("dropped", level);
  engine.DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef = kept, droppedRef = dropped;

  auto op = engine.scenes().UnloadSceneAsync(level);
  // The unload is only requested here; the next Frame carries it out.
  EXPECT_FALSE(op->isDone);
  engine.Frame(0.02);
  EXPECT_TRUE(op->isDone);
  // The Scene object must outlive its own unload, since it is still asked through the raw pointer.
  EXPECT_FALSE(level->isLoaded());
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(droppedRef);
  EXPECT_EQ(engine.FindObjectOfType<Transform>(), nullptr);  // Transform is no component
  EXPECT_EQ(engine.Find("kept"), kept);
}

}  // namespace
}  // namespace gb
