/*
 * Runs particle systems in fixed frames of 0.1 s and checks what they hold afterwards: how many
 * particles live, and the matrix and colour of each one's quad. A test sets a system's fields,
 * calls Emit or sets a rate, and lets at least one frame pass before it reads the quads. The last
 * test passes the particles on to a DrawList to check culling, batching and blending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "support/RenderRig.h"

namespace gb {
namespace {

// Members are built in declaration order: the engine, the rig that uses it, then the camera. The
// constructor's body sets the screen size after the camera exists.
struct ParticleSystemTest : ::testing::Test {
  ParticleSystemTest() { engine.platform().screen().SetSize({540, 960}); }
  Engine engine;
  test::RenderRig rig{engine};
  Camera* camera = rig.MainCamera({0, 0, -10}, {0, 0, 0});

  ParticleSystem* System(const glm::vec3& at) {
    GameObject* o = engine.CreateGameObject("Sparks");
    o->transform().SetPosition(at);
    auto* system = o->AddComponent<ParticleSystem>();
    return system;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.1);
  }
};

TEST_F(ParticleSystemTest, ABurstFallsShrinksFadesAndDiesAtTheEndOfItsLife) {
  ParticleSystem* sparks = System({0, 0, 0});
  sparks->gravity = 10;
  // Without a starting speed, gravity alone moves the particles.
  sparks->startSpeed = 0;
  sparks->lifetime = 1.0f;
  sparks->startSize = 1;
  sparks->endSize = 0;
  sparks->startColor = {1, 0, 0, 1};
  sparks->endColor = {0, 0, 1, 0};
  sparks->Emit(50);
  EXPECT_EQ(sparks->particleCount(), 50);
  Frames(5);  // half a life
  ASSERT_EQ(sparks->quads().size(), 50u);
  // A reference into the system's own list, so it is read before more frames run and may change
  // that list.
  const glm::mat4& quad = sparks->quads()[0];
  EXPECT_NEAR(glm::length(glm::vec3(quad[0])), 0.5f, 1e-4f) << "half the size";
  // Half a second from rest under a gravity of 10 is a fall of 10 * 0.5² / 2 = 1.25. The looser
  // bound leaves room for motion worked out in steps.
  EXPECT_LT(quad[3].y, -1.0f) << "falling";
  EXPECT_NEAR(sparks->colors()[0].r, 0.5f, 1e-4f);
  EXPECT_NEAR(sparks->colors()[0].a, 0.5f, 1e-4f);
  // Eleven frames in all, 1.1 s, so rounding in the summed 0.1 s steps cannot leave a particle
  // just short of its 1 s life.
  Frames(6);
  EXPECT_EQ(sparks->particleCount(), 0);
  sparks->maxParticles = 10;
  sparks->Emit(50);
  EXPECT_EQ(sparks->particleCount(), 10) << "never more than the cap";
}

TEST_F(ParticleSystemTest, SystemsSideBySideScatterApartOnlyWithSeedsOfTheirOwn) {
  // The first particle of a burst from each of three systems at one point, seeded 1, 1 and 2.
  std::vector<glm::vec3> first;
  for (int seed : {1, 1, 2}) {
    GameObject* o = engine.CreateGameObject("Confetti");
    // Added to an active object, the component would be enabled before its seed was set.
    o->SetActive(false);
    auto* confetti = o->AddComponent<ParticleSystem>();
    confetti->seed = seed;  // taken when first enabled
    o->SetActive(true);
    confetti->Emit(1);
    Frames(1);
    first.push_back(glm::vec3(confetti->quads()[0][3]));
  }
  // Exact equality holds because both particles went through the same arithmetic for the same
  // single frame.
  EXPECT_EQ(first[0], first[1]) << "one seed, one scatter";
  EXPECT_NE(first[0], first[2]);
}

TEST_F(ParticleSystemTest, ASteadyRateEmitsEvenlyUntilStopped) {
  ParticleSystem* dust = System({0, 0, 0});
  dust->rate = 25;  // 2.5 a frame of 0.1 s: the fractions carry over
  dust->lifetime = 10;
  Frames(4);
  // Four frames give 4 * 2.5 = 10. Dropping the fractions would give only 8.
  EXPECT_EQ(dust->particleCount(), 10);
  dust->Stop();
  Frames(4);
  // Stopping ends the emission but leaves living particles alone, and none reaches its 10 s life
  // here.
  EXPECT_EQ(dust->particleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesStartOnTheSurfaceOfAMeshRenderer) {
  MeshRenderer* sheet = rig.Shape(BuiltinShape::Quad, {3, 2, 5}, {4, 2, 1}, test::RenderRig::LitMaterial({1, 1, 1, 1}));
  ParticleSystem* glitter = System({0, 0, 0});
  glitter->shapeRenderer = sheet;
  // Neither speed nor gravity, so after the frame the particles are still where they were born.
  glitter->startSpeed = 0;
  glitter->gravity = 0;
  glitter->Emit(200);
  Frames(1);
  for (const glm::mat4& quad : glitter->quads()) {
    glm::vec3 p(quad[3]);
    ASSERT_NEAR(p.z, 5.0f, 1e-4f);
    // The quad is 4 wide and 2 high around (3, 2, 5), so points may lie 2 to either side and 1 up
    // or down. They gather round the sheet, not round the system at the origin.
    ASSERT_LE(std::abs(p.x - 3), 2.0f + 1e-4f);
    ASSERT_LE(std::abs(p.y - 2), 1.0f + 1e-4f);
  }
}

TEST_F(ParticleSystemTest, TheDrawListCarriesEachParticlesColourInBlendedCalls) {
  ParticleSystem* confetti = System({0, 0, 0});
  // Raised so that the cap does not cut the burst of 1500.
  confetti->maxParticles = 2000;
  confetti->Emit(1500);
  System({0, 0, -50})->Emit(10);  // behind the camera: culled
  Frames(1);
  DrawList list;
  list.Build(RenderWorld::Of(engine), camera->frustum(), camera->transform().position());
  // 1500 particles exceed the 1023 instances one call may carry, so they need two. A third call
  // would mean the system behind the camera was not culled.
  ASSERT_EQ(list.drawCallCount(), 2u);
  EXPECT_EQ(list.opaqueCount(), 0u);
  EXPECT_EQ(list.calls()[0].instanceCount + list.calls()[1].instanceCount, 1500);
  EXPECT_NE(list.calls()[0].instanceColors, nullptr);
}

}  // namespace
}  // namespace gb
