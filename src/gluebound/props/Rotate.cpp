/*
 * Scales the three per-second angles by the frame time, so the pace of the turn does not depend on
 * the frame rate.
 */
#include "gluebound/props/Rotate.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Rotate>("Rotate").Field("Speed", &Rotate::Speed);
}  // namespace

void Rotate::Update() { transform().Rotate(Speed * engine().time().deltaTime); }

}  // namespace gluebound
