#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/JsonInteger.h"

namespace gluebound {

/// The shape of the remote level remap ("S_LEVEL_LOADER"): {"levels": [0, 1, 2, 5, 3, 4]}, one
/// value per level-list entry in list order.
struct LevelsDataWrapper {
  std::vector<std::int32_t> levels;

  /// Parses the whole text. Throws std::runtime_error saying what is wrong: not JSON, not an
  /// object with a "levels" array, or an element that is not a 32-bit integer (3.5 and "3" are
  /// refused; 3.0 is 3, as everywhere an integer is read from JSON).
  static LevelsDataWrapper Parse(std::string_view text) {
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(e.what());
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
      throw std::runtime_error("expected an object with a \"levels\" array, got " + doc.dump());
    LevelsDataWrapper out;
    const nlohmann::json& array = doc["levels"];
    out.levels.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
      std::optional<std::int32_t> value = gb::Int32FromJson(array[i]);
      if (!value)
        throw std::runtime_error("levels[" + std::to_string(i) + "] = " + array[i].dump() +
                                 " is not a 32-bit integer");
      out.levels.push_back(*value);
    }
    return out;
  }
};

}  // namespace gluebound
