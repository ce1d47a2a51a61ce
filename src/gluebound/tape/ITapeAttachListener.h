#pragma once

#include <vector>

namespace gb {
class Rigidbody;
}

namespace gluebound {

class Tape;

/// What a tape tells the components on the bodies it touches (found on the body's object and its
/// ancestors). Calls are synchronous; an implementer may call back into the tape, even tear it off.
class ITapeAttachListener {
public:
  virtual ~ITapeAttachListener() = default;
  /// The tape joined one of this object's bodies to `other` with a spring joint.
  virtual void OnTapeConnected(gb::Rigidbody* other, Tape* tape) = 0;
  /// A tape touching one of this object's bodies touched new bodies: `all` in order of first
  /// touch, `justAttached` those of the latest batch.
  virtual void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                              Tape* tape) = 0;
};

}  // namespace gluebound
