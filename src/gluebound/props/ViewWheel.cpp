/*
 * Turns the object that `WheelView` refers to, not its own, and skips the frame when there is
 * none. At `Speed` 10, a frame of 0.02 seconds turns it by 0.2 degrees.
 */
#include "gluebound/props/ViewWheel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ViewWheel>("ViewWheel")
                            .Field("WheelView", &ViewWheel::WheelView)
                            .Field("Speed", &ViewWheel::Speed);
}  // namespace

void ViewWheel::Update() {
  if (gb::GameObject* wheel = WheelView.Get()) wheel->transform().Rotate({0, Speed * engine().time().deltaTime, 0});
}

}  // namespace gluebound
