/*
 * Checks `WorldToUi`, which flies a world object to the place on screen where a UI element sits,
 * calls back on arrival and makes the element pulse. `CoinWorld` sets up the camera, canvas and
 * counter and runs one frame, since the goal is worked out from the counter's laid-out rect. The
 * tests then start flights with `MoveObject`, step frames and look at positions, callbacks and the
 * number still flying. They cover ordinary flights, flights without duration, callbacks that
 * destroy objects during the update, and coins that vanish on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gluebound/effects/WorldToUi.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace gluebound {
namespace {

constexpr double kUiFrame = 1.0 / 60;

// A camera at the origin looking along +z, a screen canvas with the coin counter in its top
// right corner, and the `WorldToUi` that flies coins into it.
struct CoinWorld {
  gb::Engine engine;
  // The engine owns the objects behind these pointers; destroying the effect's object in a test
  // leaves `fly` unusable.
  gb::Camera* camera;
  gb::UiRect* counter;
  WorldToUi* fly;

  explicit CoinWorld(float duration = 1.0f) {
    gb::GameObject* cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<gb::Camera>();
    gb::GameObject* canvas = engine.CreateGameObject("canvas");
    canvas->AddComponent<gb::Canvas>();
    gb::GameObject* counterObject = engine.CreateGameObject("counter");
    counterObject->transform().SetParent(&canvas->transform());
    counter = counterObject->AddComponent<gb::UiRect>();
    // Both anchors sit in the canvas's top right corner, so the negative offset moves the counter
    // inwards.
    counter->anchorMin = counter->anchorMax = {1, 1};
    counter->anchoredPosition = {-100, -100};
    gb::GameObject* flyObject = engine.CreateGameObject("fly");
    fly = flyObject->AddComponent<WorldToUi>();
    fly->id = "Coins";
    fly->uiElement = counter;
    fly->duration = duration;
    engine.Frame(kUiFrame);  // the canvas is laid out once before anything flies
  }

  // Works out the goal independently of the effect: the counter's pivot point on the screen,
  // placed `forwardOffset` in front of the camera. It holds only while the camera and the layout
  // stay put, so the tests take it once.
  glm::vec3 Goal() const {
    const gb::ScreenRect& r = counter->rect();
    const glm::vec2 p = r.min + r.size() * counter->pivot;
    return camera->ScreenToWorldPoint({p.x, p.y, fly->forwardOffset});
  }
  gb::GameObject* Coin(glm::vec3 at) {
    gb::GameObject* coin = engine.CreateGameObject("coin");
    coin->transform().SetPosition(at);
    return coin;
  }
  float CounterScale() const { return counter->transform().localScale().x; }
};

TEST(WorldToUi, IsFoundByItsId) {
  CoinWorld w;
  EXPECT_EQ(WorldToUi::GetWorldToUI("Coins"), w.fly);
  EXPECT_EQ(WorldToUi::GetWorldToUI("Gems"), nullptr);
}

TEST(WorldToUi, ALinearCoinCoversAGrowingShareAndArrivesOnceThenTheCounterPulses) {
  CoinWorld w;
  w.fly->ease = gb::Ease::Linear;
  const glm::vec3 goal = w.Goal();
  gb::GameObject* coin = w.Coin({40, -30, 60});
  int arrivals = 0;
  gb::GameObject* arrived = nullptr;
  w.fly->MoveObject(*coin, [&](gb::GameObject* o) {
    ++arrivals;
    arrived = o;
  });
  EXPECT_EQ(coin->transform().parent(), &w.camera->transform());  // rides with the camera

  // Each frame's share of the remaining way: 1/60 first, then more every frame.
  float lastShare = 0;
  int frame = 0;
  // The limit of 120 frames, twice the flight's duration, ends the loop if the coin never arrives.
  while (arrivals == 0 && frame < 120) {
    const glm::vec3 before = coin->transform().position();
    w.engine.Frame(kUiFrame);
    ++frame;
    // The landing frame is left out, as the rule of a growing share does not cover it.
    if (arrivals) break;
    const float share = glm::distance(before, coin->transform().position()) / glm::distance(before, goal);
    if (frame == 1) EXPECT_NEAR(share, 1.0f / 60, 1e-4f);
    else EXPECT_GT(share, lastShare);
    lastShare = share;
    // Being within 1 unit of the goal counts as arrival. The check also keeps the next frame's
    // division by the remaining distance away from zero.
    EXPECT_GE(glm::distance(coin->transform().position(), goal), 1.0f);  // not yet counted as arrived
  }
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(arrived, coin);
  EXPECT_LT(glm::distance(coin->transform().position(), goal), 1.0f);
  EXPECT_EQ(w.fly->flying(), 0u);

  // The pulse: up to 1.25 in 0.1 s and back in another 0.1 s.
  float largest = w.CounterScale();
  // 15 frames are 0.25 s, enough for the whole pulse of 0.2 s. The peak may fall between two
  // frames, hence the tolerance on 1.25, but the final scale must be exactly 1.
  for (int i = 0; i < 15; ++i) {
    w.engine.Frame(kUiFrame);
    largest = std::max(largest, w.CounterScale());
  }
  EXPECT_NEAR(largest, 1.25f, 0.02f);
  EXPECT_EQ(w.CounterScale(), 1.0f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(coin->IsAlive());  // autoDestroy is off
}

TEST(WorldToUi, AFlightOfNoDurationArrivesAtOnceEvenWhilePaused) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    CoinWorld w(/*duration=*/0);
    // While paused no time passes, so a progress computed as elapsed time over duration would be 0
    // / 0, which is NaN. The finite check below catches that reaching the position.
    w.engine.time().timeScale = timeScale;
    const glm::vec3 goal = w.Goal();
    gb::GameObject* coin = w.Coin({40, -30, 60});
    int arrivals = 0;
    w.fly->MoveObject(*coin, [&](gb::GameObject*) { ++arrivals; });
    w.engine.Frame(kUiFrame);
    EXPECT_EQ(arrivals, 1);
    const glm::vec3 p = coin->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(glm::distance(p, goal), 1.0f);
  }
}

TEST(WorldToUi, CallbacksThatDestroyThingsDoNotBreakTheWalk) {
  // Three coins already at the goal arrive in the same frame, in order; the first one's callback
  // does the damage.
  enum class Damage { DestroyOwnTarget, DestroyNextTarget, DestroyTheEffect, StartAnotherFlight };
  struct Case {
    const char* name;
    Damage damage;
    bool autoDestroy;
    std::vector<int> expectedCalls;  // coins whose callback ran in the first frame
  };
  // The second case destroys coin 1 before its turn, so its callback is skipped while coin 2 still
  // arrives. In the third, the remaining coins must still be called and destroyed although the
  // effect is already being destroyed.
  const std::vector<Case> cases = {
      {"own target, then auto-destroyed", Damage::DestroyOwnTarget, true, {0, 1, 2}},
      {"the next coin", Damage::DestroyNextTarget, false, {0, 2}},
      {"the effect itself", Damage::DestroyTheEffect, true, {0, 1, 2}},
      {"a new flight", Damage::StartAnotherFlight, false, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gb::LogCapture log;
    CoinWorld w;
    w.fly->autoDestroy = c.autoDestroy;
    const glm::vec3 goal = w.Goal();
    std::vector<gb::GameObject*> coins;
    // The coins lie 0, 0.1 and 0.2 from the goal, well within the arrival distance of 1.
    for (int i = 0; i < 3; ++i) coins.push_back(w.Coin(goal + glm::vec3(0.1f * static_cast<float>(i), 0, 0)));
    // Handles, not pointers, to ask afterwards which coins are still there.
    const std::vector<gb::Ref<gb::GameObject>> handles(coins.begin(), coins.end());
    // Far enough from the goal not to arrive at once, so a new flight can be seen waiting.
    gb::GameObject* late = w.Coin(goal + glm::vec3(0, 50, 0));
    std::vector<int> calls;
    for (int i = 0; i < 3; ++i)
      w.fly->MoveObject(*coins[static_cast<std::size_t>(i)], [&, i](gb::GameObject* coin) {
        // `i` is captured by value because the loop variable is gone by the time the callback
        // runs.
        calls.push_back(i);
        if (i != 0) return;
        switch (c.damage) {
          case Damage::DestroyOwnTarget: w.engine.Destroy(coin); break;
          case Damage::DestroyNextTarget: w.engine.Destroy(coins[1]); break;
          case Damage::DestroyTheEffect: w.engine.Destroy(&w.fly->gameObject()); break;
          // Adds a flight while the effect is still walking its list, so the walk must survive the
          // list growing.
          case Damage::StartAnotherFlight: w.fly->MoveObject(*late); break;
        }
      });
    w.engine.Frame(kUiFrame);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(log.Count(gb::LogLevel::Error), 0);
    // A coin that arrived is still there only if `autoDestroy` is off and its own callback did not
    // destroy it.
    for (int i : c.expectedCalls)
      EXPECT_EQ(static_cast<bool>(handles[static_cast<std::size_t>(i)]),
                !c.autoDestroy && !(c.damage == Damage::DestroyOwnTarget && i == 0));
    if (c.damage == Damage::StartAnotherFlight) {
      EXPECT_EQ(w.fly->flying(), 1u);  // the new flight waits for the next frame
      EXPECT_EQ(late->transform().position(), goal + glm::vec3(0, 50, 0));
    } else if (c.damage != Damage::DestroyTheEffect) {
      EXPECT_EQ(w.fly->flying(), 0u);
    }
    // A second frame shows that no callback runs twice.
    w.engine.Frame(kUiFrame);
    EXPECT_EQ(calls, c.expectedCalls);
  }
}

TEST(WorldToUi, AFlightWhoseCoinIsGoneIsDroppedWithoutItsCallback) {
  CoinWorld w;
  gb::GameObject* coin = w.Coin({40, -30, 60});
  int arrivals = 0;
  w.fly->MoveObject(*coin, [&](gb::GameObject*) { ++arrivals; });
  // One frame in the air first, so the coin disappears in mid-flight and not before the flight has
  // begun.
  w.engine.Frame(kUiFrame);
  w.engine.Destroy(coin);
  w.engine.Frame(kUiFrame);
  EXPECT_EQ(w.fly->flying(), 0u);
  // 90 frames are 1.5 s, past the one second the flight would have taken, so a late callback or
  // pulse would show.
  for (int i = 0; i < 90; ++i) w.engine.Frame(kUiFrame);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(w.CounterScale(), 1.0f);  // no pulse either
}

}  // namespace
}  // namespace gluebound
