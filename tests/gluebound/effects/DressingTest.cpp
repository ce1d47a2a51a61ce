/*
 * Checks the scenery effects, namely grass, a ring of clouds, a bush that answers bumps and the
 * sky, on a fresh engine held by `DressingWorld`. The grass, cloud and sky tests create an
 * inactive object, fill in the component's fields and only then activate it, because the component
 * does its work during activation. The bush is driven by calling `Bump` directly. No test here
 * runs a frame, so results are read straight after the call that causes them, and tweens stay
 * where they started.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "gluebound/effects/Clouds.h"
#include "gluebound/effects/Fooliage.h"
#include "gluebound/effects/GrassRenderer.h"
#include "gluebound/effects/SkySetter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "support/TempAssetRoot.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// The templates are written to a temporary folder, and the scene manager is pointed at it, so that
// prefab paths such as "templates/Puff.json" resolve without the game's own assets.
struct DressingWorld {
  gb::test::TestContext ctx;
  gb::test::TempAssetRoot root;
  gb::MaterialAsset material;

  DressingWorld() {
    root.Write("templates/Puff.json", R"({"objects": [{"id": "puff", "name": "Puff"}]})");
    root.Write("templates/Cloud.json", R"({"objects": [{"id": "cloud", "name": "Cloud", "transform": {"position": [0, 20, 0]}}]})");
    ctx.engine.scenes().SetAssetRoot(root.path());
  }
  // Builds a field of grass at the origin. The object stays inactive until the fields are set,
  // since activation is what places the blades.
  GrassRenderer* Grass(glm::vec2 size, float density, int seed = 1) {
    gb::GameObject* o = ctx.engine.CreateGameObject("grass");
    o->SetActive(false);
    auto* grass = o->AddComponent<GrassRenderer>();
    grass->Material = &material;
    grass->Size = size;
    grass->Density = density;
    grass->Seed = seed;
    grass->ScaleMin = {0.05f, 0.2f, 1};
    grass->ScaleMax = {0.1f, 0.4f, 1};
    grass->RotationMax = {0, 360, 0};
    o->SetActive(true);
    return grass;
  }
};

// The blade count is area times density: 10 x 10 x 10 gives 1000. A density of 11 asks for 1100
// and is cut to 1023, and the warning names 10 as the density to use, as 1023 / 100 is 10.23.
TEST(GrassRendererTest, BladesFollowAreaAndDensityUpToOneDrawCall) {
  struct Case {
    glm::vec2 size;
    float density;
    std::size_t blades;
    bool warned;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A zero density, a negative side, a NaN side and an infinite density all give an empty field.
  // The infinite one must not be treated as merely too many and cut to 1023.
  const Case cases[] = {
      {{10, 10}, 10, 1000, false},
      {{10, 10}, 11, 1023, true},  // asks for 1100
      {{10, 10}, 0, 0, false},
      {{-10, 10}, 10, 0, false},
      {{nan, 10}, 10, 0, false},
      {{10, 10}, std::numeric_limits<float>::infinity(), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " at " << c.density);
    DressingWorld world;
    gb::LogCapture log;
    GrassRenderer* grass = world.Grass(c.size, c.density);
    EXPECT_EQ(grass->matrices.size(), c.blades);
    EXPECT_EQ(log.Contains("Grass number 1100 exceeded. Max 1023. Recommended density = 10"), c.warned);
    auto* instances = grass->gameObject().GetComponent<gb::MeshInstances>();
    // An empty field must not leave a `MeshInstances` component behind.
    EXPECT_EQ(instances != nullptr, c.blades > 0);
    if (instances) {
      EXPECT_EQ(instances->groupCount(), 1);
    }
  }
}

// The grass takes its randomness from its own seed. `plain` grows no grass and supplies the
// expected first number of the game's generator; `dressed` must still draw that number after
// growing a field. This relies on both worlds starting their generators alike.
TEST(GrassRendererTest, AFieldIsTheSameEveryLoadAndLeavesTheGamesRandomSequenceAlone) {
  DressingWorld plain, dressed;
  const std::uint32_t before = plain.ctx.platform.random().Next();
  GrassRenderer* first = dressed.Grass({6, 6}, 10, 7);
  EXPECT_EQ(dressed.ctx.platform.random().Next(), before);

  DressingWorld again;
  GrassRenderer* second = again.Grass({6, 6}, 10, 7);
  ASSERT_EQ(first->matrices.size(), 360u);
  EXPECT_EQ(first->matrices, second->matrices);
  GrassRenderer* other = again.Grass({6, 6}, 10, 8);
  EXPECT_NE(first->matrices, other->matrices);
  for (const glm::mat4& m : first->matrices) {
    // Column 3 of the matrix is the blade's position. A 6 x 6 field centred on the object reaches
    // 3 units to either side.
    EXPECT_LE(std::abs(m[3].x), 3.0f);
    EXPECT_LE(std::abs(m[3].z), 3.0f);
  }
}

TEST(CloudsTest, ARingOfCountPlusOneCloudsAroundTheObject) {
  for (int count : {50, 0, -3}) {
    SCOPED_TRACE(count);
    DressingWorld world;
    gb::GameObject* o = world.ctx.engine.CreateGameObject("clouds");
    o->SetActive(false);
    auto* clouds = o->AddComponent<Clouds>();
    clouds->Prefab = "templates/Cloud.json";
    clouds->Count = count;
    clouds->Radius = {150, 250};
    // An empty height range keeps the clouds at the template's own y of 20.
    clouds->RndY = {0, 0};
    o->SetActive(true);
    // A count of 50 makes 51 clouds, but 0 and -3 make none, not the single one that adding one to
    // zero would suggest.
    const std::size_t expected = count > 0 ? static_cast<std::size_t>(count) + 1 : 0;
    ASSERT_EQ(o->transform().children().size(), expected);
    for (gb::Transform* cloud : o->transform().children()) {
      const glm::vec3 p = cloud->localPosition();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
      EXPECT_FLOAT_EQ(p.y, 20.0f);  // the template's height
      // The inner radius is 150; the one percent is slack for rounding. The outer radius is not
      // checked.
      EXPECT_GE(glm::length(glm::vec2(p.x, p.z)), 150.0f * 0.99f);
    }
  }
}

TEST(FooliageTest, ABushAnswersItsFirstFiveBumpsOfItsLayersAndThenStandsStill) {
  DressingWorld world;
  gb::GameObject* bush = world.ctx.engine.CreateGameObject("bush");
  auto* leaves = bush->AddComponent<Fooliage>();
  leaves->Prefab = "templates/Puff.json";
  // The mask has one bit per layer, so this accepts layer 3 only. `stranger` keeps its default
  // layer and gets no answer.
  leaves->Mask = gb::LayerMask{1} << 3;
  gb::GameObject* bumper = world.ctx.engine.CreateGameObject("bumper");
  gb::GameObject* stranger = world.ctx.engine.CreateGameObject("stranger");
  bumper->SetLayer(3);
  gb::TweenManager& tweens = gb::TweenManager::Of(world.ctx.engine);

  auto puffs = [&] {
    int n = 0;
    // Puffs are counted among the scene's root objects, so one parented to the bush would be
    // missed.
    for (gb::GameObject* o : world.ctx.engine.scenes().GetActiveScene()->rootObjects()) n += o->name() == "Puff";
    return n;
  };
  leaves->Bump(*stranger, {0, 0, 0});
  EXPECT_EQ(puffs(), 0);
  for (int bump = 1; bump <= 7; ++bump) {
    leaves->Bump(*bumper, {0, 0, 0});
    const bool answered = bump <= 5;
    EXPECT_EQ(puffs(), std::min(bump, 5)) << bump;
    EXPECT_EQ(tweens.CountOf(*bush) > 0, answered) << bump;
    if (!answered) continue;
    // With no frames run, the tween of bump 5 would still be alive at bump 6 and look like an
    // answer. Killing it makes the next count show only what the next bump started.
    tweens.Kill(*bush);
  }
}

TEST(SkySetterTest, SetsSkyAmbientAndBakesAgainWhenTheActiveSceneChanges) {
  DressingWorld world;
  gb::MaterialAsset sky;
  sky.shader = "Sky";
  gb::GameObject* o = world.ctx.engine.CreateGameObject("sky");
  o->SetActive(false);
  auto* setter = o->AddComponent<SkySetter>();
  setter->SkyCacheMat = &sky;
  setter->Top = {0, 0, 1, 1};
  setter->Bottom = {1, 1, 1, 1};
  setter->Ambient = {0.2f, 0.3f, 0.4f, 1};
  gb::LogCapture log;
  o->SetActive(true);

  // This is a reference to the live settings, so the check after the scene change sees the new
  // state without fetching them again.
  const gb::RenderSettings& settings = gb::RenderWorld::Of(world.ctx.engine).settings();
  ASSERT_TRUE(settings.skybox);
  EXPECT_EQ(settings.skybox->GetColor("_Color2"), setter->Top);
  EXPECT_EQ(settings.skybox->GetColor("_Color1"), setter->Bottom);
  EXPECT_EQ(settings.ambientColor, setter->Ambient);
  ASSERT_TRUE(settings.reflection);
  // The version counts bakes: 1 after activation, 2 once another scene becomes active.
  EXPECT_EQ(settings.reflection->version, 1);
  EXPECT_TRUE(log.Contains("Bake time"));

  gb::Scene* next = world.ctx.engine.scenes().CreateScene("next");
  world.ctx.engine.scenes().SetActiveScene(next);
  EXPECT_EQ(settings.reflection->version, 2);
}

}  // namespace
}  // namespace gluebound
