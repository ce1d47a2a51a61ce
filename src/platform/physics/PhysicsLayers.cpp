/*
 * Translates between layer numbers, names and masks, and keeps the matrix of which layers collide.
 */
#include "platform/physics/PhysicsLayers.h"

namespace gb {
namespace {

// Layers the game gives meaning to; the rest stay unnamed until something needs them.
constexpr std::array<std::string_view, PhysicsLayers::kCount> kNames = {
    "Default", "Ground", "Obstacle", "Enemy", "Player", "Tape", "Trigger", "Prop",
    "Ragdoll", "Ignore Queries", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", ""};

}  // namespace

std::string_view PhysicsLayers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return "";
  return kNames[static_cast<std::size_t>(layer)];
}

int PhysicsLayers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // "Ground" is layer 1 and "Enemy" layer 3, so the two together give binary 1010, which is 10.
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

PhysicsLayers::PhysicsLayers() { _matrix.fill(kAllLayers); }

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (ignore) {
    // Both rows change, because Collide reads just the row of its first argument. Index wraps
    // numbers to 0..31, so layer 33 acts as layer 1.
    _matrix[Index(a)] &= ~(1u << Index(b));
    _matrix[Index(b)] &= ~(1u << Index(a));
  } else {
    _matrix[Index(a)] |= 1u << Index(b);
    _matrix[Index(b)] |= 1u << Index(a);
  }
}

}  // namespace gb
