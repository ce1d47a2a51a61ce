/*
 * Checks stepping through a list, drawing random elements from it and shuffling it. The random
 * calls take no generator: they draw from the one in the platform, so a test that depends on the
 * draws first creates a TestContext and then assigns a seeded Random. That makes the counts repeat
 * from run to run. Results come back as optionals, and a log capture tells an empty list, which
 * warns, from a list with nothing left to draw, which does not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gluebound/framework/helpers/ListEx.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

using Strings = std::vector<std::string>;

TEST(ListExTest, GetNextInLoopWrapsAndStartsOverForUnknownElements) {
  const Strings list = {"a", "b", "c"};
  struct Case {
    const char* element;
    const char* next;
  };
  const Case cases[] = {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"z", "a"}};
  for (const Case& c : cases)
    EXPECT_EQ(ListEx::GetNextInLoop(list, std::string(c.element)), c.next) << c.element;
  // The only element is also the last, so the wrap leads back to itself.
  EXPECT_EQ(ListEx::GetNextInLoop(Strings{"only"}, std::string("only")), "only");
}

TEST(ListExTest, GetNextStopsAfterTheLast) {
  const Strings list = {"a", "b", "c"};
  EXPECT_EQ(ListEx::GetNext(list, std::string("a")), "b");
  // The last element has no next one here, but an unknown element still starts at the front as in
  // the looping form.
  EXPECT_EQ(ListEx::GetNext(list, std::string("c")), std::nullopt);
  EXPECT_EQ(ListEx::GetNext(list, std::string("z")), "a");
}

TEST(ListExTest, EveryOperationOnAnEmptyListGivesNoneAndOneWarning) {
  const std::vector<int> empty;
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so overloads with different
    // parameters fit in one table.
    std::optional<int> (*call)(const std::vector<int>&);
  };
  const Case cases[] = {
      {"GetNextInLoop", [](const std::vector<int>& l) { return ListEx::GetNextInLoop(l, 1); }},
      {"GetNext", [](const std::vector<int>& l) { return ListEx::GetNext(l, 1); }},
      {"RandomElement", [](const std::vector<int>& l) { return ListEx::RandomElement(l); }},
      {"RandomElement except",
       [](const std::vector<int>& l) { return ListEx::RandomElement(l, std::vector<int>{}); }},
      {"RandomElement from index", [](const std::vector<int>& l) { return ListEx::RandomElement(l, 2); }},
  };
  for (const Case& c : cases) {
    gb::LogCapture log;
    EXPECT_EQ(c.call(empty), std::nullopt) << c.name;
    EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1) << c.name;
  }
  gb::LogCapture log;
  std::vector<int> nothing;
  // Shuffling nothing is a valid request, so it logs no warning, unlike the calls above.
  ListEx::Shuffle(nothing);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0);
}

TEST(ListExTest, RandomElementPicksUniformly) {
  gb::test::TestContext ctx;
  ctx.platform.random() = gb::Random(11);
  const std::vector<int> list = {0, 1, 2, 3};
  int hits[4] = {};
  for (int i = 0; i < 8000; ++i) ++hits[*ListEx::RandomElement(list)];
  // 8000 / 4 is 2000 for each element. The standard deviation is sqrt(8000 * 0.25 * 0.75), about
  // 39, so 200 leaves some five deviations on either side.
  for (int count : hits) EXPECT_NEAR(count, 2000, 200);
}

TEST(ListExTest, RandomElementWithExceptionsAvoidsThemAndGivesNoneWhenAllAreExcluded) {
  gb::test::TestContext ctx;
  ctx.platform.random() = gb::Random(12);
  const std::vector<int> list = {1, 2, 3, 4};
  std::map<int, int> hits;
  // 2 and 4 are taken out, which leaves 1 and 3. The 9 is not in the list and must have no effect.
  for (int i = 0; i < 400; ++i) ++hits[*ListEx::RandomElement(list, std::vector<int>{2, 4, 9})];
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_GT(hits[1], 0);
  EXPECT_GT(hits[3], 0);

  gb::LogCapture log;
  EXPECT_EQ(ListEx::RandomElement(list, std::vector<int>{4, 3, 2, 1}), std::nullopt);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0);
}

TEST(ListExTest, RandomElementFromIndexDrawsFromTheWrappedIndexToTheEnd) {
  gb::test::TestContext ctx;
  ctx.platform.random() = gb::Random(13);
  const std::vector<int> list = {10, 11, 12, 13, 14};
  struct Case {
    int minIndex;
    int lowest;
  };
  // 7 mod 5 is 2; -1 counts back to the last element.
  const Case cases[] = {{0, 10}, {3, 13}, {7, 12}, {-1, 14}, {-6, 14}};
  // -6 wraps to index 4, since -6 + 2 * 5 = 4, so it can draw only 14.
  for (const Case& c : cases) {
    std::map<int, int> hits;
    for (int i = 0; i < 300; ++i) ++hits[*ListEx::RandomElement(list, c.minIndex)];
    EXPECT_EQ(hits.begin()->first, c.lowest) << c.minIndex;
    // The list ends at 14, so 15 - lowest values can come up: for index 3 these are 13 and 14.
    EXPECT_EQ(hits.size(), static_cast<std::size_t>(15 - c.lowest)) << c.minIndex;
  }
}

TEST(ListExTest, ShuffleKeepsTheElementsAndRepeatsWithTheSeed) {
  std::vector<int> first(20), second(20);
  for (int i = 0; i < 20; ++i) first[i] = second[i] = i;
  gb::test::TestContext ctx;
  ctx.platform.random() = gb::Random(14);
  ListEx::Shuffle(first);
  // Seeding again puts the generator back where the first shuffle began; without this the second
  // list would continue the sequence.
  ctx.platform.random() = gb::Random(14);
  ListEx::Shuffle(second);
  EXPECT_EQ(first, second);
  // Both lists start out equal and sorted, so a shuffle that did nothing would pass the comparison
  // above but fails here.
  EXPECT_FALSE(std::is_sorted(first.begin(), first.end()));
  std::sort(first.begin(), first.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], i);
}

TEST(ListExTest, ShuffleGivesEveryOrderOfThreeAlike) {
  // The swap-with-a-later-index rule is unbiased; the common slip of drawing from the whole list
  // would favour some orders by a third.
  gb::test::TestContext ctx;
  ctx.platform.random() = gb::Random(15);
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> list = {1, 2, 3};
    ListEx::Shuffle(list);
    ++orders[list];
  }
  // Three elements have 3! = 6 orders. An order that never came up has no map entry, so the loop
  // below could not notice it.
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
}  // namespace gluebound
