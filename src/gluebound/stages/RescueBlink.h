#pragma once

#include "platform/tween/Tween.h"

namespace gb {
class GameObject;
}  // namespace gb

namespace gluebound {

/// The blink of a hazard hit by a counted tape: a short punch of `object`'s scale and a white
/// flash on every mesh renderer beneath it that fades to nothing. The blink lasts as long as the
/// returned tween is active: killed, or gone with its object, the blink is over.
gb::Tween BlinkHazard(gb::GameObject& object);

}  // namespace gluebound
