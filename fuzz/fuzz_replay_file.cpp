// Replay files: a recording either loads whole or not at all, and one that loads writes back to a
// text that loads into the same frames and writes to the same text again.
#include <algorithm>

#include "FuzzSupport.h"
#include "gluebound/framework/input/ReplayFile.h"

// Reads the input into one ReplayFile, checks the totals of what it accepted, then passes its
// ToText output through a second ReplayFile and compares the two. The order matters: frame counts
// are matched before frames are compared by index.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  ReplayFile recording;
  std::string error;
  if (!recording.ReadText(fuzz::Text(data, size), "fuzz.txt", error)) {
    fuzz::Require(!error.empty(), "a refused replay says why");
    // Input may turn bad only near its end, so a refusal must also drop what was read before that
    // point.
    fuzz::Require(recording.frameCount() == 0 && recording.eventCount() == 0 && recording.settings().empty(),
                  "a refused replay leaves nothing half read");
    return 0;
  }
  fuzz::Require(recording.frameCount() <= ReplayFile::kMaxFrames && recording.eventCount() <= ReplayFile::kMaxEvents,
                "a replay holds no more than its caps");
  std::size_t events = 0;
  // Frames holding 2, 0 and 3 events must give an eventCount of 5; an event lost or listed twice
  // breaks the sum.
  for (std::size_t frame = 0; frame < recording.frameCount(); ++frame) events += recording.events(frame).size();
  fuzz::Require(events == recording.eventCount(), "every event belongs to one frame");
  const std::string saved = recording.ToText();
  ReplayFile again;
  fuzz::Require(again.ReadText(saved, "fuzz.txt", error), "the writer's own text loads", error);
  fuzz::Require(again.frameCount() == recording.frameCount() && again.eventCount() == recording.eventCount(),
                "every frame and event comes back", saved);
  // Comparing frame by frame catches an event that moved to another frame, which equal totals
  // would miss.
  for (std::size_t frame = 0; frame < recording.frameCount(); ++frame)
    fuzz::Require(again.step(frame) == recording.step(frame) &&
                      std::ranges::equal(again.events(frame), recording.events(frame)),
                  "every step and event reads back to the same bits", saved);
  fuzz::Require(again.ToText() == saved, "a loaded replay writes back to the same text", saved);
  return 0;
}
