/*
 * Runs small scenes in an engine to check helpers for components, delayed calls, layers, transform
 * axes and bounds, and a component that activates one of its elements at random. Each test builds
 * its own engine, so objects and clock are not shared between tests. Time passes only through
 * explicit Frame calls, which makes the delays countable in frames. For the random draw the seed
 * goes into the engine's platform before the component becomes active.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gluebound/framework/helpers/Null.h"
#include "gluebound/framework/helpers/RandomElement.h"
#include "gluebound/framework/helpers/SceneObjectEx.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/HasWorldBounds.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"

namespace gluebound {
namespace {

// Has no behaviour of its own: it is a type to look up and a host for the delayed calls.
class Marker : public gb::Component {};

// Stands in for a renderer or collider: a box of its own.
class Box : public gb::Component, public gb::HasWorldBounds {
public:
  gb::Bounds box;
  gb::Bounds worldBounds() const override { return box; }
};

TEST(SceneObjectEx, ComponentsLifetimeAndDelayedCalls) {
  gb::Engine engine;
  gb::GameObject* object = engine.CreateGameObject("object");

  Marker* added = SceneObjectEx::GetOrAddComponent<Marker>(*object);
  EXPECT_EQ(SceneObjectEx::GetOrAddComponent<Marker>(*object), added);
  EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);

  int calls = 0;
  SceneObjectEx::DelayedCall(*added, 0.5f, [&] { ++calls; });
  // 29 frames come to about 0.483 s, just short of the 0.5 s delay. The two frames after the check
  // pass it, with one to spare for rounding in the summed time.
  for (int i = 0; i < 29; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(calls, 0);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(calls, 1);

  // A call whose host goes first never comes; the object's handles test false at once.
  SceneObjectEx::DelayedCall(*added, 0.1f, [&] { ++calls; });
  // The handle is taken while the object is alive, so that it can be asked about the object after
  // the destruction.
  gb::Ref<gb::GameObject> handle(object);
  SceneObjectEx::Destroy(*object);
  EXPECT_TRUE(Null::Is(handle));
  EXPECT_FALSE(Null::IsNot(handle));
  // 30 frames are 0.5 s, well past the 0.1 s delay, so a call that outlived its host would have
  // raised the count to 2.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(calls, 1);

  const int* nothing = nullptr;
  EXPECT_TRUE(Null::Is(nothing));
  EXPECT_TRUE(Null::IsNot(&calls));
}

TEST(SceneObjectEx, LayersAxesAndDistances) {
  gb::Engine engine;
  gb::GameObject* a = engine.CreateGameObject("a");
  gb::GameObject* b = engine.CreateGameObject("b");
  a->SetLayer(9);
  // Layer n is bit n of the mask, so layer 9 matches 1 << 9.
  EXPECT_TRUE(SceneObjectEx::LayerInsideMask(*a, 1u << 9));
  EXPECT_TRUE(SceneObjectEx::LayerInsideMask(*a, ~0u));
  EXPECT_FALSE(SceneObjectEx::LayerInsideMask(*a, ~(1u << 9)));
  a->SetLayer(31);
  // Layer 31 is the top bit of a 32-bit mask, the sign bit if the mask were handled as a signed
  // int.
  EXPECT_TRUE(SceneObjectEx::LayerInsideMask(*a, 0x80000000u));

  // Position axes are world axes, also under a moved parent; scale axes are local.
  b->transform().SetPosition({10, 0, 0});
  a->transform().SetParent(&b->transform());
  SceneObjectEx::x(*a, 3);
  SceneObjectEx::y(*a, 4);
  SceneObjectEx::z(*a, -1);
  EXPECT_EQ(a->transform().position(), glm::vec3(3, 4, -1));
  // World x 3 under a parent at 10 is local x 3 - 10 = -7. The parent has not moved along y and z,
  // so those agree.
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(-7, 4, -1));
  EXPECT_EQ(SceneObjectEx::y(*a), 4);
  SceneObjectEx::lsx(*a, 2);
  SceneObjectEx::lsz(*a, 5);
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2, 1, 5));
  EXPECT_EQ(SceneObjectEx::lsy(*a), 1);
  // From (3, 4, -1) to (10, 0, 0) the differences are 7, 4 and 1 in size.
  EXPECT_FLOAT_EQ(SceneObjectEx::Distance(*a, *b), std::sqrt(49.0f + 16.0f + 1.0f));

  EXPECT_EQ(SceneObjectEx::xy({1, 2, 3}), glm::vec2(1, 2));
  EXPECT_EQ(SceneObjectEx::xz({1, 2, 3}), glm::vec2(1, 3));
  EXPECT_EQ(SceneObjectEx::yz({1, 2, 3}), glm::vec2(2, 3));
}

TEST(SceneObjectEx, BoundsHoldThePositionAndEveryActiveBoxBelow) {
  gb::Engine engine;
  gb::GameObject* root = engine.CreateGameObject("root");
  root->transform().SetPosition({1, 1, 1});
  // Without any box the bounds shrink to a point at the object's own position.
  EXPECT_EQ(SceneObjectEx::GetBounds(*root), (gb::Bounds{{1, 1, 1}, {1, 1, 1}}));

  gb::GameObject* child = engine.CreateGameObject("child");
  child->transform().SetParent(&root->transform());
  child->AddComponent<Box>()->box = {{3, 0, 0}, {5, 2, 2}};
  gb::GameObject* hidden = engine.CreateGameObject("hidden");
  hidden->transform().SetParent(&root->transform());
  // If inactive objects counted, this box would pull the minimum x down to -51.
  hidden->AddComponent<Box>()->box = {{-51, -1, -1}, {-49, 1, 1}};
  hidden->SetActive(false);

  const gb::Bounds bounds = SceneObjectEx::GetBounds(*root);
  // The child's box begins at x 3, but the root's position at x 1 belongs to the bounds too. The
  // other two axes get their minimum of 0 from the box.
  EXPECT_EQ(bounds.min, glm::vec3(1, 0, 0));
  EXPECT_EQ(bounds.max, glm::vec3(5, 2, 2));
}

TEST(RandomElement, ActivatesOneUniformlyDrawnElementAndLeavesTheOthers) {
  gb::Engine engine;
  std::map<int, int> drawn;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    engine.platform().random() = gb::Random(seed);
    std::vector<gb::GameObject*> elements;
    for (int i = 0; i < 3; ++i) {
      elements.push_back(engine.CreateGameObject("element"));
      elements.back()->SetActive(false);
    }
    gb::GameObject* holder = engine.CreateGameObject("holder");
    // The holder stays inactive while the list is filled, so the draw happens only on activation,
    // when all three elements are there.
    holder->SetActive(false);
    auto* component = holder->AddComponent<RandomElement>();
    for (gb::GameObject* e : elements) component->Elements.emplace_back(e);
    holder->SetActive(true);

    int active = 0;
    for (int i = 0; i < 3; ++i)
      if (elements[static_cast<std::size_t>(i)]->activeSelf()) ++active, ++drawn[i];
    ASSERT_EQ(active, 1) << "seed " << seed;
    for (gb::GameObject* e : elements) engine.Destroy(e);
    engine.Destroy(holder);
    engine.Frame(1.0 / 60);
  }
  // About 300 / 3 = 100 draws are expected for each element. The seeds are fixed, so the counts do
  // not vary between runs.
  for (int i = 0; i < 3; ++i) EXPECT_GT(drawn[i], 70) << "element " << i;

  // No element to draw: a warning, nothing else.
  gb::LogCapture log;
  // The holder is active from the start, so the draw is tried inside AddComponent and no frame is
  // needed before the count.
  engine.CreateGameObject("empty")->AddComponent<RandomElement>();
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace gluebound
