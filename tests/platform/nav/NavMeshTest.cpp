/*
 * Exercises the navigation mesh built from box colliders and the agents that walk on it. A test
 * places boxes on named layers, gets the engine's NavMesh, then either samples points directly or
 * gives agents destinations and runs frames to see where they end up. The expected build counts
 * show when the mesh is made: on the first query, and again after it is marked dirty or a level
 * loads. Agents join the mesh and step as frames run, so most of the walking tests run at least
 * one frame before reading a result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWalkable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "support/TestContext.h"

namespace gb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A static box collider on `layer`, of full size `size`, centred on `center`.
GameObject* AddBox(Engine& engine, const char* name, int layer, glm::vec3 center, glm::vec3 size) {
  GameObject* o = engine.CreateGameObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition(center);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// A 20 x 6 floor on the "Ground" layer, its top at y = 0.
struct FloorFixture : ::testing::Test {
  // The context must be declared first: members are initialised in order of declaration, and the
  // two references below are taken from it.
  test::TestContext ctx;
  Engine& engine = ctx.engine;
  NavMesh& mesh = NavMesh::Of(engine);

  FloorFixture() { AddBox(engine, "floor", PhysicsLayers::NameToLayer("Ground"), {0, -0.5f, 0}, {20, 1, 6}); }

  // The position is set before the component is added, so the agent already stands at its place
  // when it is created.
  NavMeshAgent* AddAgent(glm::vec3 at) {
    GameObject* o = engine.CreateGameObject("agent");
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }

  void RunFor(float seconds) {
    // Rounding keeps the frame count right when the quotient falls just short of a whole number:
    // 0.5 s gives 30 frames, where truncating 29.999 would give 29.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
  }
};

TEST_F(FloorFixture, SamplingFindsTheFloorOnlyWithinTheRadiusAndAreaMask) {
  const int groundMask = PhysicsLayers::NameToLayer("Ground");  // the rule the enemies sample by
  NavMeshHit hit;
  ASSERT_TRUE(mesh.SamplePosition({2, 0.6f, 1}, hit, 1.0f, groundMask));
  EXPECT_NEAR(hit.position.x, 2, 1e-3);
  // Height gets a looser tolerance than x and z, because the mesh surface comes from a sampled
  // grid and may lie a little off the floor's top.
  EXPECT_NEAR(hit.position.y, 0, 0.15);
  EXPECT_NEAR(hit.position.z, 1, 1e-3);
  // The hit reports its area as a bit, not as an index.
  EXPECT_EQ(hit.mask, 1 << NavMesh::kWalkableArea);
  EXPECT_NEAR(hit.distance, 0.6f, 0.15);

  struct Miss {
    glm::vec3 at;
    float radius;
    int mask;
  };
  for (const Miss& miss : {Miss{{2, 2.0f, 1}, 1.0f, groundMask},           // above, out of reach
                           Miss{{2, 0.6f, 1}, 1.0f, 1 << 3},               // an area the floor is not in
                           Miss{{2, 0.6f, 1}, 1.0f, 0},                    // no area at all
                           Miss{{12, 0, 0}, 1.0f, NavMesh::kAllAreas}}) {  // beside the floor
    EXPECT_FALSE(mesh.SamplePosition(miss.at, hit, miss.radius, miss.mask)) << miss.at.x << " " << miss.at.y;
    // The same hit object has just served a successful query, so a miss has to clear its flag.
    EXPECT_FALSE(hit.hit);
  }
  EXPECT_GT(mesh.polygonCount(), 0);
  // Five queries, one build: the mesh is made once and then reused.
  EXPECT_EQ(mesh.buildTimesMs().size(), 1u);
}

TEST(NavMeshAreas, AMarkedPlatformIsWalkableInItsOwnAreaAndObstaclesCutHoles) {
  test::TestContext ctx;
  Engine& engine = ctx.engine;
  AddBox(engine, "floor", PhysicsLayers::NameToLayer("Ground"), {0, -0.5f, 0}, {10, 1, 10});
  // The pillar covers x and z from -1 to 1 and y from 0 to 2, standing on the floor's top.
  AddBox(engine, "pillar", PhysicsLayers::NameToLayer("Obstacle"), {0, 1, 0}, {2, 2, 2});
  // This box is on neither the ground nor the obstacle layer; the component added below is what
  // makes it walkable.
  GameObject* deck = AddBox(engine, "deck", PhysicsLayers::NameToLayer("Default"), {20, -0.5f, 0}, {6, 1, 6});
  deck->AddComponent<NavMeshWalkable>()->area = 2;
  NavMesh& mesh = NavMesh::Of(engine);

  NavMeshHit hit;
  EXPECT_TRUE(mesh.SamplePosition({20, 0, 0}, hit, 0.5f, 1 << 2));
  EXPECT_EQ(hit.mask, 1 << 2);
  // The same point as before under the default area's bit: the deck's own area takes the place of
  // the walkable one and is not added to it.
  EXPECT_FALSE(mesh.SamplePosition({20, 0, 0}, hit, 0.5f, 1 << NavMesh::kWalkableArea));
  EXPECT_TRUE(mesh.SamplePosition({3, 0, 3}, hit, 0.5f, 1 << NavMesh::kWalkableArea));
  // Inside the pillar, and on its top, there is no ground.
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 0.5f));
  // The pillar's top is at y = 2, so this point lies right on it and the miss is not a matter of
  // distance.
  EXPECT_FALSE(mesh.SamplePosition({0, 2, 0}, hit, 0.5f));
}

TEST(NavMeshAreas, ALevelWithoutGroundHasNoMesh) {
  test::TestContext ctx;
  AddBox(ctx.engine, "wall", PhysicsLayers::NameToLayer("Obstacle"), {0, 0, 0}, {4, 4, 4});
  NavMesh& mesh = NavMesh::Of(ctx.engine);
  NavMeshHit hit;
  // A radius of 5 reaches well around the wall, so the miss means that no surface was made at all.
  EXPECT_FALSE(mesh.SamplePosition({0, 2, 0}, hit, 5.0f));
  EXPECT_FALSE(mesh.built());
  GameObject* o = ctx.engine.CreateGameObject("agent");
  auto* agent = o->AddComponent<NavMeshAgent>();
  // A frame with an agent but no mesh must pass and leave the agent off it.
  ctx.engine.Frame(kFrame);
  EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(FloorFixture, ARebuildTakesInNewGroundAndKeepsAgentsWalking) {
  NavMeshAgent* agent = AddAgent({-8, 0, 0});
  agent->SetDestination({8, 0, 0});
  RunFor(0.5f);
  NavMeshHit hit;
  // The floor ends at x = 10, so nothing is in reach yet. The query also makes sure that a mesh
  // without the annex exists before the ground is added.
  EXPECT_FALSE(mesh.SamplePosition({30, 0, 0}, hit, 1.0f));
  AddBox(engine, "annex", PhysicsLayers::NameToLayer("Ground"), {30, -0.5f, 0}, {10, 1, 6});
  // Marking does not need a frame to take effect: the next query already sees the annex, which
  // spans x from 25 to 35.
  mesh.MarkDirty();
  EXPECT_TRUE(mesh.SamplePosition({30, 0, 0}, hit, 1.0f));
  EXPECT_EQ(mesh.buildTimesMs().size(), 2u);
  float before = agent->transform().position().x;
  RunFor(0.5f);
  EXPECT_TRUE(agent->isOnNavMesh());
  // No new SetDestination was given, so the walk has to carry on over the rebuilt mesh: more than
  // 0.5 units in 30 frames.
  EXPECT_GT(agent->transform().position().x, before + 0.5f);
}

TEST(NavMeshLevels, ALoadedLevelsGroundIsOnTheMeshFromTheNextFrame) {
  test::TestContext ctx;
  Engine& engine = ctx.engine;
  engine.scenes().SetBuildList(BuildList{{"Level01.scene"}});
  engine.scenes().SetBuilder([](Engine& e, Scene& scene, const std::string&, std::string&) {
    GameObject* floor = e.CreateGameObject("floor", &scene);
    floor->SetLayer(PhysicsLayers::NameToLayer("Ground"));
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({8, 1, 8});
    return true;
  });
  NavMesh& mesh = NavMesh::Of(engine);
  NavMeshHit hit;
  // Asked before the load, so that an answer for the empty world already exists and has to be
  // replaced.
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 1.0f));
  engine.scenes().LoadSceneAsync(0);
  // One frame completes the load. There is no MarkDirty here; loading a level must itself cause
  // the rebuild.
  engine.Frame(kFrame);
  EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, hit, 1.0f));
  EXPECT_EQ(mesh.buildTimesMs().size(), 2u);
}

struct ArrivalCase {
  const char* name;
  float stoppingDistance;
};

class AgentArrival : public FloorFixture, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(AgentArrival, WalksToTheDestinationAndStopsWithinTheStoppingDistance) {
  NavMeshAgent* agent = AddAgent({-6, 0, 0});
  agent->stoppingDistance = GetParam().stoppingDistance;
  agent->SetDestination({6, 0, 0});
  // The way is up to 12 units long, so the agent has to average about 2 units per second to arrive
  // in time.
  RunFor(6.0f);
  ASSERT_TRUE(agent->isOnNavMesh());
  glm::vec3 at = agent->transform().position();
  // Height is left out, since the mesh may lie slightly off y = 0.
  float left = glm::distance(glm::vec3(at.x, 0, at.z), glm::vec3(6, 0, 0));
  // Together with the lower bound this forms a narrow band: for a stopping distance of 0.5, what
  // is left must be between 0.4 and 0.55.
  EXPECT_LE(left, GetParam().stoppingDistance + 0.05f);
  // Not stopping early either: braking brings it right to the stopping distance.
  EXPECT_GE(left, GetParam().stoppingDistance - 0.1f);
  EXPECT_LE(agent->remainingDistance(), GetParam().stoppingDistance + 0.05f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  RunFor(1.0f);
  EXPECT_EQ(agent->transform().position(), at);  // stays stopped, asked again or not
  // Asking for the same destination again from within the stopping distance must not set the agent
  // moving, not even by a bit.
  agent->SetDestination({6, 0, 0});
  RunFor(0.5f);
  EXPECT_EQ(agent->transform().position(), at);
  // It faces where it went.
  EXPECT_GT((agent->transform().rotation() * glm::vec3(0, 0, 1)).x, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, AgentArrival,
                         ::testing::Values(ArrivalCase{"none", 0.0f}, ArrivalCase{"half", 0.5f},
                                           ArrivalCase{"two", 2.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FloorFixture, AutoBrakingSlowsDownBeforeTheStoppingDistance) {
  // One at a time, so that they do not steer around each other.
  struct Run {
    // Negative means not recorded yet, so the first frame past the mark fills it and later frames
    // leave it alone.
    float speedTwoUnitsBefore = -1;  // 2 units before the stopping distance
    float stoppedAt = 0;
  };
  auto walk = [this](bool autoBraking) {
    NavMeshAgent* agent = AddAgent({-8, 0, 0});
    agent->autoBraking = autoBraking;
    agent->speed = 4;
    agent->acceleration = 2;  // 4 units to brake from full speed
    agent->stoppingDistance = 1;
    agent->SetDestination({8, 0, 0});
    Run run;
    // 600 frames are 10 seconds, enough to cover the 15 units to the stopping point even with
    // braking.
    for (int i = 0; i < 600; ++i) {
      engine.Frame(kFrame);
      // The agent should stop at 8 - 1 = 7, so x = 5 is two units before that.
      if (run.speedTwoUnitsBefore < 0 && agent->transform().position().x >= 5)
        run.speedTwoUnitsBefore = glm::length(agent->velocity());
    }
    run.stoppedAt = agent->transform().position().x;
    // The finished agent is switched off so that the next one does not steer around it.
    agent->gameObject().SetActive(false);
    return run;
  };
  Run braking = walk(true);
  Run coasting = walk(false);
  // Reaching speed 4 at acceleration 2 takes 4 units, up to about x = -4, so full speed is long
  // reached at x = 5.
  EXPECT_NEAR(coasting.speedTwoUnitsBefore, 4.0f, 0.05f);
  // Braking at 2 with two units left allows a speed of sqrt(2 * 2 * 2), about 2.83.
  EXPECT_NEAR(braking.speedTwoUnitsBefore, std::sqrt(2.0f * 2.0f * 2.0f), 0.3f);
  EXPECT_NEAR(braking.stoppedAt, 7, 0.05f);
  EXPECT_NEAR(coasting.stoppedAt, 7, 0.1f);  // stops as it reaches the distance, at full speed
}

TEST_F(FloorFixture, AnAgentTwoUnitsAboveTheMeshIsOffItAndDoesNotMove) {
  NavMeshAgent* agent = AddAgent({0, 2, 0});
  agent->SetDestination({5, 0, 0});
  RunFor(0.5f);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->transform().position(), glm::vec3(0, 2, 0));
  // With no path there is no distance to give, and infinity keeps a check for arrival from
  // passing.
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  agent->Move({1, 0, 0});
  EXPECT_EQ(agent->transform().position(), glm::vec3(0, 2, 0));

  // Put down on the floor, it joins the mesh and walks.
  agent->transform().SetPosition({0, 0.1f, 0});
  // The destination given while the agent was off the mesh still holds; it is not set again.
  RunFor(0.5f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_GT(agent->transform().position().x, 0.2f);
}

TEST_F(FloorFixture, MoveSlidesAlongTheMeshAndStopsAtItsEdge) {
  NavMeshAgent* agent = AddAgent({0, 0, 0});
  // The agent joins the mesh as a frame runs, and Move does nothing before that. Move itself then
  // takes effect at once, without another frame.
  engine.Frame(kFrame);
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->Move({1, 0, 0.5f});
  EXPECT_NEAR(agent->transform().position().x, 1, 1e-3);
  EXPECT_NEAR(agent->transform().position().z, 0.5f, 1e-3);
  // From z = 0.5 this would end at 10.5. The floor's edge is at 3, drawn in by half a unit, which
  // holds the agent near 2.5.
  agent->Move({0, 0, 10});  // the floor is 6 deep, eroded by the agent's radius
  // The edge is found on the build grid: within two cells of where the erosion puts it.
  EXPECT_NEAR(agent->transform().position().z, 2.5f, 2 * NavMeshBuildSettings{}.cellSize);
  engine.Frame(kFrame);
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(FloorFixture, ADisabledAgentLeavesTheCrowdAndStandsStill) {
  NavMeshAgent* agent = AddAgent({-5, 0, 0});
  agent->SetDestination({5, 0, 0});
  RunFor(0.5f);
  agent->SetEnabled(false);
  // Leaving takes effect at once, with no frame in between.
  EXPECT_FALSE(agent->isOnNavMesh());
  glm::vec3 at = agent->transform().position();
  RunFor(0.5f);
  EXPECT_EQ(agent->transform().position(), at);
  agent->SetEnabled(true);
  RunFor(0.5f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_GT(agent->transform().position().x, at.x + 0.5f);  // keeps its destination
}

// Agents step between Update and LateUpdate: a component sees where they stood before and
// after the step within one frame.
TEST_F(FloorFixture, AgentsStepAfterUpdateAndBeforeLateUpdate) {
  struct Watcher : Component {
    NavMeshAgent* agent = nullptr;
    float inUpdate = 0, inLateUpdate = 0;
    void Update() override { inUpdate = agent->transform().position().x; }
    void LateUpdate() override { inLateUpdate = agent->transform().position().x; }
  };
  NavMeshAgent* agent = AddAgent({-5, 0, 0});
  auto* watcher = engine.CreateGameObject("watcher")->AddComponent<Watcher>();
  // Must be set before the first frame, because both hooks follow this pointer without a check.
  watcher->agent = agent;
  agent->SetDestination({5, 0, 0});
  RunFor(0.5f);
  // The earlier frames bring the agent up to speed; the values compared below come from this last
  // one.
  engine.Frame(kFrame);
  EXPECT_GT(watcher->inLateUpdate, watcher->inUpdate);
}

// The crowd grows with the agents asked for: 300 walk, the last 60 joining a crowd already full and
// on its way, and the first ones keep their paths through the move into the bigger crowd.
TEST(NavMeshCrowd, ThreeHundredAgentsAllWalkAndTheFirstOnesWalkOnWhenTheCrowdGrows) {
  test::TestContext ctx;
  AddBox(ctx.engine, "floor", PhysicsLayers::NameToLayer("Ground"), {0, -0.5f, 0}, {80, 1, 80});
  NavMesh& mesh = NavMesh::Of(ctx.engine);
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> starts;
  auto add = [&](int i) {
    GameObject* o = ctx.engine.CreateGameObject("agent");
    // Rows of 20 agents, 2 units apart in x and 4 in z. Agent 299 is in row 14 and starts at z =
    // 26. A goal 3 units ahead stays short of the next row and well on the floor, which reaches to
    // 40.
    const glm::vec3 at{-30.0f + 2.0f * static_cast<float>(i % 20), 0, -30.0f + 4.0f * static_cast<float>(i / 20)};
    o->transform().SetPosition(at);
    agents.push_back(o->AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(at + glm::vec3(0, 0, 3.0f));
    starts.push_back(at);
  };
  for (int i = 0; i < 240; ++i) add(i);
  for (int f = 0; f < 20; ++f) ctx.engine.Frame(kFrame);
  EXPECT_EQ(mesh.crowdCapacity(), NavMesh::kInitialCrowdCapacity);
  std::vector<float> before;
  // Taken right before the growth, so the comparison below covers the single frame in which the
  // crowd is enlarged. An agent that lost its path there would not have advanced.
  for (NavMeshAgent* a : agents) before.push_back(a->transform().position().z);
  for (int i = 240; i < 300; ++i) add(i);
  ctx.engine.Frame(kFrame);
  EXPECT_GE(mesh.crowdCapacity(), 300);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_GT(agents[i]->transform().position().z, before[i]) << "agent " << i << " stopped as the crowd grew";
  for (int f = 0; f < 90; ++f) ctx.engine.Frame(kFrame);
  int walked = 0;
  for (std::size_t i = 0; i < agents.size(); ++i)
    walked += agents[i]->isOnNavMesh() && agents[i]->transform().position().z > starts[i].z + 1.0f;
  EXPECT_EQ(walked, 300);
}

TEST(NavMeshCrowd, TwoRunsOfACrowdRepeatToTheBit) {
  // Builds a whole new engine for each call, so nothing carries over from one run to the next.
  auto run = [] {
    test::TestContext ctx;
    AddBox(ctx.engine, "floor", PhysicsLayers::NameToLayer("Ground"), {0, -0.5f, 0}, {20, 1, 6});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
      GameObject* o = ctx.engine.CreateGameObject("agent");
      o->transform().SetPosition(
          {-8.0f + static_cast<float>(i % 2), 0, -2.0f + 0.8f * static_cast<float>(i)});
      agents.push_back(o->AddComponent<NavMeshAgent>());
      // The goals mirror the starts: the agent from z = -2 heads for z = 2 and the one from 2 for
      // -2. Their paths cross, which brings the steering around each other into the comparison.
      agents.back()->SetDestination({8, 0, 2.0f - 0.8f * static_cast<float>(i)});
    }
    for (int f = 0; f < 120; ++f) ctx.engine.Frame(kFrame);
    std::vector<glm::vec3> out;
    for (NavMeshAgent* a : agents) out.push_back(a->transform().position());
    return out;
  };
  // Exact equality of floats, with no tolerance.
  EXPECT_EQ(run(), run());
}

// A level too wide, or with something far from the rest, would take seconds and gigabytes to
// sample: the build refuses it at once, saying which level and how large, and the checker's
// question gives the same answer. A shipped-size floor stays well inside the caps.
TEST(NavMeshGrid, GroundsPastTheGridCapsGetNoMeshAndAnErrorNamingTheLevelAndItsExtent) {
  const int ground = PhysicsLayers::NameToLayer("Ground");
  struct Case {
    const char* what;
    glm::vec3 floorSize;
    glm::vec3 farAway;  // a small box there, or none at the origin
    bool built;
    const char* extent;
  };
  // The extent spans all the boxes. In the last case it runs from -10, the floor's edge, to
  // 1,000,000.5, the far box's outer face, which is written as 1000010. The third case passes the
  // limit on a single side and is refused for the two sides together.
  for (const Case& c : {Case{"shipped size", {60, 1, 200}, {0, 0, 0}, true, ""},
                        Case{"10 km wide", {10'000, 1, 40}, {0, 0, 0}, false, "10000 x 40 m"},
                        Case{"one side long, within the per-side cap", {800, 1, 800}, {0, 0, 0}, false, "800 x 800 m"},
                        Case{"a box 1,000 km away", {20, 1, 20}, {1'000'000, 0, 0}, false, "1000010 x 20 m"}}) {
    SCOPED_TRACE(c.what);
    test::TestContext ctx;
    LogCapture log;
    Scene* level = ctx.engine.scenes().CreateScene("levels/Huge.json");
    ctx.engine.scenes().SetActiveScene(level);
    AddBox(ctx.engine, "floor", ground, {0, -0.5f, 0}, c.floorSize);
    // The far box is on layer 0, not on the ground layer, and still widens the extent.
    if (c.farAway != glm::vec3(0.0f)) AddBox(ctx.engine, "far", 0, c.farAway, {1, 1, 1});
    NavMesh& mesh = NavMesh::Of(ctx.engine);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mesh.Rebuild(), c.built);
    // Asks the same question without building; an empty string means the grid fits.
    const std::string problem = NavMesh::GridTooLarge(ctx.engine, mesh.settings, "levels/Huge.json");
    if (c.built) {
      EXPECT_TRUE(mesh.built());
      EXPECT_EQ(problem, "");
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      continue;
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0)
        << "refused before sampling anything";
    EXPECT_FALSE(mesh.built());
    EXPECT_NE(problem.find("levels/Huge.json"), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.extent), std::string::npos) << problem;
    // Fatal if it fails, because the next line reads the first entry.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], "NavMesh: " + problem);
  }
}

}  // namespace
}  // namespace gb
