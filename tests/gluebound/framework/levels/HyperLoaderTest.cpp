/*
 * Drives a HyperLoader component inside a simulated engine and checks how it maps level counters
 * to list entries, remaps the list from remote text, swaps level scenes and stores its list. Most
 * tests build a LoaderWorld, set or edit the loader's Levels, make a request and compare return
 * values, log lines and loaded scenes. Loading is asynchronous: an accepted LoadLevel makes
 * progress as the test steps frames, and its callback runs frames later. Refused requests and
 * refused data must leave Levels as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/framework/levels/LevelsDataWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/FakeLevelBuild.h"
#include "support/TempAssetRoot.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

using test::FakeLevelBuild;
using test::SceneMarker;

// A boot scene holding the loader, over a fake build of ten level scenes.
struct LoaderWorld {
  // Declaration order matters here: members are built top to bottom, so ctx must exist before
  // engine is bound to it, and engine before build uses it. They are destroyed in reverse, so the
  // build goes before the engine it refers to.
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  FakeLevelBuild build{engine};
  // Not owned: the component belongs to the object created in the boot scene, so the pointer
  // relies on that scene staying loaded while levels come and go.
  HyperLoader* loader;

  explicit LoaderWorld(int cycleCount = 7) {
    gb::Scene& boot = build.LoadBoot();
    loader = engine.CreateGameObject("Loader", &boot)->AddComponent<HyperLoader>();
    loader->Levels = build.LevelList(cycleCount);
  }

  void Frames(int n) {
    // A fixed step makes the outcome depend on the number of frames and not on how fast the test
    // runs.
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  int frame() const { return engine.time().frameCount; }
};

// Play order differs from list order here, so the sort by `order` is exercised too: entry i of
// the list has order n-1-i and is named after its play position.
std::vector<SceneWrapper> ReversedList(int n, int c) {
  // With n=3 and c=1 the list holds P2, P1, P0 with build indexes 4, 3, 2, and P2 alone cycles
  // because its order 2 is >= 3-1. Code that walked the list as stored would therefore start with
  // the wrong scene.
  std::vector<SceneWrapper> list;
  for (int i = 0; i < n; ++i) {
    SceneWrapper w;
    w.order = n - 1 - i;
    w.scene = "P" + std::to_string(w.order);
    w.ix = 2 + w.order;
    w.cycle = w.order >= n - c;
    list.push_back(w);
  }
  return list;
}

TEST(HyperLoader, LevelCounterPlaysTheListOnceThenLoopsItsCyclingTail) {
  struct Case {
    int n, c, counter, position;
  };
  // Past the end the position is (n-c) + (counter-(n-c)) % c. For n=10, c=7, counter 17 that is 3
  // + 14 % 7 = 3, and INT_MAX gives 3 + 5 = 8. Counters below n map to themselves; the formula
  // must not be applied to them, and with c=0 it would divide by zero.
  const std::vector<Case> cases = {
      {10, 7, 0, 0},  {10, 7, 9, 9},  {10, 7, 10, 3}, {10, 7, 11, 4},  {10, 7, 16, 9},   {10, 7, 17, 3},
      {10, 7, 24, 3}, {5, 5, 0, 0},   {5, 5, 4, 4},   {5, 5, 5, 0},    {5, 5, 7, 2},     {5, 5, 13, 3},
      // A looping tail of at most half the list: low counters must still play the head in order.
      {10, 2, 0, 0},  {10, 2, 1, 1},  {10, 2, 9, 9},  {10, 2, 10, 8},  {10, 2, 11, 9},   {10, 2, 12, 8},
      // Nothing cycles: the last entry repeats.
      {3, 0, 2, 2},   {3, 0, 3, 2},   {3, 0, 1000, 2},
      // Negative counters play the first entry; the largest counter does not overflow.
      {10, 7, -1, 0}, {10, 7, INT_MIN, 0}, {10, 7, INT_MAX, 3 + (INT_MAX - 3) % 7},
  };
  LoaderWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE("n=" + std::to_string(c.n) + " c=" + std::to_string(c.c) + " counter=" + std::to_string(c.counter));
    world.loader->Levels = ReversedList(c.n, c.c);
    const SceneWrapper* entry = world.loader->findSceneByLevelIx(c.counter);
    // Has to be fatal, because the next line dereferences the entry. Its scene name carries the
    // play position, so comparing names compares positions.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->scene, "P" + std::to_string(c.position));
  }
}

TEST(HyperLoader, EmptyListMapsNothingAndLoadsNothing) {
  LoaderWorld world;
  world.loader->Levels.clear();
  gb::LogCapture log;
  EXPECT_EQ(world.loader->findSceneByLevelIx(0), nullptr);
  EXPECT_FALSE(world.loader->LoadLevel(0, [] { FAIL() << "nothing was loaded"; }));
  // One error is expected from the two calls together, so a change that makes both of them log
  // would fail here.
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
  // An accepted load calls back within five frames, so eight are enough to expose one that was
  // started in spite of the false result.
  world.Frames(8);
  EXPECT_FALSE(world.loader->InProcess);
  EXPECT_EQ(world.build.LoadedScenes(), (std::vector<std::string>{"Boot"}));
}

TEST(HyperLoader, NextWorldWrapsOverTheWorldsOfCyclingEntries) {
  LoaderWorld world;
  std::vector<SceneWrapper> list(5);
  // The cycling entries cover worlds 3, 1, 3 and 2: out of order and with a duplicate. The next
  // world must follow the sorted distinct values 1, 2, 3, so 3 wraps to 1. A current world outside
  // that set, such as 0 or 7, also leads to 1.
  const int worlds[] = {0, 3, 1, 3, 2};
  for (int i = 0; i < 5; ++i) {
    list[static_cast<std::size_t>(i)].world = worlds[i];
    list[static_cast<std::size_t>(i)].cycle = i >= 1;  // world 0 is not looped
  }
  world.loader->Levels = list;
  const std::vector<std::pair<int, int>> cases = {{1, 2}, {2, 3}, {3, 1}, {0, 1}, {7, 1}};
  for (auto [current, next] : cases) EXPECT_EQ(world.loader->findNextWorldIx(current), next) << current;
}

// --- remote remap ---------------------------------------------------------------------------------

// Entry i of the default list loads build index i + 2; a remap of ten values gives these.
std::vector<int> BuildIndexes(const HyperLoader& loader) {
  std::vector<int> out;
  for (const SceneWrapper& w : loader.Levels) out.push_back(w.ix);
  return out;
}

TEST(HyperLoader, RemoteRemapClampsEachValueIntoTheBuildAndRefusesAllOrNothing) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> ix;  // empty: refused, the list unchanged
    std::string logFragment;
  };
  const std::string failed = "Build levels from remote json failed. ";
  // A value v selects build index v + 2, held within 2 to 11 for the ten level scenes. So 3 gives
  // 5, -1 would give 1 and becomes 2, and 10 would give 12 and becomes 11. For 2147483647 the sum
  // does not fit an int, so the clamp must not depend on a plain int addition.
  const std::vector<Case> cases = {
      {"a permutation of the level scenes",
       R"({"levels":[0,1,2,3,4,5,6,7,9,8]})",
       {2, 3, 4, 5, 6, 7, 8, 9, 11, 10},
       "applied"},
      // The first level scene is never left below, the last scene of the build never passed.
      {"values out of range clamp",
       R"({"levels":[-2,-1,-2147483648,3,4,5,6,7,10,2147483647]})",
       {2, 2, 2, 5, 6, 7, 8, 9, 11, 11},
       "applied"},
      {"a whole number written with a fraction",
       R"({"levels":[0,1,2,3,4,5,6,7,8,9.0]})",
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       "applied"},
      {"one entry short",
       R"({"levels":[0,1,2,3,4,5,6,7,8]})",
       {},
       failed + "The amount of data does not match the number of levels. Fallback to default"},
      {"malformed", R"({"levels":[0,1,)", {}, failed + "syntax error at line 1, column 15 in levels[2]: unexpected end of input"},
      {"not the expected shape",
       R"({"lvls":[0]})",
       {},
       failed + "expected an object with a \"levels\" array"},
      {"a fraction", R"({"levels":[0,1,2,3,4,5,6,7,8,9.5]})", {}, failed + "levels[9] = 9.5"},
      {"a string", R"({"levels":[0,1,2,3,4,5,6,7,8,"9"]})", {}, failed + "levels[9]"},
      {"beyond 32 bits", R"({"levels":[0,1,2,3,4,5,6,7,8,4294967296]})", {}, failed + "levels[9]"},
      {"empty object", "{}", {}, "Build levels from remote json skipped. Data from JSON is empty"},
      {"empty text", "", {}, "Build levels from remote json skipped. Data from JSON is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, since an applied remap rewrites Levels and would become the
    // starting list of the next case.
    LoaderWorld world;
    const std::vector<SceneWrapper> before = world.loader->Levels;
    world.ctx.platform.remoteConfig().Set("S_LEVEL_LOADER", c.text);
    gb::LogCapture log;
    // An empty ix marks a refusal, so the same field gives the expected return value and selects
    // the comparison below.
    EXPECT_EQ(world.loader->TryBuildLevelsFromRemoteJson(), !c.ix.empty());
    EXPECT_TRUE(log.Contains(c.logFragment)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    if (c.ix.empty()) {
      EXPECT_EQ(world.loader->Levels, before);
    } else {
      EXPECT_EQ(BuildIndexes(*world.loader), c.ix);
    }
  }
}

// Remote text is outside data: however deep or large, it is refused with a short message.
TEST(HyperLoader, RemoteRemapRefusesDeepOrHugeTextWithAShortMessage) {
  const std::string failed = "Build levels from remote json failed. ";
  // The brackets balance, so the text is well formed and depth is the reason left to refuse it. A
  // parser that recursed without a limit could exhaust the stack here.
  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  struct Case {
    const char* name;
    std::string text;
    std::string logFragment;
  };
  // Everything around the oversized part is acceptable: nine good values come before the bad
  // element, and the huge text carries a full permutation. Each refusal can then be put down to
  // the size, depth or magnitude under test.
  const std::vector<Case> cases = {
      {"a deeply nested element", R"({"levels":[0,1,2,3,4,5,6,7,8,)" + deep + "]}", "nested deeper than 4 levels"},
      {"a huge element", R"({"levels":[0,1,2,3,4,5,6,7,8,")" + std::string(100'000, '9') + "\"]}",
       R"(levels[9] = "999999999999999999999999999999999999... is not)"},
      {"huge text", R"({"levels":[0,1,2,3,4,5,6,7,9,8],"x":")" + std::string(LevelsDataWrapper::kMaxTextBytes, 'x') + "\"}",
       "larger than 1 MiB"},
      {"a number too large for a double", R"({"levels":[0,1,2,3,4,5,6,7,8,1e999]})", "levels[9]: the number 1e999 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoaderWorld world;
    const std::vector<SceneWrapper> before = world.loader->Levels;
    world.ctx.platform.remoteConfig().Set("S_LEVEL_LOADER", c.text);
    gb::LogCapture log;
    EXPECT_FALSE(world.loader->TryBuildLevelsFromRemoteJson());
    // Fatal because front() on an empty list is undefined behaviour.
    ASSERT_EQ(log.Count(gb::LogLevel::Error), 1);
    const std::string error = log.Texts(gb::LogLevel::Error).front();
    EXPECT_TRUE(error.starts_with(failed)) << error;
    EXPECT_NE(error.find(c.logFragment), std::string::npos) << error;
    // The inputs run to 100,000 characters and more, so this bound fails if a message quotes the
    // offending value in full instead of cutting it.
    EXPECT_LT(error.size(), 300u);
    EXPECT_EQ(world.loader->Levels, before);
  }
}

TEST(HyperLoader, RemoteRemapOfAOneEntryListReachesAnyLevelSceneOfTheBuild) {
  struct Case {
    int levelScenes;  // of the build
    int ix;
  };
  // {"levels":[3]} selects build index 5 when the build has it, else its last scene.
  const Case cases[] = {{10, 5}, {4, 5}, {3, 4}, {1, 2}};
  // The limit comes from the build and not from the list length. Value 3 asks for build index 3 +
  // 2 = 5; with three level scenes the build ends at 4, so 4 is chosen, and with one it ends at 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levelScenes) + " level scenes");
    gb::Engine engine;
    FakeLevelBuild build{engine, c.levelScenes};
    HyperLoader* loader = engine.CreateGameObject("Loader", &build.LoadBoot())->AddComponent<HyperLoader>();
    loader->Levels = build.LevelList(0);
    // The remap must supply as many values as the list has entries, so the list is cut to one to
    // match the single value, while the build keeps all its scenes.
    loader->Levels.resize(1);
    engine.platform().remoteConfig().Set("S_LEVEL_LOADER", R"({"levels":[3]})");
    EXPECT_TRUE(loader->TryBuildLevelsFromRemoteJson());
    EXPECT_EQ(loader->Levels[0].ix, c.ix);
  }
}

TEST(HyperLoader, RemoteRemapNeverChoosesASceneTheBuildListDoesNotNameALevel) {
  // A development scene listed after the ten levels: the clamp lands on it for a value past the
  // levels, and the whole remap is refused.
  LoaderWorld world;
  // Edited as a copy and handed back through SetBuildList. The extra scene takes build index 12,
  // while the level range still ends at 11. Value 15 asks for 17, is clamped to 12, the last scene
  // of the build, and is then refused.
  gb::BuildList list = world.engine.scenes().buildList();
  list.scenes.push_back("scenes/Sandbox.json");
  world.engine.scenes().SetBuildList(list);
  const std::vector<SceneWrapper> before = world.loader->Levels;
  world.ctx.platform.remoteConfig().Set("S_LEVEL_LOADER", R"({"levels":[0,1,2,3,4,5,6,7,8,15]})");
  gb::LogCapture log;
  EXPECT_FALSE(world.loader->TryBuildLevelsFromRemoteJson());
  EXPECT_TRUE(
      log.Contains("Build levels from remote json failed. levels[9] = 15 selects build index 12, which is "
                   "not a level scene"));
  EXPECT_EQ(world.loader->Levels, before);

  // A build list that names no level scenes refuses every remap.
  list.firstLevel = list.lastLevel = -1;
  world.engine.scenes().SetBuildList(list);
  // These ten values are acceptable with a normal build list, so the refusal comes from the
  // missing level range.
  world.ctx.platform.remoteConfig().Set("S_LEVEL_LOADER", R"({"levels":[0,1,2,3,4,5,6,7,8,9]})");
  EXPECT_FALSE(world.loader->TryBuildLevelsFromRemoteJson());
  EXPECT_TRUE(log.Contains("The build list names no level scenes"));
  EXPECT_EQ(world.loader->Levels, before);
}

// --- loading --------------------------------------------------------------------------------------

struct FrameRecord {
  int frame;
  // Sampled at the frame end, because after the run the loader shows just its final state and not
  // the frame in which the flag changed.
  bool inProcess;
  std::string active;
};

TEST(HyperLoader, CallbackRunsFourFrameEndsAfterTheSceneBecameActive) {
  LoaderWorld world;
  std::vector<FrameRecord> frames;
  world.engine.AddPhaseHandler(gb::FramePhase::FrameEnd, [&] {
    frames.push_back({world.frame(), world.loader->InProcess, world.engine.scenes().GetActiveScene()->name()});
  });
  int calledAt = -1;
  // Starts as true, and calledAt as -1, so a callback that does not run cannot satisfy the checks
  // below.
  bool inProcessAtCall = true;
  ASSERT_TRUE(world.loader->LoadLevel(0, [&] {
    calledAt = world.frame();
    inProcessAtCall = world.loader->InProcess;
  }));
  // The flag is set before LoadLevel returns, with no frame run yet, which is what lets a second
  // request in the same frame be refused.
  EXPECT_TRUE(world.loader->InProcess);
  world.Frames(8);

  // Built at the end of frame 1, active after the updates of frame 2; four frame ends (2..5).
  ASSERT_GE(frames.size(), 5u);
  // frames[i] was recorded at the end of frame i + 1, so frames[3] is frame 4, where the flag
  // clears, one frame before the callback in frame 5. The callback therefore finds the loader free
  // to accept another load.
  EXPECT_EQ(frames[0].active, "Boot");
  EXPECT_EQ(frames[1].active, "Level01");
  EXPECT_TRUE(frames[2].inProcess);
  EXPECT_FALSE(frames[3].inProcess);  // cleared at the third frame end after activation
  EXPECT_EQ(calledAt, 5);
  EXPECT_FALSE(inProcessAtCall);
  ASSERT_TRUE(world.loader->CurrentLevel);
  EXPECT_EQ(world.loader->CurrentLevel->scene, "Level01");
  EXPECT_EQ(world.loader->loadedLevelScene, world.engine.scenes().GetSceneByName("Level01"));
}

TEST(HyperLoader, NextLoadUnloadsEverySceneButTheBootSceneBeforeTheNewLevelWakes) {
  LoaderWorld world;
  ASSERT_TRUE(world.loader->LoadLevel(0));
  world.Frames(6);
  // A scene that got in by other means goes too.
  world.engine.scenes().LoadSceneAsync(1);
  world.Frames(1);
  ASSERT_EQ(world.build.LoadedScenes(), (std::vector<std::string>{"Boot", "Level01", "Reserved"}));

  bool done = false;
  ASSERT_TRUE(world.loader->LoadLevel(1, [&] { done = true; }));
  world.Frames(6);
  ASSERT_TRUE(done);
  EXPECT_EQ(world.build.LoadedScenes(), (std::vector<std::string>{"Boot", "Level02"}));
  auto* marker = world.engine.FindObjectOfType<SceneMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->scene, "Level02");
  // The scene list above would look the same if the old scenes were unloaded after the new one
  // woke; this check tells the two orders apart. The streamed front() is evaluated on failure
  // alone, when the container is not empty.
  EXPECT_TRUE(marker->othersAtAwake.empty()) << marker->othersAtAwake.front();
  EXPECT_NE(world.engine.Find("Boot"), nullptr);
  EXPECT_EQ(world.loader->loadedLevel, 1);
}

TEST(HyperLoader, LoadThatCannotEndFallsBackToTheFirstEntry) {
  struct Case {
    const char* name;
    int badIx;            // build index the second entry loads
    const char* failing;  // stem whose build fails, or ""
  };
  // A build of ten level scenes ends at index 11, so 40 names no scene. Index 3 is the second
  // entry's usual one, and there the scene exists but its build is made to fail.
  const std::vector<Case> cases = {
      {"build index outside the build", 40, ""},
      {"scene that fails to load", 3, "Level02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoaderWorld world;
    world.loader->Levels[1].ix = c.badIx;
    if (*c.failing) world.build.failing.insert(c.failing);
    gb::LogCapture log;
    int calls = 0;
    // The request is accepted even though the scene cannot load, because the failure shows up
    // while frames run. The callback then runs once, for the fallback level, and not a second time
    // for the failed one.
    ASSERT_TRUE(world.loader->LoadLevel(1, [&] { ++calls; }));
    world.Frames(10);
    EXPECT_GE(log.Count(gb::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("could not be loaded"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(world.loader->InProcess);
    ASSERT_TRUE(world.loader->CurrentLevel);
    EXPECT_EQ(world.loader->CurrentLevel->scene, "Level01");
    EXPECT_EQ(world.build.LoadedScenes(), (std::vector<std::string>{"Boot", "Level01"}));
  }
}

TEST(HyperLoader, FailingFirstEntryEndsTheLoadWithoutLooping) {
  LoaderWorld world;
  world.build.failing.insert("Level01");
  gb::LogCapture log;
  bool called = false;
  ASSERT_TRUE(world.loader->LoadLevel(0, [&] { called = true; }));
  // The fallback is the first entry, which is the one failing here, so retrying it would go on for
  // ever. Twenty frames leave room for such repeats to show.
  world.Frames(20);
  EXPECT_FALSE(called);
  EXPECT_FALSE(world.loader->InProcess);
  EXPECT_TRUE(log.Contains("no level scene could be loaded"));
  EXPECT_EQ(world.build.built, (std::vector<std::string>{"Boot"}));
}

TEST(HyperLoader, RefusesRequestsWhileALoadIsInProcess) {
  LoaderWorld world;
  int calls = 0;
  ASSERT_TRUE(world.loader->LoadLevel(0, [&] { ++calls; }));
  // After two frames Level01 is already active but InProcess stays set until the end of frame 4,
  // so the requests below arrive in that window. They must be dropped and not queued: after eight
  // more frames Level01 is still the one level built.
  world.Frames(2);
  gb::LogCapture log;
  EXPECT_FALSE(world.loader->LoadLevel(3, [&] { ++calls; }));
  EXPECT_FALSE(world.loader->LoadLevelByBuildIndex(5, [&] { ++calls; }));
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 2);
  world.Frames(8);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world.build.built, (std::vector<std::string>{"Boot", "Level01"}));
}

TEST(HyperLoader, LoadByBuildIndexTakesTheFirstEntryOfThatIndexOrNothing) {
  LoaderWorld world;
  world.loader->Levels[6].ix = 5;  // two entries load build index 5; the first (list order) counts
  gb::LogCapture log;
  // Index 1 is the reserved scene, which no entry loads, and 12 is one past the end of the build.
  // Both are refused with a warning and must leave the loader idle, or the request for 5 would be
  // refused too.
  EXPECT_FALSE(world.loader->LoadLevelByBuildIndex(1));
  EXPECT_FALSE(world.loader->LoadLevelByBuildIndex(12));
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 2);
  ASSERT_TRUE(world.loader->LoadLevelByBuildIndex(5));
  world.Frames(6);
  // loadedLevel holds the number that was asked for: a build index here, but the level counter
  // after LoadLevel. Entry 3 has build index 3 + 2 = 5, so Level04 is loaded, and not the scene of
  // entry 6.
  EXPECT_EQ(world.loader->loadedLevel, 5);
  ASSERT_TRUE(world.loader->CurrentLevel);
  EXPECT_EQ(world.loader->CurrentLevel->scene, "Level04");
}

TEST(HyperLoader, LevelListFileRoundTripsAndRenumbersOrder) {
  LoaderWorld world;
  gb::test::TempAssetRoot scratch;
  const std::filesystem::path dir = scratch.path();
  const auto file = dir / "Resources" / "levels.json";
  world.loader->Levels = ReversedList(3, 1);
  ASSERT_TRUE(world.loader->saveLevelList(file));
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_LT(text.find("\"scene\""), text.find("\"world\""));
  EXPECT_LT(text.find("\"tutorial\""), text.find("\"ix\""));
  EXPECT_LT(text.find("\"ix\""), text.find("\"order\""));

  const std::vector<SceneWrapper> saved = world.loader->Levels;
  world.loader->Levels.clear();
  ASSERT_TRUE(world.loader->loadLevelList(file));
  ASSERT_EQ(world.loader->Levels.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(world.loader->Levels[i].scene, saved[i].scene);
    EXPECT_EQ(world.loader->Levels[i].ix, saved[i].ix);
    // Order is taken from the position in the file. P2 is stored first with order 2 and comes back
    // with order 0, so loading a list whose order differs from its positions changes the play
    // order.
    EXPECT_EQ(world.loader->Levels[i].order, static_cast<int>(i));
  }
  EXPECT_FALSE(world.loader->loadLevelList(dir / "missing.json"));
  EXPECT_EQ(world.loader->Levels.size(), 3u);

  // The file is read through the entry's registered fields: keys left out keep their defaults, a
  // key the entry does not have or a value of the wrong type refuses the whole file.
  std::ofstream(file) << R"({"Items": [{"scene": "A", "ix": 4}, {"boss": true}]})";
  ASSERT_TRUE(world.loader->loadLevelList(file));
  ASSERT_EQ(world.loader->Levels.size(), 2u);
  EXPECT_EQ(world.loader->Levels[0].ix, 4);
  EXPECT_EQ(world.loader->Levels[0].world, 0);
  EXPECT_TRUE(world.loader->Levels[1].boss);
  EXPECT_EQ(world.loader->Levels[1].order, 1);
  for (const char* bad :
       {R"({"Items": [{"scene": "A", "ix": 4, "colour": 1}]})", R"({"Items": [{"ix": "4"}]})"}) {
    // The temporary stream truncates the file and closes at the end of this statement, so the load
    // on the next line reads the complete new text.
    std::ofstream(file) << bad;
    EXPECT_FALSE(world.loader->loadLevelList(file)) << bad;
    EXPECT_EQ(world.loader->Levels.size(), 2u);
  }
}

// Numbers of the level list go through the field table's checks: no truncation, no overflow.
TEST(HyperLoader, LevelListNumbersThatDoNotFitTheirFieldLeaveTheListUnchanged) {
  LoaderWorld world;
  gb::test::TempAssetRoot scratch;
  // A valid entry comes first, so a loader that stored entries while still reading would already
  // have changed the list when the second one fails.
  const std::string good = R"({"scene":"A","world":1,"ix":2})";
  struct Case {
    const char* name;
    std::string entry;
    const char* says;
  };
  // Each number would turn into something plausible if it were simply converted: 2.5 would become
  // 2, and 4294967296 is 2 to the power 32, whose low 32 bits are 0, a valid index. The check must
  // therefore come before the narrowing.
  const Case cases[] = {
      {"a fraction", R"({"scene":"B","world":2.5})", "Items[1].world: expected an integer in range, got 2.5"},
      {"past 32 bits", R"({"scene":"B","order":1e30})", "Items[1].order: expected an integer in range, got 1e+30"},
      {"past the build index range", R"({"scene":"B","ix":4294967296})", "Items[1].ix: expected a value in [0, "},
      {"a number too large for a double", R"({"scene":"B","ix":1e999})", "ix: the number 1e999 is out of range"},
      {"not an entry", R"([[[[[[[[1]]]]]]]])", "nested deeper than 4 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SceneWrapper> before = world.loader->Levels;
    const auto file = scratch.Write(std::string("levels-") + c.name + ".json", R"({"Items":[)" + good + "," + c.entry + "]}");
    gb::LogCapture log;
    EXPECT_FALSE(world.loader->loadLevelList(file));
    EXPECT_TRUE(log.Contains(c.says)) << log.Texts(gb::LogLevel::Warning).back();
    EXPECT_EQ(world.loader->Levels, before);
  }
}

}  // namespace
}  // namespace gluebound
