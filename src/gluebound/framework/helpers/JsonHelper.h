#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"

namespace gluebound {

/// Reads and writes a list as the object {"Items": [...]}, the shape of the level list file.
/// Elements convert through nlohmann's to_json / from_json. An element type that converts to
/// nlohmann::ordered_json keeps the key order its to_json writes; one that converts only to
/// nlohmann::json (the NLOHMANN_DEFINE_TYPE macros) gets its keys sorted.
class JsonHelper {
public:
  JsonHelper() = delete;

  /// The list as JSON text; `prettyPrint` indents by four spaces, one value a line.
  template <typename T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    using Json = JsonFor<T>;
    Json wrapper = Json::object();
    wrapper["Items"] = array;
    return wrapper.dump(prettyPrint ? 4 : -1);
  }

  /// The `Items` of such text; none, with a warning, when the text is not that shape or an
  /// element does not convert.
  template <typename T>
  static std::optional<std::vector<T>> FromJson(std::string_view text) {
    using Json = JsonFor<T>;
    const Json wrapper = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!wrapper.is_object() || !wrapper.contains("Items") || !wrapper["Items"].is_array()) {
      gb::Log::Warning("JsonHelper: expected an object with an \"Items\" array");
      return std::nullopt;
    }
    try {
      return wrapper["Items"].template get<std::vector<T>>();
    } catch (const std::exception& e) {
      gb::Log::Warning(std::string("JsonHelper: an item does not convert: ") + e.what());
      return std::nullopt;
    }
  }

private:
  template <typename T>
  using JsonFor = std::conditional_t<std::is_constructible_v<nlohmann::ordered_json, const T&>,
                                     nlohmann::ordered_json, nlohmann::json>;
};

}  // namespace gluebound
