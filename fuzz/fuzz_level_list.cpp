// The level list file: what the reader accepts writes back to a text that reads to the same list
// and writes to the same text again.
#include "FuzzSupport.h"
#include "gluebound/framework/levels/LevelListFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  gb::LogCapture log;
  std::string error;
  std::optional<std::vector<SceneWrapper>> levels = LevelListFile::Parse(fuzz::Text(data, size), error);
  if (!levels) {
    fuzz::Require(!error.empty(), "a refused level list says why");
    return 0;
  }
  const std::string written = LevelListFile::Write(*levels);
  std::optional<std::vector<SceneWrapper>> again = LevelListFile::Parse(written, error);
  fuzz::Require(again.has_value(), "the writer's own text reads", written + "\n" + error);
  fuzz::Require(*again == *levels, "the list reads back as it was written", written);
  fuzz::Require(LevelListFile::Write(*again) == written, "a read list writes back to the same text", written);
  return 0;
}
