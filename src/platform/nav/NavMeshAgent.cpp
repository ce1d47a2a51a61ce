/*
 * Keeps an agent's movement request and leaves the walking to the engine's NavMesh. Setting a
 * destination only stores the point and raises flags on the agent; no path is computed here.
 * Enabling adds the agent to the mesh, while disabling or destroying it removes it through
 * `_mesh`, so calls made without a mesh change only the agent's own fields.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavMesh.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<NavMeshAgent>("NavMeshAgent")
                            .Field("speed", &NavMeshAgent::speed)
                            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
                            .Field("acceleration", &NavMeshAgent::acceleration)
                            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
                            .Field("radius", &NavMeshAgent::radius)
                            .Field("height", &NavMeshAgent::height)
                            .Field("autoBraking", &NavMeshAgent::autoBraking)
                            .Field("areaMask", &NavMeshAgent::areaMask)
                            .Field("updateRotation", &NavMeshAgent::updateRotation);
}  // namespace

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  // Asked again for the same point (every frame, say): keep the path, and the arrival.
  if (_hasDestination && glm::distance(target, _destination) < 1e-4f) return isOnNavMesh();
  // The request is stored even off the mesh: the call then returns false, yet `hasPath()` is
  // already true.
  _destination = target;
  _hasDestination = true;
  _destinationChanged = true;
  _arrived = false;
  return isOnNavMesh();
}

void NavMeshAgent::Move(const glm::vec3& offset) {
  if (_mesh) _mesh->MoveAgent(*this, offset);
}

void NavMeshAgent::ResetPath() {
  // Clearing this also lets the same point be requested again, since the shortcut in
  // `SetDestination` needs it set.
  _hasDestination = false;
  _destinationChanged = false;
  _remaining = 0;
  if (_mesh) _mesh->StopAgent(*this);
}

float NavMeshAgent::remainingDistance() const {
  if (!_hasDestination) return 0;
  // Returning 0 here would look like arrival before the agent was placed.
  if (!isOnNavMesh()) return std::numeric_limits<float>::infinity();
  return _remaining;
}

NavMeshAgent::~NavMeshAgent() {
  if (_mesh) _mesh->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
  NavMesh::Of(engine()).AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (_mesh) _mesh->RemoveAgent(*this);
}

}  // namespace gb
