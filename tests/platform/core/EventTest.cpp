#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Event.h"

#include "support/Threads.h"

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

TEST(Event, ScopedSubscriptionUnsubscribesWhenItEndsMovesAndOutlivesItsEvent) {
  Event<> e;
  int calls = 0;
  ScopedSubscription<> kept;
  {
    ScopedSubscription<> s(e, [&] { ++calls; });
    e.Raise();
    kept = std::move(s);  // the subscription moves out of the scope and stays
  }
  e.Raise();
  kept.Reset();
  e.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(e.Count(), 0u);

  // A subscriber that ends after its event (a component of a scene unloaded first) must not
  // reach it.
  auto shortLived = std::make_unique<Event<>>();
  ScopedSubscription<> late(*shortLived, [] {});
  shortLived.reset();
  late.Reset();
}

TEST(Event, SubscribingFromOtherThreadsWhileRaisingLosesNoChange) {
  GB_SKIP_WITHOUT_THREADS();
  Event<> e;
  std::atomic<int> calls = 0;
  e.Subscribe([&] { ++calls; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) e.Unsubscribe(e.Subscribe([] {}));
      e.Subscribe([] {});
    });
  }
  for (int i = 0; i < 2000; ++i) e.Raise();
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(calls.load(), 2000);
  EXPECT_EQ(e.Count(), 4u) << "every thread's last subscription and the first one";
}

}  // namespace
}  // namespace gb
