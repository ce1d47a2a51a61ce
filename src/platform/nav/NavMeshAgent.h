#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "platform/core/Component.h"

namespace gb {

class NavMesh;

/// A character that walks on its engine's navigation mesh toward a destination. While enabled it
/// belongs to the crowd of `NavMesh`: each frame the crowd steers it (avoiding the others) and
/// writes its position to the transform. It joins the crowd once its object stands on the mesh
/// (within `kPlacementHeight` above or below it); until then `isOnNavMesh()` is false and it
/// does not move.
///
/// The crowd knows nothing of stopping distances or braking, so the agent adds them: it stops
/// once the remaining path is within `stoppingDistance`, and with `autoBraking` it caps its speed
/// so that it can decelerate at `acceleration` to a halt exactly there.
class NavMeshAgent : public Component {
public:
  /// How far above or below the mesh an agent may stand and still be on it.
  static constexpr float kPlacementHeight = 0.5f;

  float speed = 3.5f;           ///< top speed, units per second
  float angularSpeed = 120.0f;  ///< degrees per second the object turns toward its motion
  float acceleration = 8.0f;    ///< units per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool autoBraking = true;
  /// The areas the agent may walk on (bit n = area n).
  int areaMask = -1;
  /// Turns the object toward its motion.
  bool updateRotation = true;

  /// Asks for a path to `target` (taken from the next step). False when off the mesh.
  bool SetDestination(const glm::vec3& target);
  glm::vec3 destination() const { return _destination; }
  /// Moves the agent by `offset` at once, sliding along the mesh's edges; nothing when off it.
  void Move(const glm::vec3& offset);
  /// Forgets the destination and stops.
  void ResetPath();

  bool isOnNavMesh() const { return _crowdIndex >= 0; }
  bool hasPath() const { return _hasDestination; }
  glm::vec3 velocity() const { return _velocity; }
  /// Path length left to the destination (straight distance past the next few corners); 0 with
  /// no destination, infinity while off the mesh with one.
  float remainingDistance() const;

  /// An engine that goes away deletes its objects without disabling them first.
  ~NavMeshAgent() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class NavMesh;

  NavMesh* _mesh = nullptr;  // set while enabled
  int _crowdIndex = -1;      // -1 while off the mesh
  glm::vec3 _destination{0.0f};
  bool _hasDestination = false;
  bool _destinationChanged = false;
  bool _arrived = false;
  float _remaining = 0;
  glm::vec3 _velocity{0.0f};
  glm::vec3 _lastPosition{0.0f};  // where the crowd last put the object
};

}  // namespace gb
