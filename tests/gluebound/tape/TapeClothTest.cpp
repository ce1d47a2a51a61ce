/*
 * Tests the sheet simulation on its own, without mesh or materials. Generate lays out a grid of
 * nodes and links each to its neighbours, Throw sends the sheet off, the world's steps or direct
 * Simulate calls move it and stick nodes to bodies, and Freeze pulls free nodes onto stuck ones.
 * Newly touched bodies are reported through OnAttached, so listeners subscribe before the throw.
 * Small cases pin exact sizes, links and positions; a pinned hash and a long random run guard the
 * step as a whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "gluebound/tape/TapeCloth.h"
#include "platform/math/Random.h"
#include "gluebound/tape/TapeWorld.h"

namespace gluebound {
namespace {

using test::TapeWorld;

struct SizeCase {
  glm::vec2 size;
  int sizeX, sizeY;
  float offsetX;
};

TEST(TapeClothTest, SizesFollowSinglePrecisionFloorAndNeverDropBelowTwoByTwo) {
  const SizeCase cases[] = {
      {{1.0f, 1.2f}, 4, 5, 1.0f / 3.0f},  // 1.0 / 0.3 = 3.33
      {{0.9f, 1.2f}, 3, 5, 0.45f},        // 0.9 / 0.3 falls just short of 3 in floats
      {{0.3f, 0.3f}, 2, 2, 0.3f},
      {{0.1f, 0.05f}, 2, 2, 0.1f},        // shorter than one gap: still a sheet
  };
  TapeWorld w;
  for (const SizeCase& c : cases) {
    TapeCloth* cloth = w.Cloth({0, 0, 0});
    // The node count is floor(size / gap) + 1, at least 2, and the real spacing is size / (count -
    // 1). So 1.0 gives 3 + 1 = 4 nodes 1/3 apart, while 0.9, whose quotient falls short of 3,
    // gives 2 + 1 = 3 nodes 0.45 apart.
    cloth->Generate(c.size, 0.3f);
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
    EXPECT_EQ(cloth->SizeX(), c.sizeX);
    EXPECT_EQ(cloth->SizeY(), c.sizeY);
    EXPECT_FLOAT_EQ(cloth->NodeOffset().x, c.offsetX);
    EXPECT_NEAR(cloth->Grid(c.sizeX - 1, 0).position.x, c.size.x, 1e-5f);  // spans the length exactly
    EXPECT_EQ(cloth->nodes().size(), static_cast<std::size_t>(c.sizeX * c.sizeY));
  }
}

TEST(TapeClothTest, SizeRequestsThatAreNotFinitePositiveNumbersAreIgnored) {
  TapeWorld w;
  TapeCloth* cloth = w.Cloth({0, 0, 0});
  const float nan = std::nanf(""), inf = INFINITY;
  // A node count is a whole number, and converting NaN or infinity to one is undefined in C++, so
  // such sizes must be turned away before any counting.
  for (glm::vec2 size : {glm::vec2(nan, 1), glm::vec2(1, inf), glm::vec2(0, 1), glm::vec2(-1, 1)})
    cloth->Generate(size, 0.3f);
  // The size is fine here but the gap is 0, which would be a division by zero.
  cloth->Generate({1, 1}, 0.0f);
  EXPECT_FALSE(cloth->IsGenerated());
}

TEST(TapeClothTest, NeighbourListsFollowTheTableThenTheEdgeToEdgeLink) {
  TapeWorld w;
  TapeCloth* cloth = w.Cloth({0, 0, 0});
  cloth->Generate({1.0f, 1.2f}, 0.3f);  // 4 x 5
  auto entries = [&](int i, int j) {
    std::vector<std::tuple<int, int, float>> out;
    for (const NeighbourData& e : cloth->Grid(i, j).neighboursData) {
      // An entry points into the node array, so its distance from the start is the index. The
      // array runs with the width fastest: with 5 nodes across, index 7 is (1, 2).
      const int index = static_cast<int>(e.node - cloth->nodes().data());
      out.emplace_back(index / 5, index % 5, e.weight);
    }
    return out;
  };
  using E = std::vector<std::tuple<int, int, float>>;
  // Interior: left, right, up, down, the two diagonals towards +j.
  EXPECT_EQ(entries(1, 2), (E{{0, 2, 1.f}, {2, 2, 1.f}, {1, 3, 1.f}, {1, 1, 1.f}, {2, 3, .5f}, {0, 3, .5f}}));
  // A corner, then its link across the full width.
  EXPECT_EQ(entries(0, 0), (E{{1, 0, 1.f}, {0, 1, 1.f}, {1, 1, .5f}, {0, 4, .2f}}));
  // At the far corner the diagonals towards +j fall off the grid and are left out. The width link
  // runs the other way, back to j = 0.
  EXPECT_EQ(entries(3, 4), (E{{2, 4, 1.f}, {3, 3, 1.f}, {3, 0, .2f}}));
  // The link spans the full width, 4 gaps of 0.3, not one gap.
  EXPECT_NEAR(cloth->Grid(0, 0).neighboursData.back().targetDistance, 1.2f, 1e-5f);

  // Two rows: the width link repeats the (0, ±1) links with weight 0.2.
  TapeCloth* narrow = w.Cloth({0, 0, 0});
  narrow->Generate({0.6f, 0.3f}, 0.3f);
  ASSERT_EQ(narrow->SizeY(), 2);
  const auto& list = narrow->Grid(1, 0).neighboursData;
  // With two rows the node across is also the direct neighbour, so it stands in the list twice,
  // with weight 1 and then 0.2.
  EXPECT_EQ(list.back().node, &narrow->Grid(1, 1));
  EXPECT_FLOAT_EQ(list.back().weight, 0.2f);
}

TEST(TapeClothTest, ThrownSheetFliesStraightAtThrowSpeedAndKeepsItsShapeExactly) {
  TapeWorld w;
  // Moved and turned about a slanted axis, so that a mix-up of the sheet's own and world
  // directions would show.
  TapeCloth* cloth = w.Cloth({1, 2, 3}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))));
  cloth->Generate({2.0f, 1.2f}, 0.3f);
  std::vector<glm::vec3> start;
  for (const Node& n : cloth->nodes()) start.push_back(n.position);
  const glm::vec3 dir = glm::normalize(glm::vec3(0.2f, 0.1f, 1));
  cloth->Throw(dir);
  w.Steps(20);
  // Neighbour forces stay off until something is hit; that is why the shape in flight can be
  // exact.
  EXPECT_FALSE(cloth->calculateNeighbours());
  const glm::vec3 moved = cloth->nodes()[0].position - start[0];
  EXPECT_NEAR(glm::length(moved), 21 * 0.62f, 1e-3f);  // the throw's own step and 20 more
  EXPECT_NEAR(glm::dot(glm::normalize(moved), dir), 1.0f, 1e-6f);
  for (std::size_t k = 0; k < start.size(); ++k) {
    const glm::vec3 d = cloth->nodes()[k].position - start[k];
    EXPECT_NEAR(glm::distance(d, moved), 0.0f, 1e-4f) << k;  // every node moved alike
  }
  // The speed is counted per step, not per second: 0.62 is the distance of one step.
  EXPECT_NEAR(cloth->AverageSpeed(), 0.62f, 1e-5f);
}

// A sheet facing +z, thrown straight at a kinematic wall whose front is at z = 4.
struct WallThrow {
  TapeWorld w;
  gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {6, 6, 2});
  TapeCloth* cloth = w.Cloth({-1, 0, 0});
  std::vector<std::vector<gb::Rigidbody*>> batches;

  WallThrow() {
    cloth->OnAttached.Subscribe([this](const std::vector<gb::Rigidbody*>& b) { batches.push_back(b); });
    cloth->Generate({2.0f, 1.2f}, 0.3f);
    cloth->Throw({0, 0, 1});
  }
};

TEST(TapeClothTest, NodesStickOffTheSurfaceByBiasAndRideWithTheirBody) {
  WallThrow t;
  // At 0.62 a step, the throw's own step and six more cover the distance to the wall; ten leave
  // room to settle.
  t.w.Steps(10);
  gb::Rigidbody* wall = t.wall->GetComponent<gb::Rigidbody>();
  ASSERT_EQ(t.cloth->AllAttachedBodies, std::vector<gb::Rigidbody*>{wall});
  EXPECT_TRUE(t.cloth->calculateNeighbours());
  ASSERT_EQ(t.cloth->AttachedNodes.size(), t.cloth->nodes().size());  // a flat sheet lands whole
  for (const Node& n : t.cloth->nodes()) {
    EXPECT_TRUE(n.isAttached);
    EXPECT_EQ(n.attachedBody, wall);
    EXPECT_NEAR(n.position.z, 4.0f - 0.1f, 1e-3f);  // the sphere's centre, not the surface
  }
  EXPECT_FLOAT_EQ(t.cloth->AverageSpeed(), 0.0f);

  t.wall->transform().SetPosition({0, 1, 5});
  t.w.Steps(1);
  // The offset is kept relative to the body. The wall stood at height 0 and now stands at 1, so
  // the node's height must be its offset plus 1.
  EXPECT_NEAR(t.cloth->nodes()[0].position.y, t.cloth->nodes()[0].attachOffset.y + 1, 1e-4f);
}

TEST(TapeClothTest, BatchesReportNewBodiesOnceAndEmptyWhenOnlyKnownBodiesWereTouched) {
  TapeWorld w;
  gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {6, 6, 2});
  // Turned, so that the sheet reaches the wall over several steps.
  TapeCloth* cloth = w.Cloth({-1, 0, 0}, glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)));
  std::vector<std::vector<gb::Rigidbody*>> batches;
  cloth->OnAttached.Subscribe([&](const std::vector<gb::Rigidbody*>& b) { batches.push_back(b); });
  cloth->Generate({2.0f, 1.2f}, 0.3f);
  cloth->Throw({0, 0, 1});
  w.Steps(15);
  // A batch is raised for later contacts too, even when it brings no new body, so listeners must
  // accept an empty list.
  ASSERT_GE(batches.size(), 2u);
  EXPECT_EQ(batches[0], std::vector<gb::Rigidbody*>{wall->GetComponent<gb::Rigidbody>()});
  for (std::size_t k = 1; k < batches.size(); ++k) EXPECT_TRUE(batches[k].empty()) << k;
}

TEST(TapeClothTest, BodiesDestroyedBehindTheTapesBackFreeTheirNodes) {
  WallThrow t;
  t.w.Steps(10);
  const std::size_t stuck = t.cloth->AttachedNodes.size();
  t.w.engine.Destroy(t.wall);
  // Nobody tells the cloth that the body is gone; it finds out in its next step and must then drop
  // its pointers to it.
  t.w.Steps(1);
  EXPECT_TRUE(t.cloth->AllAttachedBodies.empty());
  for (const Node& n : t.cloth->nodes()) EXPECT_FALSE(n.isAttached);
  EXPECT_EQ(t.cloth->AttachedNodes.size(), stuck);  // the record of who stuck stays
}

TEST(TapeClothTest, FreezeSnapsFreeNodesOntoTheirFirstStuckNeighbour) {
  TapeWorld w;
  gb::GameObject* body = w.Box("b", {0, 0, 0}, {1, 1, 1});
  TapeCloth* cloth = w.Cloth({10, 0, 0});
  cloth->Generate({1.0f, 1.2f}, 0.3f);
  // Nodes are marked stuck by hand, with no throw, so the test decides exactly which neighbours
  // count.
  Node& stuck = cloth->Grid(0, 2);
  stuck.isAttached = true;
  stuck.attachedBody = body->GetComponent<gb::Rigidbody>();
  // A second stuck neighbour of (1, 2), later in its list, somewhere else.
  Node& later = cloth->Grid(2, 2);
  later.isAttached = true;
  later.attachedBody = stuck.attachedBody;
  // Moved half a unit aside, so that the result tells which of the two stuck nodes was chosen.
  later.position += glm::vec3(0, 0, 0.5f);
  const glm::vec3 lonely = cloth->Grid(3, 4).position;
  cloth->Freeze();
  EXPECT_TRUE(cloth->IsFreezed());
  EXPECT_EQ(cloth->Grid(1, 2).position, stuck.position);  // its first entry (-1, 0), not (+1, 0)
  EXPECT_EQ(cloth->Grid(3, 2).position, later.position);  // its first entry (-1, 0) is the other one
  EXPECT_EQ(cloth->Grid(0, 3).position, stuck.position);
  // None of the neighbours of (3, 4), which are (2, 4), (3, 3) and (3, 0), is stuck, so it stays
  // where it was.
  EXPECT_EQ(cloth->Grid(3, 4).position, lonely);
}

// Node positions after a scripted throw, bit for bit: any change to the step shows here.
std::uint64_t HashOfScriptedThrow() {
  // Each call builds a world of its own; anything carried over from an earlier run would make the
  // hashes differ.
  TapeWorld w;
  w.Box("wall", {0, 0, 6}, {8, 8, 1});
  w.Box("post", {0.8f, -0.5f, 3}, {0.4f, 3, 0.4f});
  gb::GameObject* root = w.engine.CreateGameObject("rig");
  w.Bone("arm", root, {-0.6f, 0.3f, 2.5f}, 0.15f, 1.2f);
  TapeCloth* cloth = w.Cloth({-1.2f, 0, 0}, glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0)));
  cloth->Generate({2.4f, 1.2f}, 0.3f);
  cloth->Throw(glm::normalize(glm::vec3(0.05f, 0.02f, 1)));
  w.Steps(200);
  std::uint64_t hash = 1469598103934665603ull;
  for (const Node& n : cloth->nodes())
    for (float f : {n.position.x, n.position.y, n.position.z}) {
      // The bits are hashed, not the value, so even the smallest rounding difference counts.
      // memcpy is the defined way to read a float's bits in C++. Multiplying after each xor makes
      // the order of the nodes count too.
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ull;
    }
  return hash;
}

TEST(TapeClothTest, ScriptedThrowIsDeterministic) {
  const std::uint64_t first = HashOfScriptedThrow();
  EXPECT_EQ(HashOfScriptedThrow(), first);
  // The check before this one compares two runs of the same build; this one compares with an
  // earlier result. A wanted change to the step, or to how floats are rounded, needs a new number
  // here.
  EXPECT_EQ(first, 2839483170231509287u) << "pinned hash";
}

TEST(TapeClothTest, TenThousandRandomThrowsNeverMakeANonFinitePosition) {
  TapeWorld w;
  w.Box("wall", {0, 0, 6}, {8, 8, 1});
  w.Box("crate", {1, 0, 3}, {1, 1, 1}, /*kinematic=*/false);
  gb::GameObject* root = w.engine.CreateGameObject("rig");
  w.Bone("arm", root, {-0.6f, 0.3f, 2.5f}, 0.15f, 1.2f);
  w.physics.SetGravity({0, 0, 0});
  // The fixed seed gives the same throws in each run, so a failure can be repeated.
  gb::Random random(7);
  int bad = 0;
  // The loop ends after the first throw that goes bad, so t still names it in a debugger.
  for (int t = 0; t < 10000 && bad == 0; ++t) {
    const glm::vec3 at(random.Range(-3.f, 3.f), random.Range(-3.f, 3.f), random.Range(-2.f, 5.f));
    const glm::quat turn = glm::angleAxis(random.Range(0.f, 6.3f), random.OnUnitSphere());
    TapeCloth* cloth = w.Cloth(at, turn);
    // Lengths from nothing to the longest tape, widths of every remote setting.
    cloth->Generate({random.Range(0.0f, 8.0f), random.Range(0.0f, 2.5f)}, 0.3f);
    cloth->Throw(random.OnUnitSphere());
    for (int s = 0; s < 12; ++s) {
      // Called directly, so the sheet moves twelve times without a step of the physics world,
      // which keeps ten thousand throws affordable.
      cloth->Simulate();
      for (const Node& n : cloth->nodes())
        if (!std::isfinite(n.position.x) || !std::isfinite(n.position.y) || !std::isfinite(n.position.z)) ++bad;
    }
    // Each sheet is destroyed after its throw, so that the world does not fill up with them.
    w.engine.Destroy(&cloth->gameObject());
    if (t % 200 == 0) w.Steps(1);
  }
  EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace gluebound
