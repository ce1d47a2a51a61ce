/*
 * Checks component and object lookups against small hierarchies whose answers are known, and the
 * search by type against a plain walk. Lookups on a GameObject go down or up the transform tree,
 * while those on the Engine go over its objects in creation order. Inactive objects are skipped
 * unless asked for, and destroyed ones disappear before the frame ends. The last tests search from
 * inside Awake and OnEnable, where everything that becomes active together must already be
 * visible.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace gb {
namespace {

// Not a Component itself, so looking up Marked shows that a search by interface finds the
// components that implement it.
class Marked {
public:
  virtual ~Marked() = default;
};
class Plain : public Component {};
class Mark : public Component, public Marked {};
class SpecialMark : public Mark {};

// root (Plain) -> a (Mark) -> a1 (SpecialMark)
//             -> b (inactive, Mark) -> b1 (SpecialMark)
struct Hierarchy {
  // The engine comes first because the initialisers below call Make, which uses it; a parent
  // stands above its children for the same reason.
  Engine engine;
  GameObject* root = Make("root", nullptr);
  GameObject* a = Make("a", root);
  GameObject* a1 = Make("a1", a);
  GameObject* b = Make("b", root);
  GameObject* b1 = Make("b1", b);
  Plain* rootPlain = root->AddComponent<Plain>();
  Mark* aMark = a->AddComponent<Mark>();
  SpecialMark* a1Special = a1->AddComponent<SpecialMark>();
  Mark* bMark = b->AddComponent<Mark>();
  SpecialMark* b1Special = b1->AddComponent<SpecialMark>();

  // Only b is switched off; b1 stays active itself and is inactive through its parent.
  Hierarchy() { b->SetActive(false); }
  GameObject* Make(const char* name, GameObject* parent) {
    GameObject* o = engine.CreateGameObject(name);
    if (parent) o->transform().SetParent(&parent->transform());
    return o;
  }
};

// Depth first puts a1, below a, ahead of b, so the full list is a, a1, b, b1. No Frame follows the
// Destroy, so the last two checks come before the frame end.
TEST(Lookup, ComponentsInChildrenAreFoundSelfFirstThenDepthFirstAndInactiveOnlyWhenAsked) {
  Hierarchy h;
  EXPECT_EQ(h.root->GetComponentInChildren<Mark>(), h.aMark);
  EXPECT_EQ(h.root->GetComponentInChildren<SpecialMark>(), h.a1Special);
  EXPECT_EQ(h.a->GetComponentInChildren<Mark>(), h.aMark) << "the object itself comes first";
  EXPECT_EQ(h.root->GetComponentInChildren<Marked>(), dynamic_cast<Marked*>(h.aMark)) << "interfaces";
  EXPECT_EQ(h.b->GetComponentInChildren<Mark>(), nullptr) << "an inactive object hides its subtree";
  EXPECT_EQ(h.b->GetComponentInChildren<SpecialMark>(true), h.b1Special);
  EXPECT_EQ(h.root->GetComponentsInChildren<Mark>(), (std::vector<Mark*>{h.aMark, h.a1Special}));
  EXPECT_EQ(h.root->GetComponentsInChildren<Mark>(true),
            (std::vector<Mark*>{h.aMark, h.a1Special, h.bMark, h.b1Special}));
  std::vector<Mark*> kept{h.b1Special, h.bMark};
  h.root->GetComponentsInChildren<Mark>(kept);
  EXPECT_EQ(kept, (std::vector<Mark*>{h.aMark, h.a1Special})) << "a kept list is emptied, then filled alike";
  // Compares addresses, so just one component can match. FindComponent looks at the object itself
  // and not below it, which is why a does not find the one on a1.
  auto isSpecial = [&](const Mark& m) { return &m == h.a1Special; };
  EXPECT_EQ(h.a1->FindComponent<Mark>(isSpecial), h.a1Special);
  EXPECT_EQ(h.a->FindComponent<Mark>(isSpecial), nullptr) << "a Mark that does not match";

  h.engine.Destroy(h.aMark);
  EXPECT_EQ(h.root->GetComponentInChildren<Mark>(), h.a1Special) << "a destroyed component is gone at once";
  EXPECT_EQ(h.a->FindComponent<Mark>([](const Mark&) { return true; }), nullptr);
}

// From a1 the way up is a1, a, root, so Plain is found two levels up. From b1, both b1 and b are
// inactive, and the root has no Mark.
TEST(Lookup, ComponentsInParentAreFoundSelfFirstThenUpwards) {
  Hierarchy h;
  EXPECT_EQ(h.a1->GetComponentInParent<Mark>(), h.a1Special);
  EXPECT_EQ(h.a1->GetComponentInParent<Plain>(), h.rootPlain);
  EXPECT_EQ(h.a1->GetComponentInParent<Marked>(), dynamic_cast<Marked*>(h.a1Special));
  EXPECT_EQ(h.root->GetComponentInParent<Mark>(), nullptr) << "never downwards";
  // Under an inactive parent, inactive objects are skipped on the way up unless asked.
  EXPECT_EQ(h.b1->GetComponentInParent<Mark>(), nullptr);
  EXPECT_EQ(h.b1->GetComponentInParent<Mark>(true), h.b1Special);
  EXPECT_EQ(h.b1->GetComponentsInParent<Mark>(true), (std::vector<Mark*>{h.b1Special, h.bMark}));
}

// Of two Enemy objects the one created first wins. It loses to second while inactive and wins
// again once active, so the time of switching on does not matter.
TEST(Lookup, FindWithTagGivesTheFirstActiveLiveObjectWithTheTag) {
  Engine engine;
  GameObject* first = engine.CreateGameObject("first");
  GameObject* second = engine.CreateGameObject("second");
  GameObject* other = engine.CreateGameObject("other");
  first->SetTag("Enemy");
  second->SetTag("Enemy");
  other->SetTag("Player");
  EXPECT_EQ(engine.FindWithTag("Enemy"), first);
  EXPECT_EQ(engine.FindWithTag("Player"), other);
  EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
  first->SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Enemy"), second);
  engine.Destroy(second);
  EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr) << "destroyed objects are not found, even before frame end";
  first->SetActive(true);
  EXPECT_EQ(engine.FindWithTag("Enemy"), first);
}

// The index behind FindObjectOfType must answer exactly as a walk over the objects in creation
// order would, through every way components come and go. Random operations, checked after each.
template <typename T>
std::vector<T*> WalkFor(const Engine& engine, bool includeInactive) {
  // Built afresh on each call, so this reference answer cannot go stale; an object with several
  // matching components contributes them all.
  std::vector<T*> out;
  for (GameObject* o : engine.AllObjects()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <typename T>
void ExpectIndexMatchesWalk(const Engine& engine, int step) {
  // A failed ASSERT returns from this helper but not from the test; the step in the message tells
  // after which operation the answers first differed.
  for (bool inactive : {false, true}) {
    std::vector<T*> walk = WalkFor<T>(engine, inactive);
    ASSERT_EQ(engine.FindObjectsOfType<T>(inactive), walk) << "step " << step << " inactive " << inactive;
    ASSERT_EQ(engine.FindObjectOfType<T>(inactive), walk.empty() ? nullptr : walk.front()) << "step " << step;
  }
}

TEST(Lookup, FindObjectOfTypeAnswersAsAWalkOverTheObjectsWould) {
  Engine engine;
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Looked up before anything exists, so that the index is kept current from the start.
  EXPECT_EQ(engine.FindObjectOfType<Marked>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Mark>(), nullptr);
  for (int step = 0; step < 400; ++step) {
    std::vector<GameObject*> objects = engine.AllObjects();
    // pick takes a remainder, so it must not be called with 0; the cases below that need an object
    // do nothing when there is none.
    GameObject* some = objects.empty() ? nullptr : objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
    switch (pick(8)) {
      case 0:
      case 1: engine.CreateGameObject("o")->AddComponent<Mark>(); break;
      case 2: engine.CreateGameObject("o")->AddComponent<Plain>(); break;
      case 3:
        if (some) some->AddComponent<SpecialMark>();  // onto an older object: it sorts in
        break;
      case 4:
        // Frames run only when case 7 is drawn, so the checks in between also cover objects
        // destroyed but still waiting for the frame end.
        if (some) engine.Destroy(some);
        break;
      case 5:
        if (some && !some->components().empty()) engine.Destroy(some->components().front().get());
        break;
      case 6:
        if (some) some->SetActive(!some->activeSelf());
        break;
      case 7: engine.Frame(1.0 / 60); break;
    }
    ExpectIndexMatchesWalk<Mark>(engine, step);
    ExpectIndexMatchesWalk<Marked>(engine, step);
    // A type looked up for the first time late is built from what exists.
    if (step == 200) ExpectIndexMatchesWalk<SpecialMark>(engine, step);
    if (step > 200) ExpectIndexMatchesWalk<SpecialMark>(engine, step);
  }
}

// What an Awake of a loaded set sees of its neighbours: the whole set active, whatever the order.
class Seeker : public Component {
public:
  std::vector<Mark*> seen;
  GameObject* deactivate = nullptr;
  void Awake() override {
    // The search comes before the switch-off, otherwise the object switched off would be missing
    // from seen.
    seen = engine().FindObjectsOfType<Mark>();
    if (deactivate) deactivate->SetActive(false);
  }
};

class AwakeCounter : public Mark {
public:
  int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST(Lookup, EveryAwakeOfALoadedSetSeesTheWholeSetActive) {
  Engine engine;
  GameObject* first = engine.CreateGameObjectUnderConstruction("first", nullptr);
  GameObject* later = engine.CreateGameObjectUnderConstruction("later", nullptr);
  GameObject* hidden = engine.CreateGameObjectUnderConstruction("hidden", nullptr);
  GameObject* switchedOff = engine.CreateGameObjectUnderConstruction("switched off", nullptr);
  hidden->SetActive(false);
  Seeker* seeker = first->AddComponent<Seeker>();
  seeker->deactivate = switchedOff;
  Mark* laterMark = later->AddComponent<AwakeCounter>();
  hidden->AddComponent<Mark>();
  auto* offMark = switchedOff->AddComponent<AwakeCounter>();
  // Awake is held back until this call, so components can be added and hidden switched off first.
  // The Seeker's object leads the list, so its Awake runs before the others.
  engine.CompleteConstruction({first, later, hidden, switchedOff});

  // The later object is found before its own Awake ran; the inactive one is not; the one the
  // first Awake switched off was seen active and then never woke.
  EXPECT_EQ(seeker->seen, (std::vector<Mark*>{laterMark, offMark}));
  EXPECT_EQ(static_cast<AwakeCounter*>(laterMark)->awakes, 1);
  EXPECT_EQ(offMark->awakes, 0);
  EXPECT_FALSE(switchedOff->activeInHierarchy());
}

class ChildSeeker : public Component {
public:
  std::vector<Mark*> seen;
  // The search skips inactive children, so a child counts only if it is already active when this
  // hook runs.
  void OnEnable() override { seen = gameObject().GetComponentsInChildren<Mark>(); }
};

TEST(Lookup, AnOnEnableOfAnObjectSwitchedOnSeesTheChildrenThatComeOnWithIt) {
  Engine engine;
  GameObject* parent = engine.CreateGameObject("parent");
  // Switched off before the seeker is added, otherwise its OnEnable would run before there are any
  // children.
  parent->SetActive(false);
  auto* seeker = parent->AddComponent<ChildSeeker>();
  GameObject* child = engine.CreateGameObject("child");
  child->transform().SetParent(&parent->transform());
  Mark* mark = child->AddComponent<Mark>();
  GameObject* off = engine.CreateGameObject("off");
  off->transform().SetParent(&parent->transform());
  off->SetActive(false);
  off->AddComponent<Mark>();
  parent->SetActive(true);
  EXPECT_EQ(seeker->seen, std::vector<Mark*>{mark});
}

}  // namespace
}  // namespace gb
