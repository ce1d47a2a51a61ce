#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflect/FieldCodec.h"

namespace gb {

struct OperationInfo;

/// One call that a scene file wires to an event: a component of the same file and one of the
/// operations its type registers (`RegisterType<T>::Operation`). In files:
///
///   {"target": {"ref": "lamp", "component": "AlarmLight"}, "operation": "On"}
///
/// Without "component" the object's first component is the target. Reading refuses a target that
/// is not a component of the file and an operation its type does not have, so a misspelt wiring
/// fails the load (and `--check`) instead of doing nothing in play; a null target is a slot left
/// unwired.
struct WiredCall {
  Ref<Component> target;
  std::string operation;
  const OperationInfo* resolved = nullptr;  ///< found when read

  /// Calls the operation; false when the target is gone or disabled, or nothing was wired.
  bool Invoke() const;
};

/// The calls one event runs, in order.
using WiredEvent = std::vector<WiredCall>;

/// Runs every call of `event`; returns how many ran. A call may destroy any target, its own
/// included: later calls still test their targets first.
int InvokeAll(const WiredEvent& event);

template <>
struct FieldCodec<WiredCall> {
  static constexpr FieldType kType = FieldType::Struct;
  static void Read(const nlohmann::json& v, WiredCall& out, FieldReadContext& ctx);
  static nlohmann::json Write(const WiredCall& value, FieldWriteContext& ctx);
};

}  // namespace gb
