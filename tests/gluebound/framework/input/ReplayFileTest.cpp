/*
 * Checks the text form of a ReplayFile: a recording of frames, each with a time step and its
 * events, plus named settings. Sample builds one recording that the tests write, read back and
 * compare exactly. Malformed texts must be refused with a message that locates the problem,
 * leaving the object empty. The last test fills a recording to its caps and tries values that the
 * format does not take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/framework/input/ReplayFile.h"
#include "support/TempDataDir.h"

namespace gluebound {
namespace {

using Event = ReplayFile::Event;
using Kind = ReplayFile::EventKind;

// Steps as a window gives them (no two alike, none a short decimal) and one of each event.
ReplayFile Sample() {
  // The second value contains a space on purpose: a setting's value may have one, its key may not.
  ReplayFile file;
  EXPECT_TRUE(file.Set("seed", "2700236629"));
  EXPECT_TRUE(file.Set("remote-config", "configs/a b.json"));
  // The second 1.0 / 60 repeats the step before it, which the writer leaves out. 0.1 + 0.2 is not
  // the same double as 0.3, so rounding to a few digits would show up in the comparison.
  const double steps[] = {0.000546551, 1.0 / 60, 1.0 / 60, 0.0863584439999, 0.1 + 0.2};
  const std::vector<std::vector<Event>> events = {
      {{540, 960, Kind::Screen, 0}, {0, 0, Kind::Focus, 1}},
      {{100.25f, 200.1f, Kind::PointerDown, 0}, {0, 0, Kind::KeyDown, 7}},
      {},
      {{1.0f / 3, -2e-7f, Kind::PointerMove, 0}, {100.25f, 200.1f, Kind::PointerUp, 0}, {0, 0, Kind::KeyUp, 7}},
      {{12.5f, 0, Kind::Focus, 0}, {0, 0, Kind::AdClosed, 0}},
  };
  // An event goes to the frame added last, so each frame must be added before its events. The
  // third frame gets none, to cover an empty one.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_TRUE(file.AddFrame(steps[i]));
    for (const Event& e : events[i]) EXPECT_TRUE(file.AddEvent(e));
  }
  return file;
}

TEST(ReplayFile, EveryStepAndEventReadsBackToTheSameBits) {
  const ReplayFile written = Sample();
  const std::string text = written.ToText();
  ReplayFile read;
  std::string error;
  ASSERT_TRUE(read.ReadText(text, "run.txt", error)) << error << "\n" << text;
  // Stops the test on a mismatch, because the loop below uses the written count to index the
  // frames that were read.
  ASSERT_EQ(read.frameCount(), written.frameCount());
  EXPECT_EQ(read.settings(), written.settings());
  for (std::size_t frame = 0; frame < written.frameCount(); ++frame) {
    SCOPED_TRACE(frame);
    // Plain equality instead of a tolerance: a replay has to feed in the very same numbers.
    EXPECT_EQ(read.step(frame), written.step(frame));
    EXPECT_TRUE(std::ranges::equal(read.events(frame), written.events(frame)));
  }
  EXPECT_EQ(read.ToText(), text);
  // A step that repeats the one before is not written again.
  EXPECT_NE(text.find("d 100.25 200.1 k 7\n\nt0.0863"), std::string::npos) << text;

  gb::test::TempDataDir dir;
  ASSERT_TRUE(written.WriteFile(dir.File("run.txt"), error)) << error;
  // read still holds the frames from ReadText. Equal text afterwards shows that reading replaces
  // the contents instead of adding to them.
  ASSERT_TRUE(read.ReadFile(dir.File("run.txt"), error)) << error;
  EXPECT_EQ(read.ToText(), text);
}

TEST(ReplayFile, AFileThatCannotBeRepeatedIsRefusedWholeAndSaysWhereAndWhy) {
  const std::string header = "gluebound-replay 2\nframes 2 events 1\n";
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"", "empty, not a replay"},
      {R"({"history": [{"time": 0.1}], "duration": 0.1})", "of the old kind (pointer snapshots by time"},
      {"gluebound-replay 1\nframes 0 events 0\n", "format version 1; this build reads version 2"},
      {"replay 2\n", "not a replay"},
      {"gluebound-replay 2\nset s/eed 1\nframes 0 events 0\n", "run.txt:2: a setting needs"},
      {"gluebound-replay 2\nset seed 1\n", "ends before its \"frames N events M\" line"},
      {"gluebound-replay 2\nframes 1048577 events 0\n", "a replay holds at most 1048576 frames and 2097152 events"},
      {"gluebound-replay 2\nframes 1 events 2097153\n", "a replay holds at most"},
      {header + "d 1 2\n\n", "run.txt:3: the first frame has no time step"},
      {header + "t0.1 d 1 2\n", "ends after 1 of its 2 frames"},
      {header + "t0.1 d 1 2\n\nt0.2\n", "run.txt:5: text after the last of its 2 frames"},
      {header + "t0.1 d 1 2 m 3 4\n\n", "run.txt:3: more events than the 1 it declares"},
      {header + "t0.1\n\n", "holds 0 events, not the 1 it declares"},
      {header + "t-0.1 d 1 2\n\n", "a time step is a number of seconds from 0 to 60"},
      {header + "tnan d 1 2\n\n", "a time step is a number of seconds"},
      {header + "t0.1 d 1\n\n", "a pointer or screen event needs two numbers"},
      {header + "t0.1 d 1 inf\n\n", "a pointer or screen event needs two numbers"},
      {header + "t0.1 d 1 2e7\n\n", "an event out of range"},
      {header + "t0.1 s 0 960\n\n", "an event out of range"},
      {header + "t0.1 s 540.5 960\n\n", "an event out of range"},
      {header + "t0.1 k 255\n\n", "an event out of range"},
      {header + "t0.1 f 2 0\n\n", "an event out of range"},
      {header + "t0.1 x 1 2\n\n", "unknown event \"x\""},
      {header + "t0.1 dd 1 2\n\n", "unknown event \"dd\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from a filled recording, so the zero counts below prove that a failed read clears the
    // old contents and keeps no part of the new text.
    ReplayFile file = Sample();
    std::string error;
    EXPECT_FALSE(file.ReadText(c.text, "run.txt", error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(file.frameCount(), 0u);
    EXPECT_EQ(file.eventCount(), 0u);
    EXPECT_TRUE(file.settings().empty());
  }

  gb::test::TempDataDir dir;
  // One byte over the limit. The message must name the size, although a file of bare line breaks
  // is no replay either.
  dir.Write("big.txt", std::string(ReplayFile::kMaxFileBytes + 1, '\n'));
  ReplayFile file;
  std::string error;
  EXPECT_FALSE(file.ReadFile(dir.File("big.txt"), error));
  EXPECT_NE(error.find("big.txt is larger than the 16 MiB"), std::string::npos) << error;
}

// A recording stops growing at its caps rather than writing a file no replay would read.
TEST(ReplayFile, ItHoldsNoMoreThanItsCapsAndOnlyNumbersItCanWriteBack) {
  ReplayFile file;
  EXPECT_FALSE(file.AddEvent({1, 2, Kind::PointerDown, 0})) << "an event needs a frame";
  // ASSERT rather than EXPECT, so a failure ends the test at once instead of being reported up to
  // kMaxFrames times.
  for (std::size_t i = 0; i < ReplayFile::kMaxFrames; ++i) ASSERT_TRUE(file.AddFrame(0.016));
  EXPECT_FALSE(file.AddFrame(0.016));
  EXPECT_EQ(file.frameCount(), ReplayFile::kMaxFrames);
  EXPECT_FALSE(file.AddFrame(-1) || file.AddFrame(61));
  for (std::size_t i = 0; i < ReplayFile::kMaxEvents; ++i) ASSERT_TRUE(file.AddEvent({0, 0, Kind::AdClosed, 0}));
  EXPECT_FALSE(file.AddEvent({0, 0, Kind::AdClosed, 0}));
  // The event cap applies to the whole recording, not to a frame: the last frame may hold all of
  // them while the first has none.
  EXPECT_EQ(file.events(file.frameCount() - 1).size(), ReplayFile::kMaxEvents);
  EXPECT_TRUE(file.events(0).empty());

  // A recording far from its caps, so the refusals below come from the values themselves.
  ReplayFile small;
  ASSERT_TRUE(small.AddFrame(0.016));
  EXPECT_FALSE(small.AddEvent({1e7f, 0, Kind::PointerMove, 0}));
  EXPECT_FALSE(small.AddEvent({0, 0, Kind::KeyDown, 255}));
  // Settings are stored as one line with the key, a space and the value, so a space in the key or
  // a line break in the value could not be read back.
  EXPECT_FALSE(small.Set("two words", "x"));
  EXPECT_FALSE(small.Set("key", "two\nlines"));
  EXPECT_TRUE(small.Set("key", "a"));
  EXPECT_TRUE(small.Set("key", "b"));
  // Setting a key again replaces its value. Find returns a pointer, null for an unknown key, so
  // check it before dereferencing.
  EXPECT_EQ(*small.Find("key"), "b");
  EXPECT_EQ(small.Find("other"), nullptr);
}

}  // namespace
}  // namespace gluebound
