// A rope's ribbon is made again every frame it swings: it keeps its lists, so a swinging rope
// costs the heap nothing after its first frames. Counted on this thread by the counting
// allocator that SteadyFrameAllocationTest.cpp puts in this program.
#include <gtest/gtest.h>

#include "gluebound/props/Rope.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapCount.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace gluebound {
namespace {

TEST(SteadyFrames, ASwingingRopeAllocatesNothingAfterItsFirstFrames) {
  ASSERT_TRUE(gb::HeapAllocationsCounted());
  gb::Engine engine;
  gb::GameObject* object = engine.CreateGameObject("rope");
  auto* filter = object->AddComponent<gb::MeshFilter>();
  auto* rope = object->AddComponent<Rope>();
  rope->Length = 2;
  rope->Offset = 0.1f;
  for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0 / 60);
  ASSERT_TRUE(filter->mesh);
  const long before = gb::ThreadHeapAllocations();
  for (int frame = 0; frame < 60; ++frame) {
    object->transform().SetPosition({0.01f * static_cast<float>(frame), 0, 0});  // the hook swings
    engine.Frame(1.0 / 60);
  }
  EXPECT_EQ(gb::ThreadHeapAllocations() - before, 0);
  EXPECT_EQ(filter->mesh->vertices().size(), rope->points().size() * 4);
}

}  // namespace
}  // namespace gluebound
