#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gb {

class GameObject;

/// Position, rotation and scale of a scene object, relative to its parent. Every object has one.
/// World values are computed from the parent chain on request; nothing is cached.
class Transform {
public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return _owner; }

  glm::vec3 localPosition() const { return _localPosition; }
  glm::quat localRotation() const { return _localRotation; }
  glm::vec3 localScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
  void SetLocalRotation(const glm::quat& r) { _localRotation = r; }
  void SetLocalScale(const glm::vec3& s) { _localScale = s; }
  /// Euler angles in degrees (Z, then X, then Y), each in [0, 360).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  /// World scale, ignoring any shear that rotated parents with uneven scale would cause.
  glm::vec3 lossyScale() const;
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

  glm::mat4 localToWorldMatrix() const;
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

private:
  friend class GameObject;
  friend class Engine;
  void DetachChild(Transform* child);

  GameObject& _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1, 0, 0, 0};
  glm::vec3 _localScale{1.0f};
};

}  // namespace gb
