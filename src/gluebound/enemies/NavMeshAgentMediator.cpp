/*
 * Stands between the enemy and its navigation agent, which is created late, once walkable ground
 * is near. Callers set the destination, settings and wanted state at any time; Update tries to
 * create the agent while there is none, then pushes those values to it. Values set before the
 * agent exists are therefore kept and take effect later.
 */
#include "gluebound/enemies/NavMeshAgentMediator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<NavMeshAgentMediator>("NavMeshAgentMediator")
                            .Field("Speed", &NavMeshAgentMediator::Speed, 0.0, 100.0)
                            .Field("AngularSpeed", &NavMeshAgentMediator::AngularSpeed, 0.0, 10000.0)
                            .Field("Acceleration", &NavMeshAgentMediator::Acceleration, 0.0, 1000.0)
                            .Field("StoppingDistance", &NavMeshAgentMediator::StoppingDistance, 0.0, 100.0)
                            .Field("Radius", &NavMeshAgentMediator::Radius, 0.01, 10.0)
                            .Field("Height", &NavMeshAgentMediator::Height, 0.01, 10.0);

constexpr float kInitialStoppingDistance = 0.05f;
}  // namespace

void NavMeshAgentMediator::Move(const glm::vec3& offset) {
  if (gb::NavMeshAgent* a = _agent.Get()) a->Move(offset);
}

bool NavMeshAgentMediator::isOnNavMesh() const {
  gb::NavMeshAgent* a = _agent.Get();
  return a && a->isOnNavMesh();
}

void NavMeshAgentMediator::SetEnabled(bool value) {
  if (value == _isEnabled) return;
  _isEnabled = value;
  // Passing the state on at once saves waiting for the next Update; without an agent only the wish
  // is stored.
  if (gb::NavMeshAgent* a = _agent.Get()) a->SetEnabled(value);
}

void NavMeshAgentMediator::Update() {
  if (!_agent) {
    // The "Ground" layer's number, taken as an area mask, is exactly the walkable area.
    const int groundMask = gb::PhysicsLayers::NameToLayer("Ground");
    gb::NavMeshHit hit;
    // A failed sample changes nothing, so the search repeats next frame from wherever the enemy
    // then stands.
    if (gb::NavMesh::Of(engine()).SamplePosition(transform().position(), hit, kSampleDistance, groundMask))
      InstantiateAgent(hit.position);
  }
  ApplyProperties();
}

void NavMeshAgentMediator::InstantiateAgent(const glm::vec3& position) {
  // The object is moved onto the sampled point before the agent is added, so that the agent starts
  // on the mesh.
  transform().SetPosition(position);
  auto* created = gameObject().AddComponent<gb::NavMeshAgent>();
  // Holds only until ApplyProperties first runs with the agent on, which writes StoppingDistance
  // over it.
  created->stoppingDistance = kInitialStoppingDistance;
  created->autoBraking = true;
  created->areaMask = gb::NavMesh::kAllAreas;
  _agent = created;
}

void NavMeshAgentMediator::ApplyProperties() {
  gb::NavMeshAgent* a = _agent.Get();
  if (!a) return;
  a->SetEnabled(_isEnabled);
  // A disabled agent gets no settings or destination; they all arrive in the first Update after it
  // is switched on.
  if (!_isEnabled) return;
  a->speed = Speed;
  a->angularSpeed = AngularSpeed;
  a->acceleration = Acceleration;
  a->stoppingDistance = StoppingDistance;
  a->radius = Radius;
  a->height = Height;
  a->SetDestination(destination);
}

}  // namespace gluebound
