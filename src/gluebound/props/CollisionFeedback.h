#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// A thump when something hits the object or a tape links it to a body: a random effect at the
/// touch point and a short shake of the object's scale, at most every `Delay` seconds and at most
/// `Limit` times. Registered as "CollisionFeedback".
class CollisionFeedback : public gb::Component, public ITapeAttachListener {
public:
  std::vector<std::string> effects;  ///< templates; one at random per feedback; none: shake only
  gb::LayerMask Mask = gb::kAllLayers;  ///< layers whose contacts give feedback (tapes: any)
  float Delay = 1;  ///< seconds between two feedbacks at least
  float ShakePower = 0.1f;
  float ShakeDuration = 0.14f;
  float Scale = 1;  ///< of the effect, times its template's
  int Limit = -1;   ///< feedbacks at most; negative: no limit

  int feedbacks() const { return _limitCount + 1; }

  void OnTapeConnected(gb::Rigidbody* other, Tape* tape) override;
  void OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>&, Tape*) override {}

  void Start() override;
  void OnCollisionEnter(const gb::Collision& collision) override;

private:
  void Feedback(gb::GameObject* other, bool layerTest);

  int _limitCount = -1;
  glm::vec3 _startScale{1.0f};
  double _nextIn = 0;
};

}  // namespace gluebound
