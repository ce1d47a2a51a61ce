#pragma once

#include <glm/glm.hpp>

namespace gb {
class Camera;
}

namespace gluebound::bot {

/// A throw as a finger makes it: press, drag in a straight line, release.
struct ThrowGesture {
  glm::vec2 press{0.0f};
  glm::vec2 release{0.0f};
};

/// The level controller throws a held tape along the camera ray through the screen point of the
/// tape's middle, and the tape spans the drag from the press point, so its middle is the
/// midpoint of the drag on the screen. A horizontal drag whose midpoint is the target's screen
/// point sends the tape through the target, flat across it.
///
/// `worldWidth` is the tape size wanted on the plane at `depth` in front of the camera (where the
/// level controller maps the pointer).
ThrowGesture AimAt(const gb::Camera& camera, const glm::vec3& target, float worldWidth, float depth);

/// Where to drag to now, so that the midpoint of the drag from `press` lands on `target` as it
/// moves (the camera turns with the player; the enemy walks).
glm::vec2 DragEndFor(const gb::Camera& camera, const glm::vec2& press, const glm::vec3& target);

/// The target is in front of the camera and inside the screen, `marginPixels` clear of its edges.
bool OnScreen(const gb::Camera& camera, const glm::vec3& target, float marginPixels);

}  // namespace gluebound::bot
