// Scene, template and data-asset files, as `--check` reads them (the first byte picks the kind):
// never a crash, at most one message per file and it names the file; a scene document that is
// accepted has unique ids and parents that exist and end at a root. A scene the checker passes
// also loads and plays a few frames on a headless engine, so that the components' hooks run on
// whatever fields it sets.
#include <set>

#include "FuzzSupport.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/JsonFile.h"
#include "platform/files/JsonText.h"
#include "platform/scene/AssetFileCheck.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"

namespace gluebound {
namespace {

void CheckDocument(const nlohmann::json& json) {
  try {
    gb::SceneDocument document = gb::SceneDocument::Parse(json, "scenes/F.json");
    std::set<std::string> ids;
    for (const gb::ObjectEntry& o : document.objects())
      fuzz::Require(ids.insert(o.id).second, "ids of an accepted scene are unique", o.id);
    for (const gb::ObjectEntry& o : document.objects()) {
      const gb::ObjectEntry* up = &o;
      for (std::size_t steps = 0; !up->parent.empty(); ++steps) {
        up = document.Find(up->parent);
        fuzz::Require(up != nullptr, "parents of an accepted scene exist", o.id);
        fuzz::Require(steps <= document.objects().size(), "parents of an accepted scene end at a root", o.id);
      }
    }
  } catch (const gb::SceneFileError& e) {
    fuzz::Require(std::string_view(e.what()).starts_with("scenes/F.json"), "a scene defect names its file", e.what());
  }
}

void PlayFrames(const std::filesystem::path& file, const std::filesystem::path& root) {
  gb::Platform platform;  // quiet back ends: no sound, no window, no data folder
  gb::Engine engine(platform);
  engine.scenes().SetAssetRoot(root.string());
  gb::Scene* scene = engine.scenes().CreateScene("fuzz");
  std::string error;
  fuzz::Require(gb::BuildSceneFromFile(engine, *scene, file.string(), error), "a scene the checker passes loads",
                error);
  for (int frame = 0; frame < 5; ++frame) engine.Frame(1.0 / 60);
}

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  if (size == 0) return 0;
  static const char* const kFolders[] = {"scenes", "templates", "data"};
  const std::string folder = kFolders[data[0] % 3];
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  gb::LogCapture log;
  // Text that is no JSON fails in the reader before any file matters; only JSON goes on to the
  // file checks, which cost a file and an engine each.
  gb::JsonTextResult<nlohmann::json> json = gb::ParseJsonText(text, gb::kMaxSceneFileDepth);
  if (!json) {
    fuzz::Require(!json.error.empty(), "refused JSON says why");
    return 0;
  }
  if (folder == "scenes") CheckDocument(json.value);

  const std::filesystem::path root = fuzz::ScratchFolder() / "assets";
  const std::filesystem::path file = root / folder / "F.json";
  fuzz::WriteFile(file, text);
  const std::vector<std::string> messages = gb::CheckAssetFiles({file.string()}, root.string());
  fuzz::Require(messages.size() <= 1, "one message per file at most");
  for (const std::string& m : messages)
    fuzz::Require(m.find("F.json") != std::string::npos, "the message names the file", m);
  if (messages.empty() && folder == "scenes" && json.value.is_object() && json.value.contains("objects"))
    PlayFrames(file, root);
  return 0;
}
