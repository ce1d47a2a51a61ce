/*
 * Checks what each GameModel operation raises, saves and leaves in its fields, and in what order.
 * The main test is a table: each row sets fields directly, runs operations under a Recorder, then
 * compares the event list, the fields and the text of GameModel.save. The remaining tests load
 * that save into a second model, let writes fail for a while, and look the models up in the type
 * registry. Saves are observed through the file operations of the test context's data directory,
 * so a context must exist before a model saves or loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/FaultyFileOps.h"
#include "support/TempDataDir.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// The ceiling for the model's int counters: sums past it are expected to stay here rather than
// wrap to a negative number.
constexpr int kModelMax = std::numeric_limits<int>::max();

// Every event of the model and every save that reached the file, in the order they happened.
class Recorder {
public:
  // Handlers capture this and the model by reference, so the recorder must stay in place while the
  // model can still raise events. A save is noted when the file has been replaced, which puts it
  // in the same list as the events and makes their relative order testable.
  Recorder(GameModel& model, gb::DataDirectory& files) : _files(files) {
    _ops.onReplaced = [this] { events.push_back("save"); };
    _files.SetFileOps(&_ops);
    // The event carries no value, so the handler reads the field. A "State:4" entry therefore also
    // shows that State was already assigned when the event fired.
    model.StateChangedEvent.Subscribe(
        [this, &model] { Add("State:" + std::to_string(static_cast<int>(model.State))); });
    model.LevelChangedEvent.Subscribe([this] { Add("Level"); });
    model.ProgressChangedEvent.Subscribe([this] { Add("Progress"); });
    model.HighScoreReachedEvent.Subscribe([this] { Add("HighScore"); });
    model.ScoreChangedEvent.Subscribe([this](int v) { Add("Score(" + std::to_string(v) + ")"); });
    model.MoneyChangedEvent.Subscribe([this](int v) { Add("Money(" + std::to_string(v) + ")"); });
    model.LevelMoneyChangedEvent.Subscribe([this](int v) { Add("LevelMoney(" + std::to_string(v) + ")"); });
  }
  // The directory holds a plain pointer to _ops, so it is detached here, before the member is
  // destroyed.
  ~Recorder() { _files.SetFileOps(nullptr); }

  std::vector<std::string> events;

private:
  void Add(std::string e) { events.push_back(std::move(e)); }
  gb::DataDirectory& _files;
  gb::test::FaultyFileOps _ops;
};

// Builds the exact text of a save, with keys in alphabetical order and no spaces, because the
// tests compare whole files. FileFor(0, 4, 17) gives BestScore 0, Level 4, Money 17 and both
// settings true.
std::string FileFor(int bestScore, int level, int money, bool sound = true, bool vibration = true) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  return "{\"BestScore\":" + std::to_string(bestScore) + ",\"Level\":" + std::to_string(level) +
         ",\"Money\":" + std::to_string(money) + ",\"SoundEnabled\":" + b(sound) +
         ",\"VibrationEnabled\":" + b(vibration) + "}";
}

TEST(GameModel, OperationsRaiseTheirEventsAndSaveInOrder) {
  // One row of the table. An empty setup or check is skipped, but act must be given, since calling
  // an empty std::function throws.
  struct Case {
    const char* name;
    std::function<void(GameModel&)> setup;  // fields set directly: no events, no save
    std::function<void(GameModel&)> act;
    std::vector<std::string> events;
    std::function<void(const GameModel&)> check;
    std::string file;  // empty: nothing may have been saved
  };
  using V = std::vector<std::string>;
  const Case cases[] = {
      {"finish outside Game does nothing",
       [](GameModel& m) { m.State = GameState::StartMenu, m.LevelMoney = 5; },
       [](GameModel& m) { m.FinishLevel(true, 2); }, V{},
       [](const GameModel& m) {
         // FinishLevel only acts in the Game state. Here the 5 level coins times 2 are not paid
         // and the level does not advance, although the call says victory.
         EXPECT_EQ(m.Level, 0);
         EXPECT_EQ(m.Money, 0);
         EXPECT_EQ(m.State, GameState::StartMenu);
       },
       ""},
      {"a second finish does nothing",
       [](GameModel& m) { m.State = GameState::LevelCompleted, m.LevelMoney = 5; },
       [](GameModel& m) { m.FinishLevel(false, 1); }, V{},
       [](const GameModel& m) { EXPECT_EQ(m.State, GameState::LevelCompleted); }, ""},
      {"victory with 7 coins and mul 1",
       [](GameModel& m) { m.State = GameState::Game, m.LevelMoney = 7, m.Money = 10, m.Level = 3; },
       [](GameModel& m) { m.FinishLevel(true, 1); },
       V{"save", "Level", "Money(7)", "save", "State:4", "save"},
       [](const GameModel& m) {
         // 10 + 7 * 1 = 17, and the level goes from 3 to 4. LevelMoney keeps its 7 because
         // finishing pays the coins without clearing them. The three saves belong to the level
         // increase, the payment and the state change, in that order.
         EXPECT_EQ(m.Money, 17);
         EXPECT_EQ(m.LevelMoney, 7);
         EXPECT_EQ(m.Level, 4);
         EXPECT_EQ(m.LevelMul, 1);
       },
       FileFor(0, 4, 17)},
      {"victory beating the best score",
       [](GameModel& m) { m.State = GameState::Game, m.LevelMoney = 7, m.Score = 12, m.BestScore = 5; },
       [](GameModel& m) { m.FinishLevel(true, 3); },
       V{"save", "Level", "HighScore", "Money(21)", "save", "State:4", "save"},
       [](const GameModel& m) {
         // Score 12 beats the old best of 5, so HighScore is raised between the level increase and
         // the payment. The event reports the multiplied amount, 7 * 3 = 21.
         EXPECT_EQ(m.BestScore, 12);
         EXPECT_EQ(m.LevelMul, 3);
       },
       FileFor(12, 1, 21)},
      {"victory without coins still reports and saves them", [](GameModel& m) { m.State = GameState::Game; },
       [](GameModel& m) { m.FinishLevel(true, 3); },
       V{"save", "Level", "Money(0)", "save", "State:4", "save"}, [](const GameModel&) {}, FileFor(0, 1, 0)},
      {"defeat", [](GameModel& m) { m.State = GameState::Game, m.LevelMoney = 7, m.Score = 12, m.Level = 2; },
       [](GameModel& m) { m.FinishLevel(false, 3); }, V{"State:5", "save"},
       [](const GameModel& m) {
         // Defeat pays nothing and keeps the level. Score 12 is above the best score of 0, yet
         // BestScore stays 0, as only a victory updates it. The state change is still followed by
         // a save.
         EXPECT_EQ(m.Level, 2);
         EXPECT_EQ(m.Money, 0);
         EXPECT_EQ(m.BestScore, 0);
       },
       FileFor(0, 2, 0)},
      {"level load resets the level counters first",
       [](GameModel& m) { m.Score = 4, m.Progress = 0.5f, m.LevelMoney = 3; },
       [](GameModel& m) { m.LoadLevel(); }, V{"Score(0)", "Progress", "LevelMoney(0)", "State:1"},
       [](const GameModel& m) {
         // All three counters are reset and reported before State:1, so a listener to the state
         // change already sees zeros. Nothing is saved, as none of these fields is persisted.
         EXPECT_EQ(m.Score, 0);
         EXPECT_EQ(m.Progress, 0);
         EXPECT_EQ(m.LevelMoney, 0);
       },
       ""},
      {"level increase saves before it reports",
       [](GameModel& m) { m.Level = 6, m.State = GameState::LevelFailed; },
       [](GameModel& m) { m.IncreaseLevel(); }, V{"save", "Level"},
       [](const GameModel& m) { EXPECT_EQ(m.State, GameState::LevelFailed); }, FileFor(0, 7, 0)},
      {"start menu, shop, start menu, game, advertisement",
       [](GameModel& m) { m.State = GameState::Loading; },
       [](GameModel& m) { m.StartMenu(), m.Shop(), m.StartMenu(), m.BeginGame(), m.StartAdvertisement(); },
       V{"Score(0)", "Progress", "LevelMoney(0)", "State:2", "State:8", "Score(0)", "Progress",
         "LevelMoney(0)", "State:2", "Score(0)", "Progress", "LevelMoney(0)", "State:3", "State:6"},
       nullptr, ""},
      {"unlock after a victory", [](GameModel& m) { m.State = GameState::LevelCompleted; },
       [](GameModel& m) { m.Unlock(); }, V{"State:7"}, nullptr, ""},
      {"remove more money than there is", [](GameModel& m) { m.Money = 200; },
       [](GameModel& m) { m.RemoveMoney(300); }, V{"Money(300)", "save"},
       [](const GameModel& m) { EXPECT_EQ(m.Money, 0); }, FileFor(0, 0, 0)},
      {"add score outside Game only raises",
       [](GameModel& m) { m.State = GameState::StartMenu, m.Score = 2; }, [](GameModel& m) { m.AddScore(5); },
       V{"Score(5)"}, [](const GameModel& m) { EXPECT_EQ(m.Score, 2); }, ""},
      {"add score in Game", [](GameModel& m) { m.State = GameState::Game, m.Score = 2; },
       [](GameModel& m) { m.AddScore(5); }, V{"Score(5)"}, [](const GameModel& m) { EXPECT_EQ(m.Score, 7); },
       ""},
      {"progress is clamped", nullptr, [](GameModel& m) { m.SetProgress(1.7f); }, V{"Progress"},
       [](const GameModel& m) { EXPECT_EQ(m.Progress, 1.0f); }, ""},
      {"negative progress is clamped", nullptr, [](GameModel& m) { m.SetProgress(-0.2f); }, V{"Progress"},
       [](const GameModel& m) { EXPECT_EQ(m.Progress, 0.0f); }, ""},
      {"transfer without level coins only saves", [](GameModel& m) { m.Money = 4; },
       [](GameModel& m) { m.TransferLevelMoney(); }, V{"save"},
       [](const GameModel& m) { EXPECT_EQ(m.Money, 4); }, FileFor(0, 0, 4)},
      {"transfer moves the level coins", [](GameModel& m) { m.Money = 4, m.LevelMoney = 6; },
       [](GameModel& m) { m.TransferLevelMoney(); }, V{"LevelMoney(0)", "Money(6)", "save"},
       [](const GameModel& m) {
         // 4 + 6 = 10. The level coins are cleared and reported before the money is, and Money(6)
         // carries the amount moved. With no level coins, as in the row above, both events are
         // left out but the save still happens.
         EXPECT_EQ(m.Money, 10);
         EXPECT_EQ(m.LevelMoney, 0);
       },
       FileFor(0, 0, 10)},
      {"level coins and money report the amount, not the total",
       [](GameModel& m) { m.LevelMoney = 2, m.Money = 1; },
       [](GameModel& m) { m.AddLevelMoney(3), m.SetLevelMoney(9), m.AddMoney(4), m.SetScore(8); },
       V{"LevelMoney(3)", "LevelMoney(9)", "Money(4)", "save", "Score(8)"},
       [](const GameModel& m) {
         // LevelMoney goes 2 + 3 = 5 and is then overwritten with 9, while Money goes 1 + 4 = 5.
         // Four operations give one save, because only AddMoney changes a persisted field.
         EXPECT_EQ(m.LevelMoney, 9);
         EXPECT_EQ(m.Money, 5);
         EXPECT_EQ(m.Score, 8);
       },
       FileFor(0, 0, 5)},
      {"settings save without an event", nullptr,
       [](GameModel& m) { m.SetSoundEnabled(false), m.SetVibrationsEnabled(false); }, V{"save", "save"},
       nullptr, FileFor(0, 0, 0, false, false)},
      {"counters saturate instead of wrapping",
       [](GameModel& m) {
         // Each counter starts at or one below the ceiling, so every addition would overflow. The
         // payment of kModelMax * 3 must saturate before it is added to Money, which is why the
         // event reports 2147483647.
         m.State = GameState::Game, m.Money = kModelMax - 1, m.LevelMoney = kModelMax, m.Level = kModelMax, m.Score = kModelMax;
       },
       [](GameModel& m) { m.AddScore(1), m.AddLevelMoney(1), m.FinishLevel(true, 3), m.AddMoney(kModelMax); },
       V{"Score(1)", "LevelMoney(1)", "save", "Level", "HighScore", "Money(2147483647)", "save", "State:4",
         "save", "Money(2147483647)", "save"},
       [](const GameModel& m) {
         // The events still fire for additions that no longer change anything: Score(1) and
         // LevelMoney(1) report the amount asked for, and Level is raised although the level stays
         // at the ceiling.
         EXPECT_EQ(m.Score, kModelMax);
         EXPECT_EQ(m.LevelMoney, kModelMax);
         EXPECT_EQ(m.Level, kModelMax);
         EXPECT_EQ(m.Money, kModelMax);
       },
       FileFor(kModelMax, kModelMax, kModelMax)},
      {"transfers and removals saturate too",
       [](GameModel& m) { m.Money = kModelMax, m.LevelMoney = 5, m.Level = 1; },
       [](GameModel& m) {
         // Money is already full, so the 5 transferred coins and the removal of -1 leave it at the
         // ceiling. Adding the smallest int then gives 2147483647 - 2147483648 = -1, which ends as
         // 0 because Money does not go below zero. The events carry the arguments as passed, sign
         // included.
         m.TransferLevelMoney(), m.RemoveMoney(-1), m.AddMoney(std::numeric_limits<int>::min());
       },
       V{"LevelMoney(0)", "Money(5)", "save", "Money(-1)", "save", "Money(-2147483648)", "save"},
       [](const GameModel& m) { EXPECT_EQ(m.Money, 0); }, FileFor(0, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new context for each row, so a save from one row cannot satisfy or spoil the file check of
    // the next.
    gb::test::TestContext ctx;
    const gb::test::TempDataDir& dir = ctx.data;
    GameModel model;
    model.Reset();
    if (c.setup) c.setup(model);
    // Attached after Reset and setup so that only act is recorded, and declared after the model so
    // that it is destroyed first.
    Recorder recorder(model, ctx.platform.files());
    c.act(model);
    EXPECT_EQ(recorder.events, c.events);
    if (c.check) c.check(model);
    // The listing must be empty, so an unexpected file of another name fails the row as well.
    // Otherwise the file shows the last save only; earlier ones are counted through the "save"
    // events.
    if (c.file.empty()) {
      EXPECT_EQ(dir.Listing(), "");
    } else {
      EXPECT_EQ(dir.Read("GameModel.save"), c.file);
    }
  }
}

TEST(GameModel, RestartKeepsOnlyThePersistedFields) {
  // Both models share this context, so the second one finds the file the first one left behind.
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  {
    GameModel first;
    // With no file yet the result is NoFile, and the model is left with its defaults.
    EXPECT_EQ(SaveMeEx::LoadMe(first), SaveMeEx::LoadResult::NoFile);
    EXPECT_EQ(first.Level, 0);
    EXPECT_EQ(first.Money, 0);
    EXPECT_TRUE(first.SoundEnabled);
    EXPECT_TRUE(first.VibrationEnabled);

    // BeginGame comes first because AddScore and FinishLevel change the model only in the Game
    // state, and because it zeroes the level counters.
    first.State = GameState::StartMenu;
    first.BeginGame();
    first.AddScore(30);
    first.AddLevelMoney(40);
    first.SetProgress(0.75f);
    // Pays 40 * 2 = 80, raises the level to 1 and makes 30 the best score. These are the values
    // expected after the reload.
    first.FinishLevel(true, 2);
    first.SetVibrationsEnabled(false);
  }
  GameModel second;
  // A value the file does not hold, set before loading: the 0.0 expected below shows that loading
  // also resets the fields that are not persisted.
  second.SetProgress(0.5f);
  EXPECT_EQ(SaveMeEx::LoadMe(second), SaveMeEx::LoadResult::Loaded);
  EXPECT_EQ(second.State, GameState::Unknown);
  EXPECT_EQ(second.Score, 0);
  EXPECT_EQ(second.Progress, 0.0f);
  EXPECT_EQ(second.LevelMoney, 0);
  EXPECT_EQ(second.LevelMul, 1);
  EXPECT_EQ(second.Level, 1);
  EXPECT_EQ(second.Money, 80);
  EXPECT_EQ(second.BestScore, 30);
  EXPECT_TRUE(second.SoundEnabled);
  EXPECT_FALSE(second.VibrationEnabled);

  // Keys missing from the file fall back to defaults, not to what the model held: Money goes from
  // 80 to 0 and VibrationEnabled from false back to true.
  dir.Write("GameModel.save", R"({"Level":7})");
  EXPECT_EQ(SaveMeEx::LoadMe(second), SaveMeEx::LoadResult::Loaded);
  EXPECT_EQ(second.Level, 7);
  EXPECT_EQ(second.Money, 0);
  EXPECT_TRUE(second.VibrationEnabled);
}

// A disk that refuses the save must not stop the game: the operation completes, its events fire,
// the model keeps the new values and the next save that works writes all of them.
TEST(GameModel, AFailedSaveIsLoggedAndTheOperationCompletes) {
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  GameModel model;
  model.Reset();
  // Saved while the disk still works, so there is a good file with Money 3 for the failed saves to
  // leave alone.
  model.AddMoney(3);
  {
    gb::test::FaultyFileOps full(gb::test::FaultyFileOps::Fault::ShortWrite);
    ctx.platform.files().SetFileOps(&full);
    gb::LogCapture log;
    std::vector<int> raised;
    // The handler refers to raised, which ends with this block, so what follows the block must not
    // raise MoneyChangedEvent. Changing the sound setting raises no event.
    model.MoneyChangedEvent.Subscribe([&](int v) { raised.push_back(v); });
    model.AddMoney(5);
    model.IncreaseLevel();
    EXPECT_EQ(raised, std::vector<int>{5});
    EXPECT_EQ(model.Money, 8);
    // One error for each operation, since AddMoney and IncreaseLevel save once each.
    EXPECT_EQ(log.Count(gb::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("GameModel.save failed (write: No space left on device)"));
    // The short write must not touch the previous save: the file still has Money 3 and Level 0
    // while the model has 8 and 1.
    EXPECT_EQ(dir.Read("GameModel.save"), FileFor(0, 0, 3));
    // Detached before full goes out of scope, as the directory only holds its address.
    ctx.platform.files().SetFileOps(nullptr);
  }
  model.SetSoundEnabled(false);
  EXPECT_EQ(dir.Read("GameModel.save"), FileFor(0, 1, 8, false));
}

TEST(GameModel, RegistersTheModelsWithTheirSavedFields) {
  // The names and their order are both compared, so a field that gains or loses kPersisted must be
  // changed here and in FileFor. The order is that of AllFields, not the alphabetical one of the
  // saved text.
  const gb::TypeInfo* game = gb::TypeRegistry::Instance().Find("GameModel");
  ASSERT_NE(game, nullptr);
  std::vector<std::string> persisted;
  for (const gb::FieldInfo* f : game->AllFields())
    if (f->Has(gb::kPersisted)) persisted.push_back(f->name);
  EXPECT_EQ(persisted,
            (std::vector<std::string>{"Money", "BestScore", "Level", "SoundEnabled", "VibrationEnabled"}));

  const gb::TypeInfo* globals = gb::TypeRegistry::Instance().Find("GlobalsModel");
  ASSERT_NE(globals, nullptr);
  // The asset owns the object and g only points into it, so asset has to outlive the checks. The
  // numbers are those of a newly created asset.
  auto asset = globals->createAsset();
  auto* g = dynamic_cast<GlobalsModel*>(asset.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->TapeUnlockPrice, 500);
  EXPECT_EQ(g->TapeUnlockRewardedDiscount, 50);
  EXPECT_EQ(g->WinMul, 3);
}

}  // namespace
}  // namespace gluebound
