/*
 * Registers the light's data fields and has the render world hold the light while it is enabled.
 * Both disabling and destruction remove it through `_scene`, and do nothing when that is null.
 */
#include "platform/render/Light.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace gb {
namespace {
const bool registered = RegisterType<Light>("Light")
                            .Field("color", &Light::color)
                            .Field("intensity", &Light::intensity, 0.0, 8.0)
                            .Field("shadows", &Light::shadows)
                            .Field("shadowStrength", &Light::shadowStrength, 0.0, 1.0);
}  // namespace

Light::~Light() {
  if (_scene) _scene->Remove(*this);
}

void Light::OnEnable() { RenderWorld::Of(engine()).Add(*this); }

void Light::OnDisable() {
  if (_scene) _scene->Remove(*this);
}

}  // namespace gb
