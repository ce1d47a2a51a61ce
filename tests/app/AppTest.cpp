/*
 * Runs the application end to end in a scratch folder and judges it by exit code, log lines and
 * the JSON report it writes. The earlier tests run an App in this process and read the report
 * back; the later ones start the built executable with --check and read its exit code and stderr.
 * The fixture writes a minimal asset root, which a test then breaks or extends, while tests that
 * need real scenes or templates point at the shipped assets. A log capture has to exist before the
 * run whose messages it inspects.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/files/DataDirectory.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;

// A missing or malformed file makes the parse throw, which fails the calling test, so a report
// that was not written cannot pass unnoticed.
nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// A scratch folder with a one-scene build (an empty boot scene) and room for data and reports.
class AppRun : public ::testing::Test {
protected:
  void SetUp() override {
    _scratch.Write("assets/build.json", R"({"scenes": ["scenes/Boot.json"]})");
    _scratch.Write("assets/scenes/Boot.json", R"({"objects": []})");
  }

  fs::path assets() const { return _root / "assets"; }
  fs::path report() const { return _root / "report.json"; }

  // Options for a run without a window that keeps its output in the scratch folder. With no frame
  // count the run has to find its own end. The data folder is two levels deep and not created
  // here, so the run must create both levels.
  RunOptions Headless(std::optional<int> frames) const {
    RunOptions o;
    o.headless = true;
    o.frames = frames;
    o.assetsDir = assets().string();
    o.dataDir = (_root / "data" / "nested").string();
    o.reportPath = report().string();
    return o;
  }

  // Must stay declared before `_root`: members are initialised in declaration order, and `_root`
  // reads this one's path.
  gb::test::TempAssetRoot _scratch;
  const fs::path _root{_scratch.path()};
};

// The development switch --scene: the tape yard in place of the boot scene, its thrower taping
// the dummies (the report says where they are), and a scene that is not there failing the start.
TEST_F(AppRun, TheTapeYardReplacesTheBootSceneAndItsThrowsStick) {
  RunOptions o = Headless(150);
  // The yard lives in the shipped assets; the scratch root has only the empty boot scene.
  o.assetsDir = gb::test::SourcePath("assets");
  o.scenePath = "scenes/dev/TapeYard.json";
  App app(o);
  ASSERT_EQ(app.Run(), 0);
  nlohmann::json r = ReadJson(report());
  // The replacement scene takes the boot scene's place in the report too, with build index 0.
  EXPECT_EQ(r["scenesLoaded"], nlohmann::json::parse(R"([{"name": "TapeYard", "buildIndex": 0}])"));
  EXPECT_EQ(r["log"]["errors"], 0);
  const nlohmann::json& yard = r["tapeYard"];
  EXPECT_EQ(yard["thrown"], 3) << "one a second from a quarter second on, over 2.5 s";
  // Throws fall at 0.25, 1.25 and 2.25 s, so the last has only a quarter second left to land; two
  // stuck tapes are enough.
  EXPECT_GE(yard["stuckTapes"].size(), 2u) << yard.dump();
  ASSERT_EQ(yard["landmarks"].size(), 3u);
  const glm::vec2 screen = app.platform().screen().size();
  for (const nlohmann::json& mark : yard["landmarks"]) {
    // The landmarks must lie strictly inside the screen, so a point on its border counts as out of
    // view.
    const float x = mark["screen"][0], y = mark["screen"][1];
    EXPECT_TRUE(x > 0 && x < screen.x && y > 0 && y < screen.y) << mark.dump() << " on a screen of " << screen.x;
  }

  // Created after the first run, so the error counted below comes from the missing scene.
  gb::LogCapture log;
  o.scenePath = "scenes/dev/Missing.json";
  EXPECT_EQ(App(o).Run(), 1);
  EXPECT_GE(log.Count(gb::LogLevel::Error), 1);
}

TEST_F(AppRun, HeadlessRunOf120FramesMakes100FixedStepsAndReportsThem) {
  gb::LogCapture log;
  App app(Headless(120));
  ASSERT_EQ(app.Run(), 0);

  nlohmann::json r = ReadJson(report());
  EXPECT_EQ(r["frames"], 120);
  // 120 frames at 60 a second are 2 s of game time, which holds 100 fixed steps of 0.02 s. Game
  // time does not follow the wall clock here, so the count is exact on a slow machine too.
  EXPECT_EQ(r["fixedSteps"], 100);
  EXPECT_EQ(r["scenesLoaded"], nlohmann::json::parse(R"([{"name": "Boot", "buildIndex": 0}])"));
  EXPECT_GT(r["wallTimeSeconds"].get<double>(), 0.0);
  EXPECT_GE(r["frameCpuMs"]["median"].get<double>(), 0.0);
  EXPECT_GE(r["frameCpuMs"]["p99"].get<double>(), r["frameCpuMs"]["median"].get<double>());
  EXPECT_GE(r["frameWallMs"]["p99"].get<double>(), r["frameWallMs"]["median"].get<double>());
  // Half the CPU median is a loose bound that leaves room for differences between the two clocks.
  EXPECT_GE(r["frameWallMs"]["median"].get<double>(), r["frameCpuMs"]["median"].get<double>() * 0.5)
      << "one thread's CPU time stays within the wall time it ran";
  const nlohmann::json& physics = r["physics"];
  EXPECT_EQ(physics["fixedSteps"], 100) << "the physics world steps in every fixed step";
  EXPECT_EQ(physics["bodies"], 0);
  EXPECT_EQ(physics["joints"], 0);
  EXPECT_EQ(physics["contactsBegun"], 0);
  // Stepping an empty world still takes measurable time; a zero would mean the steps were not
  // timed.
  EXPECT_GT(physics["stepCpuMs"]["median"].get<double>(), 0.0);
  EXPECT_GE(physics["stepCpuMs"]["p99"].get<double>(), physics["stepCpuMs"]["median"].get<double>());
  EXPECT_EQ(r["navigation"]["meshBuildMs"], nlohmann::json::array()) << "no walking agent, no mesh built";
  EXPECT_EQ(r["log"], nlohmann::json::parse(R"({"warnings": 0, "errors": 0})"));
  EXPECT_TRUE(fs::is_directory(_root / "data" / "nested"));
  EXPECT_EQ(app.platform().files().Get(), _root / "data" / "nested");
}

TEST_F(AppRun, HeadlessRunWithoutFramesAndWithoutAGameStopsAfterOneFrame) {
  gb::LogCapture log;
  // The scratch boot scene holds no objects, so nothing can play by itself and the run stops at
  // the first frame instead of looping for ever. The report then leaves out its "game" entry.
  App app(Headless(std::nullopt));
  ASSERT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 1);
  EXPECT_TRUE(log.Contains("waits for a player after frame 1"));
  EXPECT_FALSE(ReadJson(report()).contains("game"));
}

TEST_F(AppRun, FailedStartUpExitsWith1AndStillReports) {
  struct Case {
    const char* name;
    const char* buildList;  // null: no build.json at all
    const char* fragment;
  };
  // Each case stops the start one stage later: no list to read, a list without an entry 0, and an
  // entry whose scene file does not exist.
  const Case cases[] = {
      {"no build list", nullptr, "build.json"},
      {"empty build list", R"({"scenes": []})", "build index 0"},
      {"boot scene missing", R"({"scenes": ["scenes/Missing.json"]})", "Missing.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the list written by SetUp or by the previous case; without this the null case would
    // still find one.
    fs::remove(assets() / "build.json");
    if (c.buildList) _scratch.Write("assets/build.json", c.buildList);
    // A fresh capture for each case keeps an earlier case's message from satisfying this one's
    // check.
    gb::LogCapture log;
    App app(Headless(10));
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(log.Contains(c.fragment));
    nlohmann::json r = ReadJson(report());
    // Start-up failed before the first frame, yet the report is written with the error counted.
    EXPECT_EQ(r["frames"], 0);
    EXPECT_GE(r["log"]["errors"].get<int>(), 1);
  }
}

// A folder where a file is expected, or a file where a folder is, is named as such.
TEST_F(AppRun, PathsOfTheWrongKindSayWhatIsWrong) {
  _scratch.Write("a-file", "x");
  fs::create_directories(_root / "a-folder");
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the scratch
    // root is passed in instead.
    void (*set)(RunOptions&, const fs::path& root);
    int exitCode;
    const char* says;
  };
  // A bad remote configuration path is only logged and the run still exits with 0, while a bad
  // data folder or replay ends it with 1.
  const Case cases[] = {
      {"--data-dir empty", [](RunOptions& o, const fs::path&) { o.dataDir = ""; }, 1, "--data-dir names no folder"},
      {"--data-dir naming a file", [](RunOptions& o, const fs::path& r) { o.dataDir = (r / "a-file").string(); }, 1,
       "a-file: is a file, not a folder"},
      {"--remote-config naming a folder",
       [](RunOptions& o, const fs::path& r) { o.remoteConfigPath = (r / "a-folder").string(); }, 0,
       "a-folder is a directory, not a file"},
      {"--replay naming a folder", [](RunOptions& o, const fs::path& r) { o.replayPath = (r / "a-folder").string(); },
       1, "a-folder is a directory, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions o = Headless(1);
    c.set(o, _root);
    gb::LogCapture log;
    App app(o);
    EXPECT_EQ(app.Run(), c.exitCode);
    // On failure the last captured line is printed, guarded because `back()` on an empty list is
    // undefined.
    EXPECT_TRUE(log.Contains(c.says)) << (log.Lines().empty() ? "" : log.Lines().back().text);
  }
}

TEST_F(AppRun, TheReportCountsSavesThatFailed) {
  RunOptions o = Headless(1);
  App app(o);
  ASSERT_EQ(app.Run(), 0);
  // Comparing the whole object checks that the entry is present with a zero count when no save
  // failed, not left out.
  EXPECT_EQ(ReadJson(report())["saves"], nlohmann::json::parse(R"({"failed": 0})"));
}

TEST_F(AppRun, UnwritableReportFailsTheRun) {
  RunOptions o = Headless(1);
  // The report's parent folder is not created for it, unlike the data folder, so the write fails
  // and turns an otherwise good run into exit code 1.
  o.reportPath = (_root / "no-such-folder" / "r.json").string();
  gb::LogCapture log;
  App app(o);
  EXPECT_EQ(app.Run(), 1);
  EXPECT_TRUE(log.Contains("no-such-folder"));
}

// Keeps the display variables away for one test, so a window run has nowhere to open.
class NoDisplay {
public:
  NoDisplay() {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // The value is copied before `unsetenv`, which may invalidate the pointer from `getenv`. An
      // unset variable is stored as nullopt, distinct from one set to an empty string.
      _saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    // Puts back the variables that were set; the others stay unset, as they were found.
    for (std::size_t i = 0; i < std::size(kNames); ++i)
      if (_saved[i]) setenv(kNames[i], _saved[i]->c_str(), 1);
  }

private:
  // The two variables the desktop window looks at before it starts SDL; with both gone it refuses
  // to open.
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY"};
  // Parallel to `kNames`: entry i holds the earlier value of name i.
  std::vector<std::optional<std::string>> _saved;
};

TEST_F(AppRun, WindowRunWithoutADisplayFallsBackToHeadlessButNotForAScreenshot) {
  // Has to come before the runs, and lives to the end of the test so that both find no display.
  NoDisplay noDisplay;
  RunOptions o = Headless(3);
  o.headless = false;
  {
    // The inner scope ends the first app and its capture before the screenshot run starts, so the
    // second capture sees only its own messages.
    gb::LogCapture log;
    App app(o);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(app.windowed());
    EXPECT_EQ(app.framesRun(), 3);
    EXPECT_TRUE(log.Contains("running headless"));
  }
  o.screenshotPath = (_root / "s.png").string();
  gb::LogCapture log;
  App app(o);
  // A screenshot cannot be made headless, so instead of falling back the run ends with 2, distinct
  // from the 1 of a failed start, and leaves no picture file.
  EXPECT_EQ(app.Run(), 2);
  EXPECT_TRUE(log.Contains("screenshots need a window"));
  EXPECT_FALSE(fs::exists(_root / "s.png"));
}

// Notes what the pointer reads in every Update.
class PointerProbe : public gb::Component {
public:
  void Update() override { seen.push_back({gb::Input::GetPointerDown(), gb::Input::GetPointer(), gb::Input::GetPointerUp()}); }
  struct Frame {
    bool down, held, up;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  std::vector<Frame> seen;
};

TEST_F(AppRun, ScriptedInputIsLatchedBeforeTheFrameItIsScriptedFor) {
  // Declared before the app, which is given its address, so it is destroyed after the app.
  gb::ScriptedInputSource script;
  script.Press(2, {100, 50}).Release(4);
  gb::LogCapture log;
  App app(Headless(5));
  app.SetInputSource(&script);
  gb::GameObject* probeObject = app.engine().CreateGameObject("Probe");
  // The probe is created before `Run` loads the boot scene and must survive that load, or `probe`
  // would dangle when it is read afterwards.
  app.engine().DontDestroyOnLoad(probeObject);
  auto* probe = probeObject->AddComponent<PointerProbe>();
  ASSERT_EQ(app.Run(), 0);
  using F = PointerProbe::Frame;
  // One entry per frame, counted from 1: nothing, then down and held together in frame 2, held in
  // 3, up but no longer held in 4, and nothing in 5. Input latched a frame late would shift the
  // press to the third entry.
  EXPECT_EQ(probe->seen, (std::vector<F>{{false, false, false}, {true, true, false}, {false, true, false},
                                         {false, false, true}, {false, false, false}}));
}

struct Exit {
  int code;
  std::string err;
};

// Runs the built program through the shell with stderr sent to `errFile`, which each call
// overwrites, so one file can serve several runs in a row.
Exit RunExecutable(const std::string& args, const fs::path& errFile) {
  std::string command = gb::test::ExecutablePath() + " " + args + " 2>" + errFile.string();
  int status = std::system(command.c_str());
  std::ifstream in(errFile);
  std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // `std::system` returns a wait status, not the exit code. A program ended by a signal gives -1,
  // which matches none of the expected codes.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST_F(AppRun, CheckExitsNonZeroOnADefectiveFileAndNamesIt) {
  // The JSON breaks off in the middle of an object, so it cannot be parsed.
  _scratch.Write("assets/data/Broken.json", R"({"objects": [ {"id": "a", )");
  fs::path err = _root / "err.txt";
  std::string root = " --assets " + assets().string();

  // The sound file is checked alone first, to show that the later failure comes from the broken
  // one. Its stderr must be empty, so even a warning would fail here.
  Exit sound = RunExecutable("--check " + (assets() / "scenes/Boot.json").string() + root, err);
  EXPECT_EQ(sound.code, 0) << sound.err;
  EXPECT_EQ(sound.err, "");

  Exit broken = RunExecutable(
      "--check " + (assets() / "scenes/Boot.json").string() + " " + (assets() / "data/Broken.json").string() + root, err);
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("Broken.json"), std::string::npos) << broken.err;
  // Both files went into one call; only the defective one may be named.
  EXPECT_EQ(broken.err.find("Boot.json"), std::string::npos) << broken.err;
}

// The item catalogue is checked by the shop's rules: a bad item and an entry naming no file are
// named with their field, and the sound part of the catalogue passes.
TEST_F(AppRun, CheckNamesTheCatalogueFileTheItemAndTheField) {
  // Good.json lists the tape and the gun. Broken.json lists the same two plus Bad.json, whose cost
  // is negative, and Gone.json, which is not written at all.
  _scratch.WriteAll({
      {"assets/templates/G.json", R"({"objects": [{"id": "gun"}]})"},
      {"assets/data/items/Tape.json",
       R"({"type": "ItemModel", "fields": {"Id": "11111111-2222-4333-8444-555555555555", "IsDefault": true}})"},
      {"assets/data/items/Gun.json",
       R"({"type": "ItemModel", "fields": {"Id": "21111111-2222-4333-8444-555555555555", "Type": 1, "IsDefault": true,
           "GunPrefab": "templates/G.json", "TapePrefab": "templates/G.json"}})"},
      {"assets/data/items/Bad.json",
       R"({"type": "ItemModel", "fields": {"Id": "31111111-2222-4333-8444-555555555555", "ItemName": "Bad", "Cost": -5}})"},
      {"assets/data/Good.json",
       R"({"type": "InventoryModel", "fields": {"Items": [{"asset": "data/items/Tape.json"}, {"asset": "data/items/Gun.json"}]}})"},
      {"assets/data/Broken.json",
       R"({"type": "InventoryModel", "fields": {"Items": [{"asset": "data/items/Tape.json"}, {"asset": "data/items/Gun.json"},
           {"asset": "data/items/Bad.json"}, {"asset": "data/items/Gone.json"}]}})"},
  });
  fs::path err = _root / "err.txt";
  const std::string root = " --assets " + assets().string();
  Exit good = RunExecutable("--check " + (assets() / "data/Good.json").string() + root, err);
  EXPECT_EQ(good.code, 0) << good.err;
  const std::string broken = (assets() / "data/Broken.json").string();
  Exit bad = RunExecutable("--check " + broken + root, err);
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find(broken + ": data/items/Bad.json (Bad): field 'Cost': -5 is negative"), std::string::npos)
      << bad.err;
  // Entries count from 0: tape 0, gun 1, the bad item 2, the missing file 3. The checker therefore
  // goes on after the bad item and reports both defects.
  EXPECT_NE(bad.err.find(broken + ": field 'Items': entry 3 (data/items/Gone.json)"), std::string::npos) << bad.err;
}

// An enemy placed beyond the walkable ground never walks; the checker builds the level as a run
// does and names it.
TEST_F(AppRun, CheckNamesAnEnemyThatStandsOffTheWalkableGround) {
  // The levels use the enemy template, which is in the shipped assets, so those serve as the asset
  // root while the level files stay in the scratch folder.
  const fs::path shipped = fs::path(gb::test::SourceDir()) / "assets";
  // Writes a level and returns its path. The ground is a 10 x 1 x 10 box centred at y = -0.5, so
  // its top is at y = 0 and it reaches from -5 to 5 in x and z. One enemy stands on it at (1, 0,
  // 2); the other's x is the parameter.
  auto level = [&](const char* name, float enemyX) {
    const std::string text = R"({"objects": [
  {"id": "level", "name": "Level"},
  {"id": "ground", "name": "Ground", "parent": "level", "layer": 1, "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
  {"id": "stage", "name": "Stage1", "parent": "level"},
  {"id": "standing", "template": "templates/Enemy.json", "parent": "stage", "transform": {"position": [1, 0, 2]}},
  {"id": "far", "template": "templates/Enemy.json", "parent": "stage", "transform": {"position": [)" +
                             std::to_string(enemyX) + R"(, 0, 3]}}
]})";
    return _scratch.Write(std::string("levels/") + name, text);
  };
  const std::string sound = level("Sound.json", 2);
  // x = 8 lies 3 past the ground's edge at 5, while x = 2 above is well inside.
  const std::string off = level("Off.json", 8);
  fs::path err = _root / "err.txt";
  const std::string root = " --assets " + shipped.string();

  Exit good = RunExecutable("--check " + sound + root, err);
  EXPECT_EQ(good.code, 0) << good.err;
  EXPECT_EQ(good.err, "");

  Exit bad = RunExecutable("--check " + off + " " + sound + root, err);
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("Off.json"), std::string::npos) << bad.err;
  // The message gives the parent's name and the position to two decimals, which tells this enemy
  // from the one standing on the ground.
  EXPECT_NE(bad.err.find("under 'Stage1' at (8.00, 0.00, 3.00)"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("off the navigation mesh"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find("Sound.json"), std::string::npos) << bad.err;
}

// Walkable ground too large for a navigation grid is a defect the checker names with its extent;
// dynamic bodies placed inside each other are a warning (the level plays, but they fly apart and
// each pair costs a contact), while bodies that only rest on each other are not.
TEST_F(AppRun, CheckNamesGroundTooLargeToNavigateAndWarnsOfBodiesStartingInsideEachOther) {
  const fs::path shipped = fs::path(gb::test::SourceDir()) / "assets";
  auto level = [&](const char* name, const char* groundSize, const std::vector<float>& boxHeights) {
    std::string text = R"({"objects": [
  {"id": "ground", "name": "Ground", "layer": 1, "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": )" + std::string(groundSize) + "}}]}";
    // Each crate's text starts with a comma because the ground entry precedes it; with no heights
    // the list holds the ground alone and stays valid JSON.
    for (std::size_t i = 0; i < boxHeights.size(); ++i)
      text += ",\n  {\"id\": \"box" + std::to_string(i) + "\", \"name\": \"Crate" + std::to_string(i) +
              "\", \"transform\": {\"position\": [0, " + std::to_string(boxHeights[i]) +
              ", 0]}, \"components\": [{\"type\": \"BoxCollider\"}, {\"type\": \"Rigidbody\"}]}";
    return _scratch.Write(std::string("levels/") + name, text + "\n]}");
  };
  // Centres one apart let each crate rest on the one below, touching without overlap.
  const std::string stacked = level("Stacked.json", "[10, 1, 10]", {0.5f, 1.5f, 2.5f});
  // The first three crates overlap one another, making the pairs 0-1, 0-2 and 1-2. The fourth, at
  // 2.5, is 1.9 above the nearest centre and belongs to no pair.
  const std::string crowd = level("Crowd.json", "[10, 1, 10]", {0.5f, 0.5f, 0.6f, 2.5f});
  const std::string huge = level("Huge.json", "[10000, 1, 40]", {});
  fs::path err = _root / "err.txt";
  const std::string root = " --assets " + shipped.string();

  Exit resting = RunExecutable("--check " + stacked + root, err);
  EXPECT_EQ(resting.code, 0) << resting.err;
  EXPECT_EQ(resting.err, "");

  Exit inside = RunExecutable("--check " + crowd + root, err);
  EXPECT_EQ(inside.code, 0) << "a warning, not a defect: " << inside.err;
  EXPECT_NE(inside.err.find("warning: " + crowd + ": 3 pairs of dynamic bodies start inside each other (Crate"),
            std::string::npos)
      << inside.err;
  EXPECT_EQ(inside.err.find("Crate3"), std::string::npos) << "the box above rests apart: " << inside.err;

  Exit wide = RunExecutable("--check " + huge + root, err);
  EXPECT_EQ(wide.code, 1);
  // The extent comes from the ground's x and z sizes; its thickness of 1 is not part of it.
  EXPECT_NE(wide.err.find(huge + ": the navigation ground spans 10000 x 40 m"), std::string::npos) << wide.err;
}

}  // namespace
}  // namespace gluebound
