#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gb {

class GameObject;

/// Position, rotation and scale of a scene object, relative to its parent. Every object has one.
///
/// World values (position, rotation, scale, the local-to-world matrix) are cached: each is
/// computed on its first read after a change and then costs a test and a load (a root's are its
/// local values, copied). A change of a local value
/// (or of the parent) marks the object and everything below it stale, stopping at objects that
/// hold nothing cached. A cached value is computed exactly as an uncached one would be (the
/// same operations in the same order), so caching changes no bit of any result.
///
/// `poseVersion()` lets a reader keep what it worked out from the world pose (bounds, a body's
/// pose) until the pose changes: once the reader has read a world value, any later change of the
/// object's world values, its own or an ancestor's, changes the number.
class Transform {
public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return _owner; }

  glm::vec3 localPosition() const { return _localPosition; }
  glm::quat localRotation() const { return _localRotation; }
  glm::vec3 localScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkWorldStale();
  }
  void SetLocalRotation(const glm::quat& r) {
    _localRotation = r;
    MarkWorldStale();
  }
  void SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkWorldStale();
  }
  /// Euler angles in degrees (Z, then X, then Y), each in [0, 360).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  /// A reference to the cached value: returned by value, the compiler copied the 12 bytes through
  /// the stack up to three times per read. Copy it before moving the object (or its parents).
  const glm::vec3& position() const {
    if (!(_cached & kPosition)) [[unlikely]]
      CachePosition();
    return _worldPosition;
  }
  glm::quat rotation() const {
    if (!(_cached & kRotation)) CacheRotation();
    return _worldRotation;
  }
  /// World scale, ignoring any shear that rotated parents with uneven scale would cause.
  glm::vec3 lossyScale() const {
    if (!(_cached & kScale)) CacheScale();
    return _worldScale;
  }
  glm::vec3 eulerAngles() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  /// Turns the object so that +z points at `target` (world position).
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  const glm::mat4& localToWorldMatrix() const {
    if (!(_cached & kMatrix)) CacheMatrix();
    return _localToWorld;
  }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  /// Directions are rotated only; vectors are rotated and scaled.
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  glm::vec3 TransformVector(const glm::vec3& local) const;
  glm::vec3 InverseTransformVector(const glm::vec3& world) const;
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const glm::vec3& eulerDegrees);

  /// Changes whenever the world values may have changed since a world value was last read (see
  /// the class comment): equal numbers around a read mean the same world pose.
  std::uint32_t poseVersion() const { return _poseVersion; }

  Transform* parent() const { return _parent; }
  /// Reparents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  /// A null parent makes the object a root of its scene. Refuses (and logs) a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return _children; }
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;
  /// The first direct child with this name, or nullptr.
  Transform* Find(const std::string& name) const;
  int GetSiblingIndex() const;
  /// Moves this transform to `index` among its parent's children (clamped to the ones there);
  /// later siblings are drawn over earlier ones. Nothing happens for a root.
  void SetSiblingIndex(int index);

private:
  friend class GameObject;
  friend class Engine;
  void DetachChild(Transform* child);

  enum : unsigned char { kPosition = 1, kRotation = 2, kScale = 4, kMatrix = 8 };
  void MarkWorldStale() {
    ++_poseVersion;
    if (_cached || _cachedBelow) MarkStaleBelow();
  }
  void MarkStaleBelow();
  // Each computes one world value and notes it cached (here and, for marking, on the ancestors).
  void CachePosition() const;
  void CacheRotation() const;
  void CacheScale() const;
  void CacheMatrix() const;
  void NoteCached(unsigned char value) const;

  // What a world read touches comes first, in the object's first cache line: the parent, the
  // cache bits and the world position.
  GameObject& _owner;
  Transform* _parent = nullptr;
  // The cache. `_cached` says which world values are current; `_cachedBelow` that something
  // below may hold a current value, so that a change has to be passed down (false: nothing
  // below to mark). A value is cached only once the ancestors' values it stands on are.
  mutable unsigned char _cached = 0;
  mutable bool _cachedBelow = false;
  mutable glm::vec3 _worldPosition{0.0f};
  std::uint32_t _poseVersion = 0;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1, 0, 0, 0};
  glm::vec3 _localScale{1.0f};
  std::vector<Transform*> _children;
  mutable glm::quat _worldRotation{1, 0, 0, 0};
  mutable glm::vec3 _worldScale{1.0f};
  mutable glm::mat4 _localToWorld{1.0f};
};

}  // namespace gb
