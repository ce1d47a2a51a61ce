#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/physics/SlotList.h"

namespace gb {
namespace {

struct Entry {
  int id;
  std::uint32_t slot = UINT32_MAX;
};
std::uint32_t& SlotOf(Entry& e) { return e.slot; }

std::vector<int> Ids(const SlotList<Entry>& list) {
  std::vector<int> ids;
  for (Entry* e : list)
    if (e) ids.push_back(e->id);
  return ids;
}

// The physics world's registries: leaving is constant time and keeps the order of joining (the
// world's step order, which its results depend on), through gaps and their closing.
TEST(SlotList, EntriesLeaveInConstantTimeAndTheOrderOfJoiningStays) {
  std::vector<Entry> entries;
  for (int i = 0; i < 40; ++i) entries.push_back({i});
  SlotList<Entry> list(SlotOf);
  for (Entry& e : entries) list.Add(e);
  for (int i = 0; i < 40; i += 2) list.Remove(entries[static_cast<std::size_t>(i)]);
  list.Remove(entries[0]);  // not in the list any more: nothing happens
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i)
    if (i % 2) expected.push_back(i);
  EXPECT_EQ(Ids(list), expected);
  EXPECT_EQ(list.count(), expected.size());
  EXPECT_EQ(list.size(), 40u) << "the gaps stay until closed";
  list.CompactIfWorthIt();
  EXPECT_EQ(list.size(), expected.size());
  EXPECT_EQ(Ids(list), expected);
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->slot, i);
  list.Add(entries[0]);
  EXPECT_TRUE(list.Contains(entries[0]));
  EXPECT_EQ(Ids(list).back(), 0);
}

std::vector<std::string> g_failures;
void Collect(const AssertFailure& f) { g_failures.emplace_back(f.message); }

TEST(SlotList, AnEntryJoiningTwiceOrLosingItsPlaceIsCaught) {
  if (!kAssertsEnabled) GTEST_SKIP() << "asserts are compiled out of this build";
  AssertHook previous = SetAssertHook(Collect);
  g_failures.clear();
  Entry a{1}, b{2};
  SlotList<Entry> list(SlotOf);
  list.Add(a);
  list.Add(b);
  list.Add(a);
  b.slot = 0;  // b claims a's place
  list.Remove(b);
  SetAssertHook(previous);
  EXPECT_EQ(g_failures, (std::vector<std::string>{"an entry joined a physics registry twice",
                                                   "a physics registry lost track of an entry"}));
}

}  // namespace
}  // namespace gb
