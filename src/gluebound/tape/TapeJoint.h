#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gluebound/tape/BodyNodesCluster.h"
#include "gluebound/tape/SpringJointData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/FixedJoint.h"

namespace gb {
class PhysicsWorld;
class Rigidbody;
}  // namespace gb

namespace gluebound {

class TapeCloth;
class TapeConfig;

/// Turns what the tape's cloth touched into joints: at once a rigid joint between two bones of one
/// ragdoll touched in the same step; a short quiet time later a spring joint between bodies of
/// different owners that the sheet links, anchored where the sheet holds each. Every frame it
/// kills an enemy whose spring is stretched too far. Registered as "TapeJoint".
class TapeJoint : public gb::Component {
public:
  /// A spring joint was made between A and B.
  gb::Event<gb::Rigidbody*, gb::Rigidbody*> OnConnected;
  /// The sheet links A and B (once per unordered pair).
  gb::Event<gb::Rigidbody*, gb::Rigidbody*> OnGlued;
  TapeConfig* Config = nullptr;

  bool HasSpringJoints() const { return !_springJointsData.empty(); }
  const std::vector<SpringJointData>& springJointsData() const { return _springJointsData; }
  const std::vector<gb::Ref<gb::FixedJoint>>& fixedJoints() const { return _fixedJoints; }
  const std::vector<std::unique_ptr<BodyNodesCluster>>& clusters() const { return _clusters; }

  /// The cluster key of the ordered pair: both bodies' object ids.
  static std::pair<int, int> GetPairID(const gb::Rigidbody* a, const gb::Rigidbody* b);
  /// "larger-smaller" of the two ids: the same for (A, B) and (B, A).
  static std::string GetIndependentPairID(const gb::Rigidbody* a, const gb::Rigidbody* b);
  static bool IsConnectedTo(const gb::Rigidbody* a, const gb::Rigidbody* b);
  static bool HasConnection(const gb::Rigidbody* a, const gb::Rigidbody* b);
  static bool JointAllowed(const gb::Rigidbody* a, const gb::Rigidbody* b);
  static bool IsPartsOfSameRagdoll(const gb::Rigidbody* a, const gb::Rigidbody* b);
  /// The stuck node of another body nearest to `start` in link hops, or null.
  Node* BFS(Node* start);
  BodyNodesCluster* AddToCluster(Node* x, Node* y);

  /// A batch of the cloth: the rigid pass runs at once, the spring pass after the quiet time.
  void OnAttached(const std::vector<gb::Rigidbody*>& bodies);
  /// Forgets `body`: its spring joints go.
  void OnAttachedDestroyed(gb::Rigidbody* body);
  /// Removes every spring joint at once (a torn tape holds nothing and kills nothing).
  void RemoveSpringJoints();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void RigidPass();
  void SpringPass();
  void CheckOverstretch();
  void DropDeadRecords();

  TapeCloth* _tapeCloth = nullptr;
  gb::PhysicsWorld* _physics = nullptr;
  gb::SubscriptionId _clothSubscription = 0;
  gb::SubscriptionId _bodyDestroyedSubscription = 0;
  float _timeToProcessLeft = 0;
  bool _pendingProcessSpring = false;
  std::vector<gb::Ref<gb::FixedJoint>> _fixedJoints;
  std::vector<SpringJointData> _springJointsData;
  std::vector<unsigned char> _processedNodes;  // per cloth node: the spring pass has seen it
  std::map<std::pair<int, int>, BodyNodesCluster*> _clustersLookup;
  std::vector<std::unique_ptr<BodyNodesCluster>> _clusters;
  std::vector<gb::Rigidbody*> _justSnappedBodies;
  std::vector<std::pair<int, int>> _processedPairs;  // body ids (smaller first) that OnGlued told of
  std::vector<unsigned char> _visited;  // per cloth node, for BFS
  std::vector<Node*> _queue;            // BFS's, read from the front
};

}  // namespace gluebound
