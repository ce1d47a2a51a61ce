// The asset checker's walk over references: a data asset or scene names a file (a sound, a
// texture, an animator graph) by a path the input gives, and the file holds the rest of the
// input. The first byte picks who names it; the path runs to the first newline (empty: the file
// the input fills). Never a crash; at most one message, naming the file checked; and a path out
// of the asset root is always refused.
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetFileCheck.h"

namespace gluebound {
namespace {

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct Namer {
  const char* file;     // the file checked, under the asset root
  const char* pattern;  // its text, with @ where the quoted path goes
};

const Namer kNamers[] = {
    {"sounds/A.json", R"({"type": "AudioClip", "fields": {"file": @}})"},
    {"materials/A.json", R"({"type": "Material", "fields": {"mainTexture": @}})"},
    {"scenes/A.json", R"({"objects": [{"id": "a", "components": [{"type": "Animator", "fields": {"controller": @}}]}]})"},
    {"scenes/B.json",
     R"({"objects": [{"id": "a", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/C.json"}}}]}]})"},
};

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  if (size == 0) return 0;
  const Namer& namer = kNamers[data[0] % 4];
  const std::string_view rest = fuzz::Text(data + 1, size - 1);
  const std::size_t newline = rest.find('\n');
  std::string path(newline == std::string_view::npos ? std::string_view() : rest.substr(0, newline));
  const std::string_view content = newline == std::string_view::npos ? rest : rest.substr(newline + 1);
  if (path.empty()) path = "refs/target";
  if (path.size() > 4096) return 0;  // longer than any file system takes; says nothing new

  const std::filesystem::path root = fuzz::ScratchFolder() / "assets";
  fuzz::WriteFile(root / "refs" / "target", content);
  std::string text = namer.pattern;
  if (const std::size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, Quoted(path));
  fuzz::WriteFile(root / namer.file, text);
  // The scene of the fourth namer reaches the sound through an asset in between.
  std::string clip = R"({"type": "AudioClip", "fields": {"file": @}})";
  clip.replace(clip.find('@'), 1, Quoted(path));
  fuzz::WriteFile(root / "sounds" / "C.json", clip);

  gb::LogCapture log;
  const std::vector<std::string> messages = gb::CheckAssetFiles({(root / namer.file).string()}, root.string());
  fuzz::Require(messages.size() <= 1, "one message per file at most");
  for (const std::string& m : messages)
    fuzz::Require(m.find(namer.file) != std::string::npos, "the message names the file checked", m);
  if (!gb::AssetReferenceProblem(path).empty())
    fuzz::Require(messages.size() == 1, "a path out of the asset root is refused", path);
  return 0;
}
