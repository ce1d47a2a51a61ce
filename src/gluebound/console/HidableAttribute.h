#pragma once

#include <typeindex>

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

/// The hide mark of HUD views, kept in the type registry: a view type registered with
/// `.Hidable()` is shown only while "Hide UI" has not been pressed.
struct HidableAttribute {
  /// The registered type `type`, or one of its bases, carries the mark.
  static bool IsOn(std::type_index type) {
    for (const gb::TypeInfo* t = gb::TypeRegistry::Instance().FindByTypeId(type); t;
         t = t->base ? gb::TypeRegistry::Instance().FindByTypeId(*t->base) : nullptr)
      if (t->hidable) return true;
    return false;
  }
};

}  // namespace gluebound
