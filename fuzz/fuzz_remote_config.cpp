// Remote configuration and its level remap. The first byte picks the reader: the configuration
// file (every typed lookup gives the stored value when its type fits and the default otherwise)
// or the "S_LEVEL_LOADER" remap (it applies to every entry or to none).
#include <algorithm>
#include <cmath>
#include <limits>

#include "FuzzSupport.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/framework/levels/LevelsDataWrapper.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/JsonText.h"
#include "platform/publisher/RemoteConfig.h"
#include "platform/scene/BuildList.h"

namespace gluebound {
namespace {

// Parses the same text a second time with the reader's own depth limit, then uses that JSON as the
// reference for the typed getters. A refused configuration ends the check early, as there is
// nothing stored to compare.
void CheckLookups(std::string_view text) {
  gb::RemoteConfig config;
  if (!config.LoadJson(text)) return;
  gb::JsonTextResult<nlohmann::json> parsed = gb::ParseJsonText(text, gb::RemoteConfig::kMaxDepth);
  fuzz::Require(parsed && parsed.value.is_object(), "an accepted configuration is a JSON object");
  for (auto& [key, value] : parsed.value.items()) {
    fuzz::Require(config.Has(key), "every key is stored", key);
    const bool b = config.GetBool(key, false);
    if (value.is_boolean()) fuzz::Require(b == value.get<bool>(), "a bool reads as stored", key);
    // Each getter is called for every value, whatever its type, with a default that shows when it
    // was used: the key of a string must give 0.25 here.
    const double d = config.GetDouble(key, 0.25);
    if (value.is_number()) fuzz::Require(d == value.get<double>(), "a number reads as stored", key);
    else fuzz::Require(d == 0.25, "a non-number reads as the default", key);
    const std::string s = config.GetString(key, "default");
    if (value.is_string()) fuzz::Require(s == value.get<std::string>(), "a string reads as stored", key);
    else fuzz::Require(s == "default", "a non-string reads as the default", key);
    const std::int32_t i = config.GetInt(key, 77);
    // Unsigned values are left out, so the conversion to a signed 64-bit number cannot wrap.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
      const auto n = value.get<std::int64_t>();
      // Compared in 64 bits, before any narrowing. -5 fits and must come back as -5; -3000000000
      // lies below the 32-bit minimum and must give the default, 77.
      const bool fits = n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
      fuzz::Require(i == (fits ? n : 77), "an integer reads as stored when it fits 32 bits", key);
    }
  }
}

// Builds ten scene paths, indexes 0 to 9, of which 2 to 9 are levels. The six loader entries start
// at 2 to 7, so a remap can also move them to 8 and 9, which no entry uses at first.
void CheckRemap(std::string_view text) {
  constexpr int kLevels = 6;
  gb::Engine engine;
  std::vector<std::string> build{"scenes/Boot.json", "scenes/Reserved.json"};
  for (int i = 0; i < kLevels + 2; ++i) build.push_back("scenes/L" + std::to_string(i) + ".json");
  // Build indexes 2.. are the level scenes; the remap clamps into them.
  engine.scenes().SetBuildList(gb::BuildList{build, 2, static_cast<int>(build.size()) - 1});
  HyperLoader* loader = engine.CreateGameObject("Loader")->AddComponent<HyperLoader>();
  for (int i = 0; i < kLevels; ++i) {
    SceneWrapper w;
    w.scene = "L" + std::to_string(i);
    w.ix = 2 + i;
    w.order = i;
    loader->Levels.push_back(w);
  }
  // Copied before the remap runs, as the reference for both outcomes: the whole list when refused,
  // entry by entry when applied.
  const std::vector<SceneWrapper> before = loader->Levels;
  engine.platform().remoteConfig().Set("S_LEVEL_LOADER", std::string(text));
  const bool applied = loader->TryBuildLevelsFromRemoteJson();
  if (!applied) {
    fuzz::Require(loader->Levels == before, "a refused remap changes no entry");
    return;
  }
  LevelsDataWrapper data = LevelsDataWrapper::Parse(text);
  fuzz::Require(data.levels.size() == before.size(), "an applied remap has one value per entry");
  const std::int64_t last = static_cast<std::int64_t>(build.size()) - 1;
  for (std::size_t i = 0; i < before.size(); ++i) {
    // The sum is taken in 64 bits so that a value near the 32-bit limit cannot overflow. A remap
    // value of 3 gives index 5, -4 gives -2 and is raised to 2, and 100 gives 102 and is lowered
    // to 9.
    const std::int64_t wanted = std::clamp<std::int64_t>(std::int64_t{data.levels[i]} + 2, 2, last);
    fuzz::Require(loader->Levels[i].ix == wanted, "an applied remap sets every entry");
    // Putting the old index back into a copy lets one equality test cover all the other compared
    // fields.
    SceneWrapper untouched = loader->Levels[i];
    untouched.ix = before[i].ix;
    fuzz::Require(untouched == before[i], "a remap changes build indexes only");
  }
}

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  // The selector byte has to exist before data[0] is read and the remaining size is worked out.
  if (size == 0) return 0;
  gb::LogCapture log;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) CheckLookups(text);
  else CheckRemap(text);
  return 0;
}
