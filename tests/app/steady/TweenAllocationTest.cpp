// A fight makes and ends tweens all the time (a coin turns to the camera and flies, the counter
// bumps and kills its last bump): once as many have lived at once, making them again costs the
// heap nothing. Counted on this thread by the counting allocator that
// SteadyFrameAllocationTest.cpp puts in this program.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapCount.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace gb {
namespace {

TEST(SteadyFrames, TweensMadeKilledAndEndedAgainAllocateNothingOnceAsManyHaveLived) {
  ASSERT_TRUE(HeapAllocationsCounted());
  Engine engine;
  TweenManager& tweens = TweenManager::Of(engine);
  Transform& coin = engine.CreateGameObject("coin")->transform();
  Transform& counter = engine.CreateGameObject("counter")->transform();
  auto round = [&] {
    tweens.DORotateQuaternion(coin, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), 0.1f);
    tweens.DOLocalRotateQuaternion(coin, glm::angleAxis(2.0f, glm::vec3(1, 0, 0)), 0.1f);
    tweens.DOMove(coin, {1, 2, 3}, 0.1f);
    for (int bump = 0; bump < 3; ++bump) {
      tweens.Kill(counter.gameObject());
      tweens.DOScale(counter, glm::vec3(1.2f), 0.05f);
    }
    for (int frame = 0; frame < 10; ++frame) engine.Frame(1.0 / 60);
  };
  round();
  round();  // the manager's own lists have grown to this many
  const long before = ThreadHeapAllocations();
  for (int i = 0; i < 5; ++i) round();
  EXPECT_EQ(ThreadHeapAllocations() - before, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace gb
