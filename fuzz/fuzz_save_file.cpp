// Save files: whatever a save file holds, loading never crashes, and what it accepts is saved back
// to a text that loads into the same model without a word and saves to the same text again.
#include <memory>

#include "FuzzSupport.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/input/InputHistory.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "gluebound/monetization/AnalyticsModel.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

std::unique_ptr<HyperModel> ModelNumbered(std::uint8_t n) {
  switch (n % 3) {
    case 0: return std::make_unique<GameModel>();
    case 1: return std::make_unique<AnalyticsModel>();
    default: return std::make_unique<InputHistory>();
  }
}

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  if (size == 0) return 0;
  const std::uint8_t which = data[0];
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  gb::LogCapture log;

  std::unique_ptr<HyperModel> model = ModelNumbered(which);
  std::string problem;
  if (!SaveMeEx::LoadText(*model, text, "fuzz.save", problem)) {
    fuzz::Require(!problem.empty(), "a refused save says why");
    return 0;
  }
  const bool deep = model->IsSavedDeep();
  const std::string saved = SaveMeEx::SaveText(*model, deep);

  std::unique_ptr<HyperModel> again = ModelNumbered(which);
  log.Clear();
  fuzz::Require(SaveMeEx::LoadText(*again, saved, "fuzz.save", problem), "the writer's own text loads", saved);
  fuzz::Require(log.Lines().empty(), "the writer's own text loads without warnings",
                saved + "\n" + (log.Lines().empty() ? "" : log.Lines().front().text));
  fuzz::Require(SaveMeEx::SaveText(*again, deep) == saved, "a loaded save writes back to the same text", saved);
  return 0;
}
