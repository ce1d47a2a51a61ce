/*
 * Tests how Singleton finds, creates, remembers and replaces its instance. Instance() returns the
 * remembered object, otherwise one found in the loaded scenes, and otherwise makes a new object
 * that survives scene loads. Probe covers the awkward moments, such as a request from within its
 * own Awake, and HyperCore stands for a real user of the template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "gluebound/framework/core/HyperCore.h"
#include "gluebound/framework/core/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// A singleton whose Awake asks for the instance, as service objects that register themselves do.
class Probe : public Singleton<Probe> {
public:
  Probe* seenInAwake = nullptr;
  // During creation this call is nested in another Instance(), so the new object must be
  // remembered before its Awake or a second one would be made.
  void Awake() override { seenInAwake = Instance(); }
};
// The registered name, not the C++ one, becomes the name of a created object.
const bool probeRegistered = gb::RegisterType<Probe>("SingletonProbe");

int CountNamed(const gb::Engine& engine, const std::string& name) {
  int n = 0;
  for (gb::GameObject* o : engine.AllObjects()) n += o->name() == name;
  return n;
}

class SingletonTest : public ::testing::Test {
protected:
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
};

TEST_F(SingletonTest, AMissingInstanceIsCreatedOnceWithItsTypeNameAndKeptAcrossLoads) {
  gb::Scene* level = engine.scenes().CreateScene("Level");
  engine.scenes().SetActiveScene(level);

  HyperCore* core = HyperCore::Instance();
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->gameObject().name(), "HyperCore (Singleton)");
  EXPECT_EQ(core->gameObject().scene(), engine.scenes().keepAcrossLoadsScene());
  EXPECT_EQ(HyperCore::Instance(), core);

  engine.scenes().UnloadSceneAsync(level);
  // The unload is asynchronous and needs a frame to take effect.
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(core->IsAlive());
  EXPECT_EQ(HyperCore::Instance(), core);
  EXPECT_EQ(CountNamed(engine, "HyperCore (Singleton)"), 1);
}

TEST_F(SingletonTest, AnInstanceInTheLoadedScenesIsTakenAsItIs) {
  Probe* placed = engine.CreateGameObject("Services")->AddComponent<Probe>();
  EXPECT_EQ(Probe::Instance(), placed);
  // The count shows that nothing was created beside the placed object.
  EXPECT_EQ(engine.AllObjects().size(), 1u);
}

TEST_F(SingletonTest, ACreatedInstanceIsAlreadyTheInstanceInItsOwnAwake) {
  Probe* probe = Probe::Instance();
  EXPECT_EQ(probe->seenInAwake, probe);
  EXPECT_EQ(CountNamed(engine, "SingletonProbe (Singleton)"), 1);
}

TEST_F(SingletonTest, InitForgetsTheInstanceAndADestroyedOneIsReplaced) {
  Probe* first = Probe::Instance();
  first->gameObject().SetActive(false);
  EXPECT_EQ(Probe::Instance(), first) << "remembered, even though the search would skip it now";
  // The search skips the inactive first object, so forgetting it leads to a new one.
  Probe::Init();
  Probe* second = Probe::Instance();
  EXPECT_NE(second, first);

  engine.Destroy(&second->gameObject());
  // No frame has passed since the destruction, so a destroyed instance must count as missing at
  // once.
  Probe* third = Probe::Instance();
  EXPECT_NE(third, nullptr);
  EXPECT_NE(third, second);
  EXPECT_TRUE(third->IsAlive());
}

TEST_F(SingletonTest, TwoThreadsAskingFirstGetOneInstance) {
  Probe* seen[2] = {nullptr, nullptr};
  // Each thread writes only its own slot, and both are joined before the slots are read.
  std::thread a([&] { seen[0] = Probe::Instance(); });
  std::thread b([&] { seen[1] = Probe::Instance(); });
  a.join();
  b.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(CountNamed(engine, "SingletonProbe (Singleton)"), 1);
}

}  // namespace
}  // namespace gluebound
