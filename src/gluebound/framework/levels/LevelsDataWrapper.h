#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/JsonText.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/JsonInteger.h"

namespace gluebound {

/// The shape of the remote level remap ("S_LEVEL_LOADER"): {"levels": [0, 1, 2, 5, 3, 4]}, one
/// value per level-list entry in list order.
struct LevelsDataWrapper {
  std::vector<std::int32_t> levels;

  /// A remap names one scene per level: a few kilobytes at most.
  static constexpr std::size_t kMaxTextBytes = 1u << 20;

  /// Parses the whole text. Throws std::runtime_error saying what is wrong: too large, not JSON
  /// (nested deeper than the shape needs counts as that), not an object with a "levels" array, or
  /// an element that is not a 32-bit integer (3.5 and "3" are refused; 3.0 is 3, as everywhere an
  /// integer is read from JSON). Values in messages are shown by their start only.
  static LevelsDataWrapper Parse(std::string_view text) {
    if (text.size() > kMaxTextBytes)
      throw std::runtime_error("the text is larger than " + std::to_string(kMaxTextBytes >> 20) + " MiB");
    gb::JsonTextResult<nlohmann::json> parsed = gb::ParseJsonText(text, 4);
    if (!parsed) throw std::runtime_error(parsed.error);
    const nlohmann::json& doc = parsed.value;
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
      throw std::runtime_error("expected an object with a \"levels\" array, got " + gb::detail::JsonKind(doc));
    LevelsDataWrapper out;
    const nlohmann::json& array = doc["levels"];
    out.levels.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
      std::optional<std::int32_t> value = gb::Int32FromJson(array[i]);
      if (!value)
        throw std::runtime_error("levels[" + std::to_string(i) + "] = " + gb::detail::JsonKind(array[i]) +
                                 " is not a 32-bit integer");
      out.levels.push_back(*value);
    }
    return out;
  }
};

}  // namespace gluebound
