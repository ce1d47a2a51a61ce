// Replay files: a recording either loads whole or not at all, and one that loads saves back to a
// text that loads into the same history and saves to the same text again.
#include "FuzzSupport.h"
#include "gluebound/framework/input/InputHistory.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  gb::LogCapture log;
  InputHistory recording;
  std::string error;
  if (!recording.ReadText(fuzz::Text(data, size), "fuzz.json", error)) {
    fuzz::Require(!error.empty(), "a refused replay says why");
    fuzz::Require(recording.history.empty(), "a refused replay leaves no half history");
    return 0;
  }
  const std::string saved = SaveMeEx::SaveText(recording, /*deep=*/true);
  InputHistory again;
  fuzz::Require(again.ReadText(saved, "fuzz.json", error), "the writer's own text loads", error);
  fuzz::Require(again.history.size() == recording.history.size(), "every snapshot comes back", saved);
  fuzz::Require(SaveMeEx::SaveText(again, true) == saved, "a loaded replay writes back to the same text", saved);
  return 0;
}
