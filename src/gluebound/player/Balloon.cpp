/*
 * Pushes a balloon's rigidbody upward at each physics step and decides when the balloon has to go.
 * SetGun arms the lifetime checks in Update; before that call they are skipped. Tape callbacks
 * switch the lift to its stronger value and collect the tapes, which OnDestroy then tells about
 * the lost body.
 */
#include "gluebound/player/Balloon.h"

#include <algorithm>

#include "gluebound/tape/Tape.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Balloon>("Balloon")
                            .Field("Color", &Balloon::Color)
                            .Field("UpForce", &Balloon::UpForce, -1e9, 1e9)
                            .Field("ConnectedUpForce", &Balloon::ConnectedUpForce, -1e9, 1e9)
                            .Field("View", &Balloon::View)
                            .Field("Mesh", &Balloon::Mesh)
                            .Field("MaxHeightAboveGun", &Balloon::MaxHeightAboveGun, 0.0, 1e6)
                            .Field("MaxUnseenTime", &Balloon::MaxUnseenTime, 0.0, 3600.0);
}  // namespace

void Balloon::Awake() {
  if (gb::MeshRenderer* mesh = Mesh.Get()) mesh->material()->SetColor(Color);
  Body();
}

// Looked up on first use as well as in Awake, because Inflatable's Awake calls SetEnabled and may
// run before this component's own Awake.
gb::Rigidbody* Balloon::Body() {
  if (!_body) {
    _body = gameObject().GetComponent<gb::Rigidbody>();
    if (_body) _bodyIdentity = _body.Get();
  }
  return _body.Get();
}

void Balloon::SetUpForce(float upForce, float upConnectedForce) {
  UpForce = upForce;
  ConnectedUpForce = upConnectedForce;
}

void Balloon::SetEnabled(bool enabled) {
  gb::Component::SetEnabled(enabled);
  if (gb::Rigidbody* body = Body()) body->SetKinematic(!enabled);
}

void Balloon::SetGun(gb::GameObject& gun) {
  _gun = &gun;
  _gunHeight = gun.transform().position().y;
  _launched = true;
}

void Balloon::FixedUpdate() {
  if (gb::Rigidbody* body = Body()) body->AddForce({0, _tapeConnected ? ConnectedUpForce : UpForce, 0});
}

void Balloon::Update() {
  // If the gun is destroyed, the last height read from it stays in use. With a limit of 30 and a
  // gun at height 1, the balloon goes once it is above 31.
  if (!_launched) return;
  // Without an end a balloon would rise for ever: above the ceiling or long unseen, it is gone.
  if (const gb::GameObject* gun = _gun.Get()) _gunHeight = gun->transform().position().y;
  const gb::MeshRenderer* mesh = Mesh.Get();
  // One visible frame sets the count back to 0, so only unbroken time out of sight adds up;
  // without a mesh it stays 0.
  _unseenTime = mesh && !mesh->isVisible() ? _unseenTime + engine().time().deltaTime : 0;
  if (transform().position().y - _gunHeight > MaxHeightAboveGun || _unseenTime > MaxUnseenTime)
    engine().Destroy(&gameObject());
}

void Balloon::OnTapeConnected(gb::Rigidbody*, Tape*) { _tapeConnected = true; }

void Balloon::OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>&, Tape* tape) {
  const gb::Ref<Tape> ref = tape;
  // A tape may report several attachments, but it is stored once and so notified once.
  if (tape && std::find(_snappedTapes.begin(), _snappedTapes.end(), ref) == _snappedTapes.end())
    _snappedTapes.push_back(ref);
}

void Balloon::OnDestroy() {
  // The body goes in the same pass, so its handle already tests false; the tapes know it by address.
  gb::Rigidbody* body = _bodyIdentity;
  if (!body) return;
  for (const gb::Ref<Tape>& ref : _snappedTapes)
    if (Tape* tape = ref.Get()) tape->OnAttachedDestroyed(body);
}

}  // namespace gluebound
