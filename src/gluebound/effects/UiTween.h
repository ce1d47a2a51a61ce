#pragma once

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gluebound {

/// One object flying into an interface element (`WorldToUi`): how long it has flown and what to
/// call when it arrives. Equal when they fly the same object with the same clock.
struct UiTween {
  gb::Ref<gb::GameObject> target;
  std::function<void(gb::GameObject*)> callback;
  float t = 0;         ///< seconds flown
  float duration = 0;  ///< seconds to the goal

  friend bool operator==(const UiTween& a, const UiTween& b) {
    return a.target == b.target && a.t == b.t && a.duration == b.duration;
  }
};

}  // namespace gluebound
