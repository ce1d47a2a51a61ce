#pragma once

#include <vector>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

/// On a sliding platform (`MoveLeftRight`): when a tape holds it and its partner `otherSlider`
/// together, both slide more slowly (each `duration` grows by a second, at every attach batch of such
/// a tape; the slowdown shows from each slider's next tween). Registered as "SlidingTapeAttachListener".
class SlidingTapeAttachListener : public gb::Component, public ITapeAttachListener {
public:
  gb::Ref<gb::Rigidbody> otherSlider;

  void OnTapeConnected(gb::Rigidbody* other, Tape* tape) override;
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;
};

}  // namespace gluebound
