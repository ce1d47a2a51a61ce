#pragma once

#include <optional>

#include "platform/core/FieldCodec.h"

namespace gb {

/// A field that may hold no value: JSON null when empty. Save files leave such a member out
/// while it is empty (an item id not chosen yet), and a null or missing key leaves it empty.
template <typename T>
struct FieldCodec<std::optional<T>> {
  static constexpr FieldType kType = FieldCodec<T>::kType;
  static void Read(const nlohmann::json& v, std::optional<T>& out, FieldReadContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    T value{};
    FieldCodec<T>::Read(v, value, ctx);
    out = std::move(value);
  }
  static nlohmann::json Write(const std::optional<T>& value, FieldWriteContext& ctx) {
    return value ? FieldCodec<T>::Write(*value, ctx) : nlohmann::json();
  }
};

}  // namespace gb
