#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gb {

// The game's conventions: y up, left-handed, +z forward, +x right; angles in degrees; Euler
// angles apply Z, then X, then Y. glm's rotation formulas give exactly those numbers (a positive
// turn about +y takes +z towards +x), so only the Euler order and the look rotation live here.

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};

/// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) that `EulerToQuat` turns back into `q`.
glm::vec3 QuatToEuler(const glm::quat& q);
/// Rotation whose +z points along `forward` and whose +y is as close to `up` as possible.
/// A zero `forward` gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
/// Angle of a screen-space direction in degrees, counter-clockwise from the screen's right
/// (right 0, up 90, left 180, down -90).
float ScreenAngle(const glm::vec2& direction);
/// Signed smallest difference b - a of two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
/// Rotates `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
/// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b);

}  // namespace gb
