#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace gb {

class Transform;
struct FieldReference;

/// What a string field holding a template path names, for the asset checker, which builds the
/// template and follows what it names in turn. Register such a field with
/// `.References(gb::kTemplateReference)`.
extern const FieldReference kTemplateReference;

/// Creates a copy of a template file (path relative to the asset root, parsed once per engine)
/// or of a live object with everything below it. References inside the copied set point at the
/// copies; references to objects outside it, and assets, are kept. The copy lands in `parent`'s
/// scene (the active scene without a parent); its `Awake` and `OnEnable` run before this returns
/// when it is active, its `Start` before its first `Update`.
///
/// Pose: with `keepWorldPose` the copy's world pose is the original's (a template root's own
/// pose counts as a world pose); without, the original's local pose is taken relative to
/// `parent`. A copy without a parent keeps the original's world pose.
///
/// Returns null and logs one error (file, object and field for a template) when the template is
/// defective, the original is destroyed or has a component that is not registered.
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr, bool keepWorldPose = false);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorldPose = false);

/// As above, placed at a world position and rotation (under `parent` when given) before its
/// `Awake` runs.
GameObject* Instantiate(const std::string& templatePath, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

/// Copies the object that carries `component` and returns the copy's matching component.
template <typename T, typename... Placement>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Placement&&... placement) {
  std::vector<T*> originals = component.gameObject().template GetComponents<T>();
  std::size_t index = 0;
  while (index < originals.size() && originals[index] != &component) ++index;
  GameObject* copy = Instantiate(component.gameObject(), std::forward<Placement>(placement)...);
  if (!copy) return nullptr;
  std::vector<T*> copies = copy->template GetComponents<T>();
  return index < copies.size() ? copies[index] : nullptr;
}

}  // namespace gb
