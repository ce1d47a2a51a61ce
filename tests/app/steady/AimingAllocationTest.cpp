// A tape in the hand is made again every frame while the finger drags it longer: its cloth and
// sheet make room for the longest tape once, so the aim costs the heap nothing after its first
// frame. Counted on this thread by the counting allocator that SteadyFrameAllocationTest.cpp puts
// in this program.
#include <algorithm>

#include <gtest/gtest.h>

#include "gluebound/tape/TapeWorld.h"
#include "platform/core/HeapCount.h"
#include "platform/render/MeshFilter.h"

namespace gluebound {
namespace {

TEST(SteadyFrames, AimingATapeFromShortestToLongestAllocatesAfterItsFirstFrameNothing) {
  ASSERT_TRUE(gb::HeapAllocationsCounted());
  test::TapeWorld w;
  w.config._vertexOffset = 0.3f;
  w.config._maxWidth = 6.0f;
  Tape* tape = w.MakeTape({0, 1, 0});
  tape->SetSize(0.3f);
  w.Steps(2);  // made, started and shaped once at its shortest
  const gb::Mesh& sheet = *tape->gameObject().GetComponent<gb::MeshFilter>()->mesh;
  ASSERT_FALSE(sheet.vertices().empty());

  long allocating = 0;
  std::size_t longest = 0;
  for (float size = 0.3f; size <= 6.5f; size += 0.05f) {  // past the longest: clamped there
    tape->SetSize(size);
    const long before = gb::ThreadHeapAllocations();
    w.Steps(1);
    allocating += gb::ThreadHeapAllocations() - before;
    longest = std::max(longest, sheet.vertices().size());
  }
  EXPECT_EQ(allocating, 0);
  // The drag did grow the tape to its longest: 21 nodes along 6 m, the whole sheet follows.
  EXPECT_EQ(longest, static_cast<std::size_t>(21 * tape->gameObject().GetComponent<TapeCloth>()->SizeY()));
}

}  // namespace
}  // namespace gluebound
