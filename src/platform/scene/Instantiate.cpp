/*
 * Makes live copies of template files or of existing objects. The overloads fold their arguments
 * into a Placement and go to FromTemplate or FromObject, which share one order: check the parent,
 * build the objects, call Place, then Complete. Place must come before Complete, which runs the
 * hooks, or Awake would see the wrong pose. A SceneFileError or CopyError is logged and becomes a
 * null result.
 */
#include "platform/scene/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/SceneFileError.h"
#include "platform/scene/SceneObjectBuilder.h"

namespace gb {

// The checker builds templates itself (AssetFileCheck), so the kind needs no check of its own.
const FieldReference kTemplateReference{"template", true, nullptr};
namespace {

// `position` and `rotation` are set together or not at all: Place tests only the first and then
// dereferences both. They point at the caller's arguments, so a Placement must not outlive the
// call.
struct Placement {
  Transform* parent = nullptr;
  bool keepWorldPose = false;
  const glm::vec3* position = nullptr;  // world pose given by the caller, when set
  const glm::quat* rotation = nullptr;
};

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
};

// The parent's scene wins over the active one, so a copy starts out in the same scene as its
// parent.
Scene& TargetScene(Engine& engine, const Placement& at) {
  return at.parent ? *at.parent->gameObject().scene() : *engine.scenes().GetActiveScene();
}

bool ParentUsable(const Placement& at) {
  if (!at.parent || !at.parent->gameObject().destroyed()) return true;
  Log::Error("Instantiate: the parent '" + at.parent->gameObject().name() + "' is destroyed");
  return false;
}

// `world` is where the root stands when its world pose is kept.
void Place(Transform& root, const Placement& at, const Pose& world) {
  // The parent is set first because the pose that follows is in world space. The scale stays the
  // root's local one.
  if (at.position) {
    root.SetParent(at.parent, false);
    root.SetPositionAndRotation(*at.position, *at.rotation);
    return;
  }
  // The root has no parent yet, so local values are world values. A copy of an object at local x 2
  // under a parent at x 3 is put at 5 here, not 2. With a parent and no keepWorldPose this is
  // skipped, and the local pose carries over.
  if (at.keepWorldPose || !at.parent) {
    root.SetLocalPosition(world.position);
    root.SetLocalRotation(world.rotation);
    root.SetLocalScale(world.scale);
  }
  root.SetParent(at.parent, at.keepWorldPose);
}

GameObject* FromTemplate(const std::string& path, const Placement& at) {
  if (!ParentUsable(at)) return nullptr;
  Engine& engine = at.parent ? at.parent->gameObject().engine() : Engine::Current();
  try {
    SceneObjectBuilder builder(engine, TargetScene(engine, at));
    GameObject& root = builder.AddTemplate(path);
    builder.SetFields();
    Transform& t = root.transform();
    Place(t, at, {t.localPosition(), t.localRotation(), t.localScale()});
    builder.Complete();
    return &root;
  } catch (const SceneFileError& e) {
    Log::Error(std::string("Instantiate: ") + e.what());
    return nullptr;
  }
}

GameObject* FromObject(const GameObject& original, const Placement& at) {
  if (!ParentUsable(at)) return nullptr;
  if (original.destroyed()) {
    Log::Error("Instantiate: '" + original.name() + "' is destroyed");
    return nullptr;
  }
  Engine& engine = original.engine();
  try {
    ObjectCopier copier(engine, TargetScene(engine, at));
    GameObject& root = copier.Copy(original);
    const Transform& from = original.transform();
    // The copy's root has only the original's local pose, so the world pose is read from the
    // original.
    Place(root.transform(), at, {from.position(), from.rotation(), from.lossyScale()});
    copier.Complete();
    return &root;
  } catch (const CopyError& e) {
    Log::Error(std::string("Instantiate: ") + e.what());
    return nullptr;
  }
}

}  // namespace

GameObject* Instantiate(const std::string& templatePath, Transform* parent, bool keepWorldPose) {
  return FromTemplate(templatePath, {parent, keepWorldPose, nullptr, nullptr});
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepWorldPose) {
  return FromObject(original, {parent, keepWorldPose, nullptr, nullptr});
}

GameObject* Instantiate(const std::string& templatePath, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  // The `true` has no effect here: Place returns before reading keepWorldPose when a position is
  // given.
  return FromTemplate(templatePath, {parent, true, &position, &rotation});
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return FromObject(original, {parent, true, &position, &rotation});
}

}  // namespace gb
