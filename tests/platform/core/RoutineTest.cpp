/*
 * Steps coroutine routines through a real Engine and checks on which frame each kind of wait ends
 * and what makes a routine stop. Most tests build a RoutineRun, pass Start a coroutine lambda that
 * writes into locals captured by reference, call Frame some number of times and then compare those
 * locals. Starting a routine already runs it up to its first wait, so whatever that first step
 * reads, such as the time scale, must be set before Start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gb {
namespace {

// Adds nothing to Component; the tests need it because routines are started on, and owned by, a
// component.
class Host : public Component {};

// Runs `body` as a routine on a fresh object and records the frame at which it ends. The run keeps
// the body alive: a coroutine lambda's captures live in the closure, not in the coroutine frame.
struct RoutineRun {
  // Declared first because the initializer of `host` uses it, and members are initialized in the
  // order of declaration.
  Engine engine;
  Host* host = engine.CreateGameObject("host")->AddComponent<Host>();
  // Stays -1 until the body gets past its wait, so a table can expect -1 for a wait that does not
  // end.
  int endedAtFrame = -1;
  RoutineHandle handle;

  std::function<Routine(RoutineRun&)> body;

  // The closure is moved into the member before it is called; calling the parameter instead would
  // leave the coroutine using a closure that is gone once Start returns. `handle` is assigned only
  // after the body has reached its first wait, so the body may use it only after that wait.
  void Start(std::function<Routine(RoutineRun&)> b) {
    body = std::move(b);
    handle = host->StartRoutine(body(*this));
  }
  void Frames(int n, double dt = 0.125) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

TEST(Routine, WaitsEndAtTheExpectedFrame) {
  struct Case {
    const char* name;
    float timeScale;
    std::function<Routine(RoutineRun&)> body;
    int expectedFrame;  // frames of 0.125 s (exact in binary); -1 = still waiting after 20 frames
  };
  // Makes a routine body out of any awaitable. The awaitable is captured by copy, so the body does
  // not depend on the argument once `ends` has returned.
  auto ends = [](auto awaitable) {
    return [awaitable](RoutineRun& run) -> Routine {
      co_await awaitable;
      run.endedAtFrame = run.engine.time().frameCount;
    };
  };
  // At scale 0.5 a frame adds 0.0625 s of game time, so 0.5 s takes 8 frames instead of 4. At
  // scale 0 game time stands still and the wait outlasts the 20 frames, while real time still
  // gains 0.125 s a frame and ends on frame 4.
  const std::vector<Case> cases = {
      {"next frame", 1, ends(NextFrame{}), 1},
      {"seconds of game time", 1, ends(WaitForSeconds{0.5}), 4},
      {"seconds at half speed", 0.5f, ends(WaitForSeconds{0.5}), 8},
      {"seconds while paused", 0, ends(WaitForSeconds{0.5}), -1},
      {"real seconds while paused", 0, ends(WaitForSecondsRealtime{0.5}), 4},
      {"zero seconds still yields a frame", 1, ends(WaitForSeconds{0}), 1},
      {"end of frame", 1, ends(EndOfFrame{}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineRun run;
    run.engine.time().timeScale = c.timeScale;
    run.Start(c.body);
    run.Frames(20);
    EXPECT_EQ(run.endedAtFrame, c.expectedFrame);
  }
}

TEST(Routine, WaitUntilResumesOnTheFirstFrameItsConditionHolds) {
  RoutineRun run;
  int counter = 0;
  run.Start([&counter](RoutineRun& r) -> Routine {
    co_await WaitUntil{[&counter] { return counter >= 3; }};
    r.endedAtFrame = r.engine.time().frameCount;
  });
  for (int frame = 1; frame <= 6; ++frame) {
    // Set before the step of frame 4, so the checks in frames 1 to 3 fail and the one in frame 4
    // is the first to hold.
    if (frame == 4) counter = 3;
    run.engine.Frame(0.1);
  }
  EXPECT_EQ(run.endedAtFrame, 4);
}

// Counts its copies and calls; the wait must ask the predicate where it stands.
struct CountingCondition {
  int* copies;
  int* calls;
  const int* counter;
  CountingCondition(int* c, int* n, const int* v) : copies(c), calls(n), counter(v) {}
  // The counters are reached through pointers, so copies made from copies still add to the same
  // int in the test.
  CountingCondition(const CountingCondition& o) : copies(o.copies), calls(o.calls), counter(o.counter) { ++*copies; }
  // Moves are not counted: the temporary may be moved into its place, just not copied.
  CountingCondition(CountingCondition&&) = default;
  bool operator()() const {
    ++*calls;
    return *counter >= 3;
  }
};

TEST(Routine, WaitUntilAsksItsPredicateInPlaceOncePerFrame) {
  RoutineRun run;
  int copies = 0, calls = 0, counter = 0;
  run.Start([&](RoutineRun& r) -> Routine {
    co_await WaitUntil{CountingCondition(&copies, &calls, &counter)};
    r.endedAtFrame = r.engine.time().frameCount;
  });
  for (int frame = 1; frame <= 6; ++frame) {
    if (frame == 4) counter = 3;
    run.engine.Frame(0.1);
  }
  EXPECT_EQ(run.endedAtFrame, 4);
  // A check made at the co_await itself, before frame 1, would give five calls, and so would one
  // more check after the condition held.
  EXPECT_EQ(calls, 4) << "frames 1 to 4, once each";
  EXPECT_EQ(copies, 0);
}

TEST(Routine, EndOfFrameWaitersResumeEveryFrameWhateverTheOthersDo) {
  RoutineRun run;
  int ticks = 0;
  run.Start([&ticks](RoutineRun&) -> Routine {
    for (;;) {
      co_await EndOfFrame{};
      ++ticks;
    }
  });
  // Others wait at the end of the frame too, then stop, end or move to other waits.
  RoutineHandle stopped = run.host->StartRoutine([](Host*) -> Routine {
    // This lambda and the next capture nothing, because their closures are temporaries that die at
    // the end of the statement while the coroutines live on.
    for (;;) co_await EndOfFrame{};
  }(run.host));
  run.host->StartRoutine([](Host*) -> Routine {
    co_await EndOfFrame{};
    co_await NextFrame{};
    co_await EndOfFrame{};
  }(run.host));
  run.Frames(1);
  // Stopped while it is waiting for the end of a frame, so its entry leaves the waiters between
  // two passes; the ticking routine must not miss a turn for it.
  run.host->StopRoutine(stopped);
  run.Frames(4);
  // One tick from the first frame and four from the rest.
  EXPECT_EQ(ticks, 5);
}

TEST(Routine, ARoutineStoppedByItselfRunsOnToItsNextWaitAndNoFurther) {
  RoutineRun run;
  std::vector<std::string> steps;
  run.Start([&steps](RoutineRun& r) -> Routine {
    co_await NextFrame{};
    // `r.handle` is valid here only because a wait came first. The body is still executing during
    // this call, so its frame cannot be destroyed yet and the next line still runs.
    r.host->StopRoutine(r.handle);
    steps.push_back("after stop");
    co_await NextFrame{};
    steps.push_back("never");
  });
  run.Frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"after stop"}));
  EXPECT_FALSE(run.handle.IsRunning());
  // The entry must be gone from the engine too, not merely marked as stopped.
  EXPECT_EQ(run.engine.routines().Count(), 0u);
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitAndAwaitsNestedRoutines) {
  RoutineRun run;
  std::vector<std::string> steps;
  auto inner = [&steps]() -> Routine {
    steps.push_back("inner begins");
    co_await NextFrame{};
    steps.push_back("inner ends");
  };
  run.Start([&](RoutineRun& r) -> Routine {
    steps.push_back("outer begins");
    co_await inner();
    steps.push_back("outer resumes at frame " + std::to_string(r.engine.time().frameCount));
  });
  // Checked before any frame has run: starting the outer routine also carried the nested one to
  // its first wait.
  EXPECT_EQ(steps, (std::vector<std::string>{"outer begins", "inner begins"}));
  run.Frames(3);
  // The outer routine resumes in the same frame in which the inner one ends, so awaiting a nested
  // routine costs no extra frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer resumes at frame 1"}));
}

// A routine started inside another's step runs to its first wait on its own engine's clock; the
// outer one then goes on to its own wait, on its own clock and into its own entry.
TEST(Routine, ARoutineStartedInsideAnotherLeavesTheOuterOnesWaitAlone) {
  RoutineRun run;
  RoutineRun other;
  other.Frames(10);  // a second engine whose clock is ten frames ahead
  std::vector<std::string> ends;
  // `tag` is taken by value so that it lives in the coroutine frame across the wait; a reference
  // to the temporary string would dangle.
  auto quarterSecond = [&ends](std::string tag, RoutineRun& on) -> Routine {
    co_await WaitForSeconds{0.25};
    ends.push_back(tag + " at frame " + std::to_string(on.engine.time().frameCount));
  };
  run.Start([&](RoutineRun& r) -> Routine {
    other.host->StartRoutine(quarterSecond("other, started before the first wait", other));
    co_await NextFrame{};
    r.host->StartRoutine(quarterSecond("inner, started in a pass", r));
    other.host->StartRoutine(quarterSecond("other, started in a pass", other));
    co_await WaitForSeconds{0.5};
    ends.push_back("outer at frame " + std::to_string(r.engine.time().frameCount));
  });
  // All of run's frames pass before the other engine moves, which fixes the order in `ends`. From
  // frame 1, 0.25 s ends at frame 3 and 0.5 s at frame 5; both routines on the other engine start
  // at its frame 10 and end at 12.
  run.Frames(6);
  other.Frames(2);
  EXPECT_EQ(ends, (std::vector<std::string>{"inner, started in a pass at frame 3", "outer at frame 5",
                                            "other, started before the first wait at frame 12",
                                            "other, started in a pass at frame 12"}));
}

TEST(Routine, StopsWithItsOwnerOrItsHandle) {
  struct Case {
    const char* name;
    std::function<void(RoutineRun&)> stop;
  };
  const std::vector<Case> cases = {
      {"handle", [](RoutineRun& r) { r.host->StopRoutine(r.handle); }},
      {"all routines of the component", [](RoutineRun& r) { r.host->StopAllRoutines(); }},
      {"object destroyed", [](RoutineRun& r) { r.engine.Destroy(&r.host->gameObject()); }},
      {"component destroyed", [](RoutineRun& r) { r.engine.Destroy(r.host); }},
      {"object deactivated", [](RoutineRun& r) { r.host->gameObject().SetActive(false); }},
      {"parent deactivated",
       [](RoutineRun& r) {
         // Only the parent is switched off, so the routine has to stop through the hierarchy and
         // not through its own object's flag.
         GameObject* parent = r.engine.CreateGameObject("parent");
         r.host->transform().SetParent(&parent->transform());
         parent->SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineRun run;
    int ticks = 0;
    run.Start([&ticks](RoutineRun&) -> Routine {
      for (;;) {
        ++ticks;
        co_await NextFrame{};
      }
    });
    run.Frames(2);
    EXPECT_TRUE(run.handle.IsRunning());
    c.stop(run);
    // Checked before another frame runs: every way of stopping takes effect at once, destruction
    // included.
    EXPECT_FALSE(run.handle.IsRunning());
    int before = ticks;
    run.Frames(3);
    EXPECT_EQ(ticks, before);
  }
}

TEST(Routine, DisablingTheComponentDoesNotStopIt) {
  RoutineRun run;
  int ticks = 0;
  run.Start([&ticks](RoutineRun&) -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  });
  run.host->SetEnabled(false);
  run.Frames(3);
  // One tick at the start, before the component is disabled, and one for each of the three frames.
  EXPECT_EQ(ticks, 4);
}

TEST(Routine, AFailingRoutineIsLoggedAndEndsWithoutStoppingTheFrame) {
  LogCapture log;
  RoutineRun run;
  run.Start([](RoutineRun&) -> Routine {
    // The wait moves the throw into a frame's pass; an exception let through there would escape
    // from Frames and fail the test.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  });
  run.Frames(3);
  EXPECT_FALSE(run.handle.IsRunning());
  EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
}  // namespace gb
