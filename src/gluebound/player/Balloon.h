#pragma once

#include <vector>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace gb {
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace gb

namespace gluebound {

class Tape;

/// The floating body of a balloon: a steady upward force, much stronger once a tape has joined it
/// to something with a spring. A launched balloon that rises `MaxHeightAboveGun` above the gun that
/// made it, or stays out of sight for `MaxUnseenTime`, is destroyed; destroyed for any reason, it
/// takes the tapes stuck to it along. Disabled (and kinematic) while it grows on the gun.
/// Registered as "Balloon".
class Balloon : public gb::Component, public ITapeAttachListener {
public:
  gb::Color Color{1, 1, 1, 1};
  /// Upward force while free.
  float UpForce = 1;
  /// Upward force once a tape made a spring from or to it.
  float ConnectedUpForce = 1000;
  gb::Ref<gb::GameObject> View;
  gb::Ref<gb::MeshRenderer> Mesh;
  /// Height above the gun at which a launched balloon is gone for good.
  float MaxHeightAboveGun = 30;
  /// Seconds out of every camera's sight after which a launched balloon goes.
  float MaxUnseenTime = 5;

  bool tapeConnected() const { return _tapeConnected; }
  const std::vector<gb::Ref<Tape>>& snappedTapes() const { return _snappedTapes; }

  void SetUpForce(float upForce, float upConnectedForce);
  /// Enabled: floating and dynamic; disabled: still and kinematic.
  void SetEnabled(bool enabled);
  /// The gun it was launched from; its height is the ceiling's floor from now on.
  void SetGun(gb::GameObject& gun);

  void OnTapeConnected(gb::Rigidbody* other, Tape* tape) override;
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

private:
  gb::Rigidbody* Body();

  gb::Ref<gb::Rigidbody> _body;
  gb::Rigidbody* _bodyIdentity = nullptr;  // compared, never followed
  std::vector<gb::Ref<Tape>> _snappedTapes;
  bool _tapeConnected = false;
  gb::Ref<gb::GameObject> _gun;
  float _gunHeight = 0;
  bool _launched = false;
  float _unseenTime = 0;
};

}  // namespace gluebound
