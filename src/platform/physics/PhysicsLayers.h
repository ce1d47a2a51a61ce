#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace gb {

/// A set of layers, one bit per layer number (bit n = layer n).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

/// The 32 layer numbers of scene objects, their names, and which pairs of layers collide.
/// Names are the project's fixed table; the collision matrix belongs to one physics world.
class PhysicsLayers {
public:
  static constexpr int kCount = 32;

  /// The layer's name ("" for a layer the game does not use), or "" outside 0..31.
  static std::string_view LayerToName(int layer);
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  PhysicsLayers();
  bool Collide(int a, int b) const { return (_matrix[Index(a)] >> Index(b)) & 1u; }
  /// Symmetric: (a, b) and (b, a) change together.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return !Collide(a, b); }
  /// The layers that collide with `layer`.
  LayerMask CollisionMaskOf(int layer) const { return _matrix[Index(layer)]; }

private:
  static std::size_t Index(int layer) { return static_cast<std::size_t>(layer) & 31u; }
  std::array<LayerMask, kCount> _matrix;
};

}  // namespace gb
