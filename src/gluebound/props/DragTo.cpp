/*
 * Records a direction once, then holds the object on that line through a target that may move.
 * Update does nothing until SetDirection has run with a live target; a later call replaces the
 * direction.
 */
#include "gluebound/props/DragTo.h"

#include "gluebound/props/PropActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<DragTo>("DragTo").Field("target", &DragTo::target).Operation("SetDirection", &DragTo::SetDirection);
}  // namespace

void DragTo::SetDirection() {
  const gb::GameObject* to = target.Get();
  if (!to) return;
  const glm::vec3 d = to->transform().position() - transform().position();
  const float length = glm::length(d);
  // On the target itself the length is 0 and dividing would give NaN.
  _direction = length > 0 ? d / length : glm::vec3(0.0f);
  _hasDirection = true;
  PropActions::Note(engine(), "DragTo");
}

void DragTo::Update() {
  const gb::GameObject* to = target.Get();
  if (!_hasDirection || !to) return;
  const glm::vec3 at = to->transform().position();
  // The distance is measured afresh each frame. With direction +x and the object at x 4, a target
  // going from x 10 to 12 leaves it at 12 - 8 = 4; only sideways moves shift it.
  transform().SetPosition(at - _direction * glm::length(at - transform().position()));
}

}  // namespace gluebound
