#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gluebound/tape/Node.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gb {
class PhysicsWorld;
class Rigidbody;
}  // namespace gb

namespace gluebound {

class TapeConfig;

/// The tape's sheet: a grid of point masses integrated by Verlet in every physics step. It flies
/// as one rigid piece until its first node sweeps into a body; then distance constraints make it
/// drape, and every node that sweeps into a body on the collision layers sticks there. The bodies
/// first touched in a step are reported once, at the end of that step (`OnAttached`).
/// Registered as "TapeCloth".
class TapeCloth : public gb::Component {
public:
  /// Bodies first touched in one step (possibly none: a node stuck to a known body).
  gb::Event<const std::vector<gb::Rigidbody*>&> OnAttached;
  /// Every node that ever stuck, in order of first sticking.
  std::vector<Node*> AttachedNodes;
  TapeConfig* Config = nullptr;
  /// Every body ever touched, in order of first touch.
  std::vector<gb::Rigidbody*> AllAttachedBodies;
  bool AttachEnabled = true;

  float AverageSpeed() const { return _averageSpeed; }
  bool IsFreezed() const { return _isFreezed; }
  int SizeX() const { return _sizeX; }
  int SizeY() const { return _sizeY; }
  /// Nodes the cloth has room for without allocating: the longest tape its config allows.
  std::size_t NodeRoom() const { return _nodeRoom; }
  glm::vec2 WorldSize() const { return _worldSize; }
  glm::vec2 NodeOffset() const { return _nodeOffset; }
  bool IsGenerated() const { return _isGenerated; }
  bool IsThrown() const { return _isThrown; }
  /// Node (i along the length, j across).
  Node& Grid(int i, int j) { return _nodes[static_cast<std::size_t>(i * _sizeY + j)]; }
  const Node& Grid(int i, int j) const { return _nodes[static_cast<std::size_t>(i * _sizeY + j)]; }
  /// Node (i, j) at index i × SizeY + j.
  std::vector<Node>& nodes() { return _nodes; }
  const std::vector<Node>& nodes() const { return _nodes; }
  bool calculateNeighbours() const { return _calculateNeighbours; }

  /// A new sheet of `worldSize` (length, width) with nodes about `offset` apart, from the
  /// object's origin along its local x axis and centred across its local y axis. At least two
  /// nodes each way; a size or spacing that is not a finite positive number is ignored.
  void Generate(const glm::vec2& worldSize, float offset);
  /// Moves every node by `offset` and stops it.
  void MovePosition(const glm::vec3& offset);
  /// Starts the flight: every node moves `dir × ThrowSpeed` per step.
  void Throw(const glm::vec3& dir);
  /// Replaces every node's velocity by `force` per step.
  void ApplyForce(const glm::vec3& force);
  /// Stops the simulation; free nodes next to a stuck one snap onto it.
  void Freeze();
  /// Starts the simulation of a frozen sheet again from where its nodes are, at rest.
  void Thaw();
  /// Frees every node and stops sticking for good.
  void UnAttachAll();
  /// Forgets `body`: nodes stuck to it fly free.
  void OnAttachedDestroyed(gb::Rigidbody* body);

  /// One simulation step (the engine's fixed step).
  void Simulate();

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

private:
  void Integrate();
  void SolveConstraints();
  void TestColumns(int start, int end);
  bool BroadTest(int start, int end);
  void TestNodes(int start, int end);
  void Stick(Node& node, gb::Rigidbody* body, const glm::vec3& at);
  void UpdateAverageSpeed();

  // Every node's neighbour list, one after the other in node order: the constraint pass walks
  // this instead of the lists, in the same order, without chasing a list per node.
  struct Link {
    Node* a;
    Node* b;
    float targetDistance;
    float weight;
  };

  gb::PhysicsWorld* _physics = nullptr;
  std::vector<Link> _links;
  gb::SubscriptionId _bodyDestroyedSubscription = 0;
  std::vector<Node> _nodes;
  std::vector<gb::Rigidbody*> _processedAttachedBodies;
  std::vector<gb::Rigidbody*> _justAttachedBodies;
  std::vector<gb::Rigidbody*> _batch;    // what OnAttached hands out; its storage is reused
  std::vector<unsigned char> _everAttached;  // per node: already in AttachedNodes
  float _averageSpeed = 0;
  bool _isFreezed = false;
  int _sizeX = 0, _sizeY = 0;
  std::size_t _nodeRoom = 0;
  int _totalNodes = 0;
  glm::vec2 _worldSize{0.0f};
  glm::vec2 _nodeOffset{0.0f};
  bool _calculateNeighbours = false;
  bool _isGenerated = false;
  bool _isThrown = false;
  bool _onAttachedDirty = false;
  bool _stuckThisStep = false;
};

}  // namespace gluebound
