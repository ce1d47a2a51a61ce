// The build list: loading never crashes, an accepted list holds exactly the file's scene paths,
// and `--check` gives at most one message for it, naming the file.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/JsonFile.h"
#include "platform/files/JsonText.h"
#include "platform/scene/AssetFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  const std::string_view text = fuzz::Text(data, size);
  gb::LogCapture log;
  // Text that is no JSON fails in the reader before any file matters; only JSON goes on to the
  // file checks, which cost a file and an engine each.
  gb::JsonTextResult<nlohmann::json> json = gb::ParseJsonText(text, gb::kMaxSceneFileDepth);
  if (!json) {
    fuzz::Require(!json.error.empty(), "refused JSON says why");
    return 0;
  }
  const std::filesystem::path root = fuzz::ScratchFolder() / "assets";
  static const bool bootWritten = [&] {
    fuzz::WriteFile(root / "scenes" / "Boot.json", R"({"objects": [{"id": "boot"}]})");
    return true;
  }();
  (void)bootWritten;
  const std::filesystem::path file = root / "build.json";
  fuzz::WriteFile(file, text);

  gb::Engine engine;
  engine.scenes().SetAssetRoot(root.string());
  if (engine.scenes().LoadBuildList()) {
    fuzz::Require(json.value.is_object() && json.value.contains("scenes"), "an accepted list has scenes");
    const nlohmann::json& scenes = json.value["scenes"];
    fuzz::Require(static_cast<int>(scenes.size()) == engine.scenes().sceneCountInBuildSettings(),
                  "every scene of the file is in the build");
  } else {
    fuzz::Require(engine.scenes().sceneCountInBuildSettings() == 0, "a refused list leaves no build");
  }

  const std::vector<std::string> messages = gb::CheckAssetFiles({file.string()}, root.string());
  fuzz::Require(messages.size() <= 1, "one message per file at most");
  for (const std::string& m : messages)
    fuzz::Require(m.find("build.json") != std::string::npos, "the message names the file", m);
  return 0;
}
