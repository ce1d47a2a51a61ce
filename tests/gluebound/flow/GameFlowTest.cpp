/*
 * Exercises the game's state machine first as a pure lookup and then through a live model. The
 * sequence test feeds scripted requests to GameFlow::Next and carries the state from step to step
 * itself, because Next takes the current state as an argument and only returns the following one.
 * The table test walks GameFlow::Moves() once for duplicates, guards and reachability. The model
 * test adds what a lookup cannot show: a refused operation keeps the state, raises nothing and
 * leaves a warning.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gluebound/flow/GameFlow.h"
#include "gluebound/flow/GameModel.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

using enum GameState;
using R = FlowRequest;

struct Step {
  FlowRequest request;
  // Decides only where FinishLevel leads: true to LevelCompleted, false to LevelFailed. Rows for
  // other requests pass true as filler.
  bool victory;
  // Unknown is free to serve as the refusal mark because no move in the table leads to it, which
  // the next test checks.
  GameState to;  // Unknown: the request is refused and the state stays
};

// Sequences of requests from a fresh model and what each must lead to: every cycle the game
// plays, the console's loads from anywhere, and the moves that must be refused on the way.
TEST(GameFlow, TheTableAllowsTheGamesCyclesAndRefusesEverythingElse) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"won level, unlock screen, next level",
       {{R::LoadLevel, true, Loading},
        {R::StartMenu, true, StartMenu},
        {R::BeginGame, true, Game},
        {R::FinishLevel, true, LevelCompleted},
        {R::Unlock, true, ItemUnlocked},
        {R::LoadLevel, true, Loading}}},
      {"lost level, retry",
       {{R::LoadLevel, true, Loading},
        {R::StartMenu, true, StartMenu},
        {R::BeginGame, true, Game},
        {R::FinishLevel, false, LevelFailed},
        {R::LoadLevel, true, Loading}}},
      {"shop from and back to the start menu",
       {{R::LoadLevel, true, Loading},
        {R::StartMenu, true, StartMenu},
        {R::Shop, true, Shop},
        {R::BeginGame, true, Unknown},
        {R::StartMenu, true, StartMenu},
        {R::BeginGame, true, Game}}},
      {"a load under way refuses a second load and everything but the start menu",
       {{R::LoadLevel, true, Loading},
        {R::LoadLevel, true, Unknown},
        {R::BeginGame, true, Unknown},
        {R::FinishLevel, true, Unknown},
        {R::Shop, true, Unknown},
        {R::StartMenu, true, StartMenu}}},
      {"a level ends once and only in play",
       {{R::FinishLevel, true, Unknown},
        {R::LoadLevel, true, Loading},
        {R::StartMenu, true, StartMenu},
        {R::FinishLevel, false, Unknown},
        {R::BeginGame, true, Game},
        {R::BeginGame, true, Unknown},
        {R::FinishLevel, false, LevelFailed},
        {R::FinishLevel, true, Unknown},
        {R::Unlock, true, Unknown}}},
      {"the console loads during play and from the shop",
       {{R::LoadLevel, true, Loading},
        {R::StartMenu, true, StartMenu},
        {R::BeginGame, true, Game},
        {R::LoadLevel, true, Loading},
        {R::StartMenu, true, StartMenu},
        {R::Shop, true, Shop},
        {R::LoadLevel, true, Loading}}},
      {"nothing returns to the start menu but a load's end and the shop's close",
       {{R::StartMenu, true, Unknown},
        {R::LoadLevel, true, Loading},
        {R::StartMenu, true, StartMenu},
        {R::StartMenu, true, Unknown},
        {R::BeginGame, true, Game},
        {R::StartMenu, true, Unknown},
        {R::FinishLevel, true, LevelCompleted},
        {R::StartMenu, true, Unknown},
        {R::Shop, true, Unknown}}},
      {"the reserved advertisement state is left by a load",
       {{R::StartAdvertisement, true, Unknown},
        {R::LoadLevel, true, Loading},
        {R::StartAdvertisement, true, Unknown},
        {R::StartMenu, true, StartMenu},
        {R::StartAdvertisement, true, Advertisement},
        {R::BeginGame, true, Unknown},
        {R::LoadLevel, true, Loading}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins before the first load, so a sequence must contain LoadLevel before anything
    // else can succeed.
    GameState state = Unknown;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // Built before the lookup, so a failure names the state the request was made in.
      SCOPED_TRACE("step " + std::to_string(i) + ": " + std::string(ToString(s.request)) + " in " +
                   std::string(ToString(state)));
      const std::optional<GameState> next = GameFlow::Next(state, s.request, s.victory);
      // After a refusal the next step is asked from the same state: in the shop case BeginGame is
      // refused in Shop, and the StartMenu that follows still starts from Shop.
      if (s.to == Unknown) {
        EXPECT_FALSE(next.has_value());
      } else {
        // An assertion that ends the test, because the optional is dereferenced right after it.
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(*next, s.to);
        state = *next;
      }
    }
  }
}

TEST(GameFlow, EveryRequestHasAtMostOneMoveAndEveryStateIsReachable) {
  // The guard is part of the key, so one request may have two rows from the same state as long as
  // their guards differ.
  std::set<std::tuple<GameState, FlowRequest, FlowGuard>> seen;
  // Unknown is put in by hand since no row may lead to it.
  std::set<GameState> reached{Unknown};
  for (const FlowMove& m : GameFlow::Moves()) {
    EXPECT_TRUE(seen.emplace(m.from, m.request, m.guard).second)
        << ToString(m.request) << " from " << ToString(m.from) << " is in the table twice";
    // A guarded move and an unguarded one for the same request would make the guard meaningless.
    if (m.guard != FlowGuard::Always) {
      EXPECT_FALSE(seen.contains({m.from, m.request, FlowGuard::Always}));
    }
    EXPECT_NE(m.to, Unknown) << "nothing returns to the state before the first load";
    reached.insert(m.to);
  }
  // Unknown plus the eight states that moves lead to. A new state needs both a move into it and a
  // higher count here.
  EXPECT_EQ(reached.size(), 9u);
}

TEST(GameFlow, TheModelRefusesAMoveTheTableForbidsAndLogsIt) {
  GameModel model;
  model.SetName("GameModel");
  model.Reset();
  model.State = Game;
  // Nonzero, so the zero expected below can only come from the reset in the allowed load.
  model.LevelMoney = 4;
  model.Score = 3;
  int raised = 0;
  model.StateChangedEvent.Subscribe([&] { ++raised; });
  model.LevelMoneyChangedEvent.Subscribe([&](int) { ++raised; });
  gb::LogCapture log;

  model.StartMenu();  // from play straight back to the start menu: not a move of the game
  model.Shop();
  model.LoadLevel();  // allowed: the console may reload during play
  model.LoadLevel();  // a second load while the first runs

  EXPECT_EQ(model.State, Loading);
  EXPECT_EQ(model.LevelMoney, 0);
  // LoadLevel also reports score and progress, but nothing here subscribes to those. A refused
  // StartMenu that still cleared its counters would push the count above two.
  EXPECT_EQ(raised, 2) << "the one allowed load: its level-coin reset and its state change";
  EXPECT_EQ(log.Texts(gb::LogLevel::Warning),
            (std::vector<std::string>{"GameModel: StartMenu refused in state Game",
                                      "GameModel: Shop refused in state Game",
                                      "GameModel: LoadLevel refused in state Loading"}));
}

}  // namespace
}  // namespace gluebound
