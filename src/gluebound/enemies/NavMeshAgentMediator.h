#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class NavMeshAgent;
}  // namespace gb

namespace gluebound {

/// Owns the enemy's navigation agent: makes it once the enemy stands within 1 unit of walkable
/// ground, and hands it the wanted on/off state, the settings and the destination every frame.
/// Until the agent exists the enemy can neither walk nor be knocked back; an enemy that stands
/// off a built mesh says so once in the log. Registered as "NavMeshAgentMediator".
class NavMeshAgentMediator : public gb::Component {
public:
  /// Farthest the enemy may stand from the mesh and still get an agent.
  static constexpr float kSampleDistance = 1.0f;

  // Agent settings, applied every frame while the agent is on (`Speed` is written by the enemy).
  float Speed = 0;
  float AngularSpeed = 360;
  float Acceleration = 8;
  float StoppingDistance = 0.1f;
  float Radius = 0.35f;
  float Height = 1.8f;
  /// Target handed to the agent every frame while it is on.
  glm::vec3 destination{0.0f};

  gb::NavMeshAgent* agent() const { return _agent.Get(); }
  /// The wanted on/off state of the agent (not the component's own enabled flag).
  bool isEnabled() const { return _isEnabled; }

  void SetDestination(const glm::vec3& point) { destination = point; }
  /// Slides the agent by `offset` (a knockback); nothing without an agent.
  void Move(const glm::vec3& offset);
  bool isOnNavMesh() const;
  /// Switches the agent on or off (a change of the wanted state only; the component stays enabled).
  void SetEnabled(bool value);

  void Update() override;

  /// What the log says of an enemy standing too far off the mesh: its name, its parent's and
  /// its position.
  static std::string OffMeshMessage(const gb::GameObject& enemy);

private:
  void SayOffMesh();
  void InstantiateAgent(const glm::vec3& position);
  void ApplyProperties();

  gb::Ref<gb::NavMeshAgent> _agent;
  bool _isEnabled = false;
  bool _offMeshSaid = false;
};

}  // namespace gluebound
