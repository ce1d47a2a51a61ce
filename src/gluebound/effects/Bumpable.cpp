#include "gluebound/effects/Bumpable.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Bumpable>("Bumpable")
                            .Field("bumpScale", &Bumpable::bumpScale, 0.0, 100.0)
                            .Field("bumpDuration", &Bumpable::bumpDuration, 0.0, 60.0);
}  // namespace

void Bumpable::OnEnable() {
  if (_measured) return;
  _measured = true;
  _startScale = transform().localScale();
  _maxScale = _startScale * bumpScale;
}

void Bumpable::Bump() {
  // A bump asked for before the first enable measures the scale now, so it never grows from 1.
  OnEnable();
  transform().SetLocalScale(_startScale);
  _countdown = bumpDuration;
  _atRest = false;
}

void Bumpable::Update() {
  const float d = bumpDuration;
  const float c = _countdown;
  if (c <= 0) {
    // At rest the scale is written once, so a resting counter leaves its transform alone.
    if (!_atRest) transform().SetLocalScale(_startScale);
    _atRest = true;
    return;
  }
  // Grows over the first half, shrinks over the second.
  const float along = 2.0f * (d - c) / d;
  if (c > d / 2) transform().SetLocalScale(glm::mix(_startScale, _maxScale, std::clamp(along, 0.0f, 1.0f)));
  else transform().SetLocalScale(glm::mix(_maxScale, _startScale, std::clamp(along - 1.0f, 0.0f, 1.0f)));
  _countdown -= gb::Time::deltaTime();
}

}  // namespace gluebound
