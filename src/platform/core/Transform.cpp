/*
 * Derives world poses from local ones along the parent chain, and turns world-space writes back
 * into local values. The local values are the source: world reads fill a cache on demand, while
 * world setters convert into the parent's space and end in the local setters, which mark that
 * cache stale. The `_cachedBelow` flags carry a change down to descendants, so code that alters a
 * local value or a parent link has to call MarkWorldStale.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"

namespace gb {

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

// Each child raises its own pose version even when it holds nothing cached; the descent goes on
// only through children with cached values or a set `_cachedBelow`.
void Transform::MarkStaleBelow() {
  _cached = 0;
  if (!_cachedBelow) return;
  _cachedBelow = false;
  for (Transform* child : _children) child->MarkWorldStale();
}

void Transform::NoteCached(unsigned char value) const {
  _cached |= value;
  // The climb can stop at the first flagged ancestor because a flagged object's ancestors are
  // flagged too. Clearing a flag without clearing those below it would break this and leave stale
  // values unnoticed.
  for (const Transform* t = _parent; t && !t->_cachedBelow; t = t->_parent) t->_cachedBelow = true;
}

// The world values as the parent chain gives them: the parent's own (cached) value combined with
// the local one, except the position, which goes through the parent's TransformPoint as it always
// has (a product with the parent's world values would round differently). NoteCached marks the
// way up, so that a change anywhere above reaches this object.
void Transform::CachePosition() const {
  _worldPosition = _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
  NoteCached(kPosition);
}

void Transform::CacheRotation() const {
  _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
  NoteCached(kRotation);
}

void Transform::CacheScale() const {
  _worldScale = _parent ? _parent->lossyScale() * _localScale : _localScale;
  NoteCached(kScale);
}

void Transform::CacheMatrix() const {
  // Scale applies first, then rotation, then translation, the same order as TransformPoint.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
  NoteCached(kMatrix);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  // World is parent times local, so the parent's inverse goes on the left. Normalizing keeps
  // rounding from building up.
  SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->rotation()) * world) : world);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& r) {
  SetPosition(world);
  SetRotation(r);
}

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  SetRotation(LookRotation(target - position(), worldUp));
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // With local position (10,0,0), scale 2 and no rotation, the point (1,0,0) becomes (12,0,0) in
  // the parent's space.
  glm::vec3 inParent = _localPosition + _localRotation * (_localScale * local);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  // Undoes TransformPoint from the root downwards, so the parent's part comes off first: 12 - 10 =
  // 2, then 2 / 2 = 1. Needs non-zero scale on every axis along the chain.
  glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  glm::vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
  return unrotated / _localScale;
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
  // Subtracting the transformed origin cancels the translation: 12 - 10 leaves 2.
  return TransformPoint(local) - TransformPoint(glm::vec3(0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
  return InverseTransformPoint(world) - InverseTransformPoint(glm::vec3(0.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns the object about its own axes, not its parent's.
  SetLocalRotation(glm::normalize(_localRotation * EulerToQuat(eulerDegrees)));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // A cycle would make every walk up the parents endless.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("Transform.SetParent: '" + newParent->gameObject().name() + "' is below '" + _owner.name() +
               "'; refusing to make a cycle");
    return;
  }
  // Only a kept world pose needs the old one (loaders parent by the thousand with local poses).
  glm::vec3 worldPos{0.0f};
  glm::quat worldRot{1, 0, 0, 0};
  glm::vec3 worldScale{1.0f};
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }

  bool wasRoot = _parent == nullptr;
  if (_parent) _parent->DetachChild(this);
  _parent = newParent;
  if (_parent) _parent->_children.push_back(this);
  MarkWorldStale();
  // Runs with the links already changed but the kept world pose not yet restored.
  _owner.OnParentChanged(wasRoot);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 gives local scale 3, per axis.
    SetLocalScale(worldScale / parentScale);
  }
}

void Transform::DetachChild(Transform* child) {
  _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at the object itself, so it counts as its own child.
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(const std::string& name) const {
  for (Transform* child : _children)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  // A root searches an empty list and so reports index 0.
  const auto& siblings = _parent ? _parent->_children : std::vector<Transform*>{};
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  std::vector<Transform*>& siblings = _parent->_children;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Counted after the removal, so with four children an index of 9 clamps to 3, the end.
  const int last = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + std::clamp(index, 0, last), this);
}

}  // namespace gb
