#pragma once

#include <nlohmann/json.hpp>

#include "platform/reflect/FieldCodec.h"

namespace gb {

/// A field whose file key may be left out, and whose reader wants to know whether it was written.
/// Unlike std::optional, null is not "left out": it is read as a T and refused like any other value
/// of the wrong kind. Record readers use it for keys that are required, or that mean something
/// only when written (a transition's exit time).
template <typename T>
struct Given {
  bool given = false;
  T value{};
  explicit operator bool() const { return given; }
  const T& operator*() const { return value; }
  const T* operator->() const { return &value; }
};

template <typename T>
struct FieldCodec<Given<T>> {
  static constexpr FieldType kType = FieldCodec<T>::kType;
  static void Read(const nlohmann::json& v, Given<T>& out, FieldReadContext& ctx) {
    FieldCodec<T>::Read(v, out.value, ctx);
    out.given = true;
  }
  static nlohmann::json Write(const Given<T>& value, FieldWriteContext& ctx) {
    return value.given ? FieldCodec<T>::Write(value.value, ctx) : nlohmann::json();
  }
};

}  // namespace gb
