/*
 * Plays scripted pointer, key and finger actions into an InputSystem and checks what the game
 * reads in each frame. A script ties actions to frame numbers, BeginFrame(n) applies those due up
 * to n, and the results are read either from the system itself or through the static Input
 * functions, which go to the current engine's platform. Down and up last for one frame, while held
 * and the position carry over, so frames must be polled in rising order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/TestContext.h"

namespace gb {
namespace {

// What the pointer reads in one frame: down, held, up and position.
struct Seen {
  bool down, held, up;
  glm::vec2 position;
  // Exact comparison of the floats is fine, as positions come through from the script unchanged.
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::string Describe(const Seen& s) {
  return std::string(s.down ? "down " : "") + (s.held ? "held " : "") + (s.up ? "up " : "") + "at (" +
         std::to_string(s.position.x) + ", " + std::to_string(s.position.y) + ")";
}

// One scenario. The length of frames also sets how many frames are played, so it must reach the
// script's last action or the finished() check fails.
struct PointerCase {
  const char* name;
  std::function<void(ScriptedInputSource&)> script;
  std::vector<Seen> frames;              // frame 1 first
  std::vector<int> capturedFrames = {};  // frames in which something above the game holds the pointer
};

// Steps each case's script frame by frame and compares what the game sees.
void ExpectPointerFrames(const std::vector<PointerCase>& cases) {
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestContext ctx;  // `Input` reads the input system of the current engine's platform
    ScriptedInputSource& script = ctx.input;
    c.script(script);
    InputSystem& input = ctx.platform.input();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      const int frame = static_cast<int>(i) + 1;
      // Set anew before each BeginFrame, with false as well as true, so that capture ends in the
      // first frame not listed.
      input.SetPointerCaptured(std::find(c.capturedFrames.begin(), c.capturedFrames.end(), frame) !=
                               c.capturedFrames.end());
      input.BeginFrame(frame);
      Seen seen{Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
                Input::PointerPosition()};
      EXPECT_EQ(seen, c.frames[i]) << "frame " << frame << ": saw " << Describe(seen) << ", expected "
                                   << Describe(c.frames[i]);
    }
    // Fails when a case lists too few frames to use up its script.
    EXPECT_TRUE(script.finished());
  }
}

// Down and up record what happened within the frame, held how the frame ended. A press and release
// in frame 2 therefore read down and up but not held, while a release followed by a press reads
// all three. The position keeps its last value after a release.
TEST(InputSystem, PointerDownHeldUpFollowTheScriptFrameByFrame) {
  const glm::vec2 a{10, 20}, b{30, 40};
  const std::vector<PointerCase> cases = {
      {"press, drag, release",
       [&](ScriptedInputSource& s) { s.Press(2, a).Move(3, b).Release(5); },
       {{false, false, false, {0, 0}},
        {true, true, false, a},
        {false, true, false, b},
        {false, true, false, b},
        {false, false, true, b},
        {false, false, false, b}}},
      {"a tap inside one frame is both down and up",
       [&](ScriptedInputSource& s) { s.Press(2, a).Release(2); },
       {{false, false, false, {0, 0}}, {true, false, true, a}, {false, false, false, a}}},
      {"release then press inside one frame keeps it held",
       [&](ScriptedInputSource& s) { s.Press(1, a).Release(2).Press(2, b); },
       {{true, true, false, a}, {true, true, true, b}, {false, true, false, b}}},
      {"a second press while held is no new down",
       [&](ScriptedInputSource& s) { s.Press(1, a).Press(2, b); },
       {{true, true, false, a}, {false, true, false, b}}},
      {"a release while not held is no up",
       [&](ScriptedInputSource& s) { s.Move(1, a).Release(2); },
       {{false, false, false, a}, {false, false, false, a}}},
      {"actions added out of order play in frame order",
       [&](ScriptedInputSource& s) { s.Release(3).Press(2, a); },
       {{false, false, false, {0, 0}}, {true, true, false, a}, {false, false, true, a}}},
  };
  ExpectPointerFrames(cases);
}

// Capture ends a press the game already saw with an up, and hides a press made under it until that
// press is released, even if capture ends first. In the third case the press of frame 2 outlasts
// the capture of frames 2 and 3: frame 4 shows only the new position, the release in frame 5 is
// not seen, and the press in frame 6 is an ordinary down. In the last case the hidden press ends
// in frame 4, so the second tap of that same frame counts.
TEST(InputSystem, ACapturedPointerReleasesTheGamesPressAndHidesPressesMadeUnderIt) {
  const glm::vec2 a{10, 20}, b{30, 40};
  ExpectPointerFrames({
      {"a press held when the ad opens ends at once, its later release is not seen",
       [&](ScriptedInputSource& s) { s.Press(1, a).Release(4); },
       {{true, true, false, a},
        {false, false, true, a},
        {false, false, false, a},
        {false, false, false, a},
        {false, false, false, a}},
       {2, 3}},
      {"a tap on the ad never reaches the game",
       [&](ScriptedInputSource& s) { s.Press(2, a).Release(3); },
       {{false, false, false, {0, 0}},
        {false, false, false, a},
        {false, false, false, a},
        {false, false, false, a}},
       {2, 3}},
      {"a press made on the ad and held after it closed stays hidden until released",
       [&](ScriptedInputSource& s) { s.Press(2, a).Move(4, b).Release(5).Press(6, a).Release(7); },
       {{false, false, false, {0, 0}},
        {false, false, false, a},
        {false, false, false, a},
        {false, false, false, b},
        {false, false, false, b},
        {true, true, false, a},
        {false, false, true, a}},
       {2, 3}},
      {"a whole tap in the frame that ends the hidden press is the game's",
       [&](ScriptedInputSource& s) { s.Press(2, a).Release(4).Press(4, b).Release(4); },
       {{false, false, false, {0, 0}},
        {false, false, false, a},
        {false, false, false, a},
        {true, false, true, b}},
       {2}},
  });
}

TEST(InputSystem, ActionsOfFramesNeverPolledArriveAtTheNextPoll) {
  ScriptedInputSource script;
  script.Press(2, {5, 5}).Release(3);
  InputSystem input(&script);
  input.BeginFrame(1);
  // The press of frame 2 and the release of frame 3 are applied together, so they read like a tap
  // inside one frame.
  input.BeginFrame(4);  // frames 2 and 3 were skipped
  EXPECT_TRUE(input.pointer().down);
  EXPECT_TRUE(input.pointer().up);
  EXPECT_FALSE(input.pointer().held);
}

TEST(InputSystem, KeysGoDownHeldUpAndIgnoreRepeatsAndUnknownKeys) {
  test::TestContext ctx;
  ScriptedInputSource& script = ctx.input;
  // Frame 2 repeats the press and frame 4 repeats the release; neither may give a second down or
  // up.
  script.KeyDown(1, Key::W).KeyDown(2, Key::W).KeyDown(2, Key::Unknown).KeyUp(3, Key::W).KeyUp(4, Key::W);
  InputSystem& input = ctx.platform.input();
  struct KeySeen {
    bool down, held, up;
  };
  const KeySeen expected[] = {
      {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  for (int frame = 1; frame <= 4; ++frame) {
    input.BeginFrame(frame);
    const KeySeen& e = expected[frame - 1];
    EXPECT_EQ(Input::GetKeyDown(Key::W), e.down) << "frame " << frame;
    EXPECT_EQ(Input::GetKey(Key::W), e.held) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(Key::W), e.up) << "frame " << frame;
    // Key::Unknown was sent as pressed in frame 2 and must still read as not held.
    EXPECT_FALSE(Input::GetKey(Key::Unknown));
    EXPECT_FALSE(Input::GetKey(Key::Count));
  }
}

TEST(InputSystem, CountsFingersDownAndTheMostDownWithinAFrame) {
  ScriptedInputSource script;
  script.FingerDown(1, 7).FingerDown(1, 8)           // two land
      .FingerDown(2, 7)                              // the same finger again is still one
      .FingerDown(3, 9).FingerUp(3, 8)               // a third lands as another lifts
      .FingerUp(4, 42)                               // an unknown finger lifting changes nothing
      .FingerUp(5, 7).FingerUp(5, 9);
  InputSystem input(&script);
  // The highest count starts from the fingers already down. In frame 3 two are down, 9 lands and
  // makes three, then 8 lifts: down 2, most 3. In frame 5 both lift, giving 0 and 2, and only
  // frame 6 starts again from none.
  const struct {
    int down, most;
  } frames[] = {{2, 2}, {2, 2}, {2, 3}, {2, 2}, {0, 2}, {0, 0}};
  for (int f = 1; f <= 6; ++f) {
    input.BeginFrame(f);
    EXPECT_EQ(input.fingersDown(), frames[f - 1].down) << "frame " << f;
    EXPECT_EQ(input.mostFingersDown(), frames[f - 1].most) << "frame " << f;
  }
  EXPECT_FALSE(input.pointer().held);  // fingers alone are not the pointer
}

TEST(InputSystem, InputReadsTheCurrentEnginesPlatformAndNothingWithoutAnEngine) {
  // Needs no engine to be current at this point, so contexts of earlier tests must have ended.
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_FALSE(Input::GetKey(Key::W));
  test::TestContext outer;
  outer.input.Press(1, {1, 1});
  outer.platform.input().BeginFrame(1);
  EXPECT_TRUE(Input::GetPointer());
  {
    // A nested context becomes the current one. Its script is empty, so the outer pointer, still
    // held, must not show through.
    test::TestContext inner;
    inner.platform.input().BeginFrame(1);
    EXPECT_FALSE(Input::GetPointer());
  }
  // With the inner context gone the outer engine is current again, and its pointer is still held
  // without another BeginFrame.
  EXPECT_TRUE(Input::GetPointer());
}

}  // namespace
}  // namespace gb
