/*
 * Keeps a navigation agent in step with values that other code may set at any time. Update samples
 * the mesh each frame until it can create the agent, then pushes the wanted state, settings and
 * destination into it. Callers may therefore call SetEnabled or SetDestination before the agent
 * exists; the values wait here until it does.
 */
#include "gluebound/enemies/NavMeshAgentMediator.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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

// Holds from the agent's creation until ApplyProperties first finds it wanted on and writes
// StoppingDistance over it.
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
  // Compares with the wanted state, which is remembered even when there is no agent to switch yet.
  if (value == _isEnabled) return;
  _isEnabled = value;
  if (gb::NavMeshAgent* a = _agent.Get()) a->SetEnabled(value);
}

void NavMeshAgentMediator::Update() {
  if (!_agent) {
    // The "Ground" layer's number, taken as an area mask, is exactly the walkable area.
    const int groundMask = gb::PhysicsLayers::NameToLayer("Ground");
    gb::NavMeshHit hit;
    gb::NavMesh& mesh = gb::NavMesh::Of(engine());
    // A failed sample is simply tried again next frame. The warning waits until the mesh has
    // polygons, so a mesh that is not built yet is not blamed on the enemy's position.
    if (mesh.SamplePosition(transform().position(), hit, kSampleDistance, groundMask))
      InstantiateAgent(hit.position);
    else if (!_offMeshSaid && mesh.polygonCount() > 0)
      SayOffMesh();
  }
  ApplyProperties();
}

std::string NavMeshAgentMediator::OffMeshMessage(const gb::GameObject& enemy) {
  const glm::vec3 p = enemy.transform().position();
  char where[96];
  // A coordinate near the float limit takes over 40 characters; snprintf then cuts the text to fit
  // the buffer and still terminates it.
  std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  const gb::Transform* parent = enemy.transform().parent();
  return "enemy '" + enemy.name() + "'" + (parent ? " under '" + parent->gameObject().name() + "'" : std::string()) +
         " at " + where + " stands more than " + std::to_string(static_cast<int>(kSampleDistance)) +
         " m off the navigation mesh: it will never walk";
}

void NavMeshAgentMediator::SayOffMesh() {
  _offMeshSaid = true;
  gb::Log::Warning(OffMeshMessage(gameObject()));
}

void NavMeshAgentMediator::InstantiateAgent(const glm::vec3& position) {
  // The enemy is moved onto the sampled point, at most kSampleDistance away, before the agent is
  // added, so the agent starts out on the mesh.
  transform().SetPosition(position);
  auto* created = gameObject().AddComponent<gb::NavMeshAgent>();
  created->stoppingDistance = kInitialStoppingDistance;
  created->autoBraking = true;
  created->areaMask = gb::NavMesh::kAllAreas;
  _agent = created;
}

void NavMeshAgentMediator::ApplyProperties() {
  gb::NavMeshAgent* a = _agent.Get();
  if (!a) return;
  // The wanted state starts as off, so a new agent is switched off in the same Update that made
  // it, unless SetEnabled(true) came earlier. Settings and destination are withheld while it is
  // off.
  a->SetEnabled(_isEnabled);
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
