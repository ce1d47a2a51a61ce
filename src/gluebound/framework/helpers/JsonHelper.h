#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/reflect/FieldCodec.h"

namespace gluebound {

/// Reads and writes a list as the object {"Items": [...]}, the shape of the level list file.
/// A record type registered with gb::RegisterType is written with its registered fields in
/// declaration order and read through them (a key it lacks keeps the default, a key it does not
/// have or a value of the wrong type refuses the text). Other elements convert through
/// nlohmann's to_json / from_json: one that converts to nlohmann::ordered_json keeps the key order
/// its to_json writes, one that converts only to nlohmann::json gets its keys sorted.
class JsonHelper {
public:
  JsonHelper() = delete;

  /// The list as JSON text; `prettyPrint` indents by four spaces, one value a line.
  template <typename T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    using Json = JsonFor<T>;
    Json wrapper = Json::object();
    if constexpr (kRegistered<T>) {
      wrapper["Items"] = Json::array();
      for (const T& item : array) wrapper["Items"].push_back(RecordToJson(typeid(T), &item));
    } else {
      wrapper["Items"] = array;
    }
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
      if constexpr (kRegistered<T>) {
        std::vector<T> items(wrapper["Items"].size());
        gb::FieldReadContext context;
        for (std::size_t i = 0; i < items.size(); ++i)
          gb::ReadStruct(typeid(T), &items[i], wrapper["Items"][i], context);
        return items;
      } else {
        return wrapper["Items"].template get<std::vector<T>>();
      }
    } catch (const std::exception& e) {
      gb::Log::Warning(std::string("JsonHelper: an item does not convert: ") + e.what());
      return std::nullopt;
    }
  }

private:
  // A record without conversions of its own goes through its registered fields.
  template <typename T>
  static constexpr bool kRegistered =
      std::is_class_v<T> && !std::is_constructible_v<nlohmann::json, const T&>;

  template <typename T>
  using JsonFor =
      std::conditional_t<kRegistered<T> || std::is_constructible_v<nlohmann::ordered_json, const T&>,
                         nlohmann::ordered_json, nlohmann::json>;

  /// The record's registered fields, in declaration order.
  static nlohmann::ordered_json RecordToJson(std::type_index type, const void* record);
};

}  // namespace gluebound
