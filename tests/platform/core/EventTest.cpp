#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace gb {
namespace {

TEST(Event, HandlersRunInSubscriptionOrderAndUnsubscribeByHandle) {
  Event<int> e;
  std::vector<std::string> calls;
  SubscriptionId a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  e.Unsubscribe(a);
  e.Unsubscribe(a);      // twice: nothing
  e.Unsubscribe(12345);  // never subscribed: nothing
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, ARaiseWalksASnapshotSoHandlersMayChangeTheListWhileItRuns) {
  Event<> e;
  std::vector<std::string> calls;
  SubscriptionId second = 0;
  // The first handler removes itself and the second one and adds a third: this raise still
  // calls the first two, the next raise calls only the third.
  SubscriptionId first = 0;
  first = e.Subscribe([&] {
    calls.push_back("first");
    e.Unsubscribe(first);
    e.Unsubscribe(second);
    e.Subscribe([&] { calls.push_back("third"); });
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ScopedSubscriptionUnsubscribesWhenItEnds) {
  Event<> e;
  int calls = 0;
  {
    ScopedSubscription<> s(e, [&] { ++calls; });
    e.Raise();
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gb
