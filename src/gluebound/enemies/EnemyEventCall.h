#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// One editor-wired call: the handler named `function` (as animation events name theirs) on the
/// components of `target`. Registered as "EnemyEventCall".
struct EnemyEventCall {
  gb::Ref<gb::GameObject> target;
  std::string function;
};

}  // namespace gluebound
