/*
 * Follows pointer input from a scripted source through the providers the game reads, and through
 * recording to a file and back. A script assigns events to frame numbers, BeginFrame makes one
 * frame's events current, and the engine's frame then lets components read them. The recorder
 * stores one snapshot per frame, which playback later looks up by the engine's time instead of the
 * live input. Each context has its own manager and provider, so a recording and its replay run in
 * separate contexts and meet only in the file. Recording needs the development flavour, set before
 * the recorder is created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gluebound/framework/input/InputEx.h"
#include "gluebound/framework/input/InputHistory.h"
#include "gluebound/framework/input/InputManager.h"
#include "gluebound/framework/input/InputProvider.h"
#include "gluebound/framework/input/InputRecorder.h"
#include "gluebound/framework/input/PlayBackInputProvider.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/TempDataDir.h"
#include "support/TestContext.h"
#include "support/UnreadableFile.h"

namespace gluebound {
namespace {

constexpr double kFrame = 1.0 / 60;

// The engine and a scripted finger, stepped together the way the app runs a frame.
struct FingerRun {
  // Must stay the first member: the two references below are bound to parts of it, and members are
  // initialised in the order of their declaration.
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  gb::ScriptedInputSource& script = ctx.input;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The input has to be current before the engine runs its components. frameCount still holds
      // the previous frame's number here, hence the + 1 that keeps script and engine on the same
      // numbers.
      ctx.platform.input().BeginFrame(engine.time().frameCount + 1);
      engine.Frame(kFrame);
    }
  }
};

// Reads the game's pointer source every frame, as the level controller does.
class ProviderProbe : public gb::Component {
public:
  // These lists hold the numbers of the frames in which button 0 went down, went up or was held.
  std::vector<int> downs, ups, held;
  // Gets one entry on every update, so index 3 belongs to the fourth frame.
  std::vector<glm::vec3> positions;
  void Update() override {
    // The provider is fetched anew each frame instead of being kept, because SetProvider may
    // replace the object behind the reference.
    const IInputProvider& p = InputManager::Of(engine()).Provider();
    int frame = engine().time().frameCount;
    if (p.GetMouseButtonDown(0)) downs.push_back(frame);
    if (p.GetMouseButtonUp(0)) ups.push_back(frame);
    if (p.GetMouseButton(0)) held.push_back(frame);
    positions.push_back(p.mousePosition());
  }
};

// Release builds start with recording off; the recorder's behaviour is tested as in development
// (the test context's build flavour is the build's own; the tests that record choose theirs).
class InputProvidersTest : public ::testing::Test {};

TEST_F(InputProvidersTest, PlaybackAnswersFromTheFirstSnapshotLaterThanNow) {
  PlayBackInputProvider playback({{0.5f, true, false, false, {5, 0, 0}},
                                  {1.0f, false, true, false, {10, 0, 0}},
                                  {1.5f, false, false, true, {15, 0, 0}}});
  struct Case {
    double now;
    float expectedX;
  };
  // "Later" is strict: at 1.0 the snapshot of that time is already past, so the one at 1.5 answers
  // with x 15. From 1.5 on none is later and the first one answers again.
  const Case cases[] = {{0.0, 5}, {0.7, 10}, {1.0, 15}, {1.5, 5}, {2.0, 5}};
  gb::Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // Playback reads the engine's clock, so setting the time takes the place of running frames.
    engine.time().time = c.now;
    EXPECT_EQ(playback.GetSnapshot().inputPosition.x, c.expectedX);
  }
  engine.time().time = 0.7;
  EXPECT_EQ(playback.mousePosition(), glm::vec3(10, 0, 0));
  EXPECT_TRUE(playback.GetMouseButtonUp(3)) << "the button argument is ignored";
  EXPECT_FALSE(playback.GetMouseButton(0));
  EXPECT_FALSE(playback.GetMouseButtonDown(0));

  // With no snapshots there is no first one to fall back on, and the answer is no button and the
  // origin.
  PlayBackInputProvider empty({});
  EXPECT_FALSE(empty.GetMouseButton(0));
  EXPECT_EQ(empty.mousePosition(), glm::vec3(0));
}

TEST_F(InputProvidersTest, TheLiveProviderForwardsTheEnginesPointerAndKeys) {
  gb::test::TestContext ctx;
  gb::ScriptedInputSource& script = ctx.input;
  script.Press(1, {10, 20}).Move(2, {30, 40}).Release(3).KeyDown(1, gb::Key::Space).KeyUp(2, gb::Key::Space);
  gb::InputSystem& input = ctx.platform.input();
  struct Frame {
    bool down, held, up, keyDown, keyUp;
    glm::vec3 position;
  };
  // Down and up each last one frame, and the frame of the release no longer counts as held. The
  // position stays at the last point after the finger has gone.
  const Frame frames[] = {{true, true, false, true, false, {10, 20, 0}},
                          {false, true, false, false, true, {30, 40, 0}},
                          {false, false, true, false, false, {30, 40, 0}}};
  InputProvider live;
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f + 1);
    input.BeginFrame(f + 1);
    EXPECT_EQ(live.GetMouseButtonDown(0), frames[f].down);
    EXPECT_EQ(live.GetMouseButton(0), frames[f].held);
    EXPECT_EQ(live.GetMouseButtonUp(0), frames[f].up);
    EXPECT_EQ(live.GetKeyDown(gb::Key::Space), frames[f].keyDown);
    EXPECT_EQ(live.GetKeyUp(gb::Key::Space), frames[f].keyUp);
    EXPECT_EQ(live.mousePosition(), frames[f].position);
    EXPECT_FALSE(live.GetMouseButton(1) || live.GetMouseButtonDown(1) || live.GetMouseButtonUp(1));
  }
}

TEST_F(InputProvidersTest, TheProviderIsNeverNullAndEachPlatformHasItsOwn) {
  gb::test::TestContext ctx;
  InputManager& manager = InputManager::Of(ctx.engine);
  EXPECT_NE(dynamic_cast<InputProvider*>(&manager.Provider()), nullptr);
  manager.SetProvider(std::make_unique<PlayBackInputProvider>(std::vector<InputSnapshot>{}));
  EXPECT_NE(dynamic_cast<PlayBackInputProvider*>(&manager.Provider()), nullptr);
  EXPECT_EQ(&InputManager::Of(ctx.engine), &manager);
  {
    // This context lives beside the first, whose manager has a playback provider by now, and still
    // starts with a live one.
    gb::test::TestContext other;
    EXPECT_NE(dynamic_cast<InputProvider*>(&InputManager::Of(other.engine).Provider()), nullptr);
  }
  // Null does not clear the provider but brings the live one back, which is why Provider can
  // return a reference without a check.
  manager.SetProvider(nullptr);
  EXPECT_NE(dynamic_cast<InputProvider*>(&manager.Provider()), nullptr);
}

TEST_F(InputProvidersTest, MousePosAndAxisAreInNormalisedScreenUnits) {
  gb::test::TestContext ctx;
  ctx.platform.screen().SetSize({1280, 720});
  gb::ScriptedInputSource& script = ctx.input;
  script.Press(1, {640, 360}).Move(2, {1280, 720}).Release(3).Move(3, {0, 0}).Press(4, {320, 180});
  gb::InputSystem& input = ctx.platform.input();
  struct Frame {
    glm::vec3 mousePos, axis;
  };
  // Positions run from -1 to 1 about the screen's centre: x 320 of 1280 gives 320 / 640 - 1 =
  // -0.5. In the third frame the axis of -1 equals the offset from the press at the centre, while
  // the step from the frame before would be -2. The fresh press in the fourth frame gives a zero
  // axis.
  const Frame frames[] = {{{0, 0, 0}, {0, 0, 0}},
                          {{1, 1, 0}, {1, 1, 0}},
                          {{-1, -1, 0}, {-1, -1, 0}},
                          {{-0.5f, -0.5f, 0}, {0, 0, 0}}};
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f + 1);
    input.BeginFrame(f + 1);
    EXPECT_EQ(InputEx::GetAxis(), frames[f].axis);
    EXPECT_EQ(InputEx::GetMousePos(), frames[f].mousePos);
  }
}

TEST_F(InputProvidersTest, TheRecorderSavesItsHistoryDeepAndItLoadsBack) {
  // Declared before the run so that it outlives the recorder, which holds a pointer to it.
  InputHistory saveFile;
  saveFile.SetName("Recording");
  saveFile.Id = "0f8fad5b-d9cb-469f-a165-70867728950e";
  FingerRun run;
  // Comes before AddComponent, since a recorder added outside a development build removes itself.
  run.ctx.platform.SetBuildFlavour(gb::BuildFlavour::Development);
  const gb::test::TempDataDir& dir = run.ctx.data;
  run.script.Press(2, {100, 200}).Move(3, {300, 400}).Release(4);
  auto* recorder = run.engine.CreateGameObject("Recorder")->AddComponent<InputRecorder>();
  recorder->SaveFile = &saveFile;
  run.Frames(5);
  ASSERT_EQ(recorder->history.size(), 5u);
  EXPECT_FLOAT_EQ(recorder->duration, static_cast<float>(5 * kFrame));
  ASSERT_TRUE(recorder->Save());

  nlohmann::json file = nlohmann::json::parse(dir.Read("Recording.save"));
  EXPECT_EQ(file["Id"], saveFile.Id);
  // Index 1 is the second frame, the one with the scripted press.
  EXPECT_EQ(file["history"][1]["inputPosition"], (nlohmann::json{{"x", 100}, {"y", 200}, {"z", 0}}));
  EXPECT_EQ(file["history"][1]["inputDown"], true);

  InputHistory loaded;
  loaded.SetName("Recording");
  // The new object has only the name in common with the saved one, and that is enough to find the
  // file.
  ASSERT_EQ(SaveMeEx::LoadMe(loaded), SaveMeEx::LoadResult::Loaded);
  ASSERT_EQ(loaded.history.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const InputSnapshot& a = recorder->history[i];
    const InputSnapshot& b = loaded.history[i];
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.inputHeldDown, b.inputHeldDown);
    EXPECT_EQ(a.inputUp, b.inputUp);
    EXPECT_EQ(a.inputDown, b.inputDown);
    EXPECT_EQ(a.inputPosition, b.inputPosition);
  }
  EXPECT_EQ(loaded.duration, recorder->history.back().time);
}

TEST_F(InputProvidersTest, ARecordingMadeWithRecordReplaysEveryPressOnce) {
  // The directory stands outside both runs, because the file must outlast the context that records
  // it.
  gb::test::TempDataDir dir;
  const auto file = dir.File("session.json");
  {
    FingerRun recording;
    recording.ctx.platform.SetBuildFlavour(gb::BuildFlavour::Development);
    // The second press and its release share frame 8, which tests that a tap within one frame is
    // not lost.
    recording.script.Press(3, {100, 200}).Move(5, {300, 400}).Release(6).Press(8, {50, 60}).Release(8);
    ASSERT_NE(InputRecorder::StartRecording(file), nullptr);
    recording.Frames(10);
    // Nothing calls Save or StopRecording here: quitting is what writes the file.
    recording.engine.NotifyApplicationQuit();
  }
  FingerRun replay;  // nothing scripted: the pointer comes from the file
  ASSERT_TRUE(InputManager::Of(replay.engine).StartReplay(file));
  auto* probe = replay.engine.CreateGameObject("Probe")->AddComponent<ProviderProbe>();
  replay.Frames(10);
  // Each frame answers from the first snapshot later than now, which is the next frame's.
  EXPECT_EQ(probe->downs, (std::vector<int>{2, 7}));
  EXPECT_EQ(probe->ups, (std::vector<int>{5, 7}));
  // The tap recorded in frame 8 shows up as down and up in frame 7 but is missing here, because it
  // was released in the same frame.
  EXPECT_EQ(probe->held, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(probe->positions[3], glm::vec3(300, 400, 0));
}

TEST_F(InputProvidersTest, StopRecordingWritesTheFileAndEndsTheRecording) {
  gb::test::TempDataDir dir;
  const auto file = dir.File("stopped.json");
  FingerRun run;
  run.ctx.platform.SetBuildFlavour(gb::BuildFlavour::Development);
  run.script.Press(2, {10, 20}).Release(3);
  InputRecorder* recorder = InputRecorder::StartRecording(file);
  ASSERT_NE(recorder, nullptr);
  run.Frames(4);
  ASSERT_TRUE(recorder->StopRecording());
  // The whole text is kept, so that a later write with more frames in it would show up as a
  // difference.
  const std::string written = dir.Read("stopped.json");
  EXPECT_EQ(nlohmann::json::parse(written)["history"].size(), 4u);

  run.Frames(3);
  run.engine.NotifyApplicationQuit();
  EXPECT_EQ(recorder->history.size(), 4u) << "nothing is recorded after the stop";
  EXPECT_EQ(dir.Read("stopped.json"), written) << "quitting does not write the file again";

  InputHistory loaded;
  std::string error;
  // Reads from a given path and reports failure through the error text, unlike LoadMe above, which
  // goes by the object's name.
  ASSERT_TRUE(loaded.ReadFile(file, error)) << error;
  EXPECT_EQ(loaded.history.size(), 4u);
  EXPECT_TRUE(loaded.history[1].inputDown);
  EXPECT_EQ(loaded.duration, recorder->history.back().time);
}

TEST_F(InputProvidersTest, AReplayFileThatCannotBeUsedLeavesTheProviderAloneAndSaysWhy) {
  gb::test::TestContext ctx;
  InputManager& manager = InputManager::Of(ctx.engine);
  const gb::test::TempDataDir& dir = ctx.data;
  // This is well-formed JSON whose time is a string, so it gets past the parser and fails on the
  // field's type.
  dir.Write("broken.json", "{\"history\": [{\"time\": \"soon\"}]}");
  // 50,000 nested arrays lie far beyond the limit of 8 levels and could exhaust the stack of a
  // reader that recurses into them.
  dir.Write("deep.json", "{\"history\": " + std::string(50'000, '[') + std::string(50'000, ']') + "}");
  // The padding alone is as long as the limit, so the text around it takes the file over, even if
  // the limit is changed.
  dir.Write("huge.json", "{\"history\": [], \"x\": \"" + std::string(InputHistory::kMaxFileBytes, ' ') + "\"}");
  std::filesystem::create_directory(dir.File("folder"));
  gb::test::MakeUnreadableFile(dir.File("failing.json"));
  // The second text is a part of the error message that must be logged for that file.
  const std::pair<const char*, const char*> cases[] = {
      {"missing.json", "does not exist"},
      {"broken.json", "history: "},
      {"deep.json", "nested deeper than 8 levels"},
      {"huge.json", "is larger than the 16 MiB"},
      {"folder", "is a directory"},
      {"failing.json", "cannot be read (Input/output error)"},
  };
  for (const auto& [name, says] : cases) {
    SCOPED_TRACE(name);
    // A new capture for each file keeps the count at one error per failed replay.
    gb::LogCapture log;
    EXPECT_FALSE(manager.StartReplay(dir.File(name)));
    EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(says));
    // The live provider is still in place after each failure, so no case starts from what another
    // left behind.
    EXPECT_NE(dynamic_cast<InputProvider*>(&manager.Provider()), nullptr);
  }
}

TEST_F(InputProvidersTest, OutsideADevelopmentBuildTheRecorderRemovesItself) {
  gb::test::TestContext ctx;
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Release);
  gb::Engine& engine = ctx.engine;
  gb::LogCapture log;
  auto* recorder = engine.CreateGameObject("Recorder")->AddComponent<InputRecorder>();
  // The object counts as dead as soon as AddComponent returns, yet the recorder can still be asked
  // for it, as no frame has run since.
  EXPECT_FALSE(recorder->gameObject().IsAlive());
  EXPECT_EQ(log.Texts(gb::LogLevel::Info), std::vector<std::string>{"Destroy InputRecorder since it is not an editor mode."});
  // The result is null outside a development build, so a caller has to check it before use.
  EXPECT_EQ(InputRecorder::StartRecording("unused.json"), nullptr);
  // After this frame the engine no longer lists the object, so the recorder pointer must not be
  // used below.
  engine.Frame(kFrame);
  EXPECT_TRUE(engine.AllObjects().empty());
}

}  // namespace
}  // namespace gluebound
