#include "gluebound/tape/TapeJoint.h"

#include <algorithm>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/tape/TapeCloth.h"
#include "gluebound/tape/TapeConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<TapeJoint>("TapeJoint");

constexpr float kRigidBreakForce = 10000;
// Pairs of bodies one tape is expected to glue at most; more only grow the list.
constexpr std::size_t kReservedPairs = 16;
// A spring younger than this is still settling and is not judged.
constexpr double kOverstretchGrace = 0.1;

int IdOf(const gb::Rigidbody* body) { return body->gameObject().GetInstanceID(); }

}  // namespace

// The order matters: for ids 7 and 12 the keys {7, 12} and {12, 7} name two clusters, one for each
// side of the link.
std::pair<int, int> TapeJoint::GetPairID(const gb::Rigidbody* a, const gb::Rigidbody* b) { return {IdOf(a), IdOf(b)}; }

// Ids 7 and 12 give "12-7" whichever body comes first.
std::string TapeJoint::GetIndependentPairID(const gb::Rigidbody* a, const gb::Rigidbody* b) {
  const int x = IdOf(a), y = IdOf(b);
  return std::to_string(std::max(x, y)) + "-" + std::to_string(std::min(x, y));
}

// Looks only at joints sitting on a's object, so a joint that b carries towards a is not found
// here.
bool TapeJoint::IsConnectedTo(const gb::Rigidbody* a, const gb::Rigidbody* b) {
  // Asked for pairs of bodies every step a tape holds: no list of the joints.
  auto toB = [b](const gb::Joint& joint) { return joint.connectedBody.Get() == b; };
  return a->gameObject().FindComponent<gb::Joint>(toB) != nullptr;
}

// A joint belongs to just one of its two bodies, so both directions have to be asked.
bool TapeJoint::HasConnection(const gb::Rigidbody* a, const gb::Rigidbody* b) {
  return IsConnectedTo(a, b) || IsConnectedTo(b, a);
}

bool TapeJoint::JointAllowed(const gb::Rigidbody* a, const gb::Rigidbody* b) {
  if (a == b) return false;
  if (a->gameObject().CompareTag("IgnoreGluing") || b->gameObject().CompareTag("IgnoreGluing")) return false;
  return !HasConnection(a, b);
}

// The null test matters: without it two bodies with no owner would compare equal and count as one
// ragdoll.
bool TapeJoint::IsPartsOfSameRagdoll(const gb::Rigidbody* a, const gb::Rigidbody* b) {
  const EnemyPartsLookup* owner = EnemyPartsLookup::GetOwner(a);
  return owner && owner == EnemyPartsLookup::GetOwner(b);
}

// Both handlers capture this, so the subscriptions must not outlive the component; OnDestroy ends
// them.
void TapeJoint::Awake() {
  _tapeCloth = gameObject().GetComponent<TapeCloth>();
  if (_tapeCloth)
    _clothSubscription =
        _tapeCloth->OnAttached.Subscribe([this](const std::vector<gb::Rigidbody*>& bodies) { OnAttached(bodies); });
  _physics = &gb::PhysicsWorld::Of(engine());
  // A body may go without anyone telling the tape; its joints and records go with it.
  _bodyDestroyedSubscription =
      _physics->BodyDestroyedEvent.Subscribe([this](gb::Rigidbody* body) { OnAttachedDestroyed(body); });
}

void TapeJoint::OnDestroy() {
  if (_tapeCloth) _tapeCloth->OnAttached.Unsubscribe(_clothSubscription);
  if (_physics) _physics->BodyDestroyedEvent.Unsubscribe(_bodyDestroyedSubscription);
  _justSnappedBodies.clear();
  _clusters.clear();
  _clustersLookup.clear();
  RemoveSpringJoints();
  // These joints sit on the ragdolls' objects and would otherwise remain after the tape is gone.
  for (const gb::Ref<gb::FixedJoint>& joint : _fixedJoints)
    if (joint) engine().Destroy(joint.Get());
  _fixedJoints.clear();
}

void TapeJoint::OnAttached(const std::vector<gb::Rigidbody*>& bodies) {
  _justSnappedBodies = bodies;
  _timeToProcessLeft = Config ? Config->ProcessDelay() : 0.0f;
  _pendingProcessSpring = true;
  // The pass runs a few frames later, in a frame of its own: its lists are made here, in the
  // step of the sticking, which makes things anyway.
  const std::size_t nodes = _tapeCloth ? _tapeCloth->nodes().size() : 0;
  if (_processedNodes.size() < nodes) _processedNodes.resize(nodes, 0);
  _visited.reserve(nodes);
  _queue.reserve(nodes);
  _processedPairs.reserve(kReservedPairs);
  RigidPass();
}

void TapeJoint::RigidPass() {
  if (!_tapeCloth || !_tapeCloth->AttachEnabled) return;
  const std::vector<gb::Rigidbody*>& batch = _justSnappedBodies;
  for (std::size_t i = 0; i < batch.size(); ++i)
    for (std::size_t j = 0; j < batch.size(); ++j) {
      // Both orders of a pair come up, but the joint made for (a, b) makes JointAllowed refuse (b,
      // a), so three bones of one ragdoll get at most three joints. A body listed twice is refused
      // there too.
      if (i == j) continue;
      gb::Rigidbody* a = batch[i];
      gb::Rigidbody* b = batch[j];
      if (!JointAllowed(a, b) || !IsPartsOfSameRagdoll(a, b)) continue;
      auto* joint = a->gameObject().AddComponent<gb::FixedJoint>();
      joint->connectedBody = b;
      joint->autoConfigureConnectedAnchor = true;
      joint->enablePreprocessing = false;
      joint->enableCollision = false;
      joint->breakForce = kRigidBreakForce;
      _fixedJoints.emplace_back(joint);
    }
}

void TapeJoint::Update() {
  if (_pendingProcessSpring) {
    _timeToProcessLeft -= engine().time().deltaTime;
    if (_timeToProcessLeft < 0) {
      // Cleared before the pass, so that a batch arriving from a listener during it can schedule
      // another one.
      _pendingProcessSpring = false;
      SpringPass();
    }
  }
  CheckOverstretch();
}

Node* TapeJoint::BFS(Node* start) {
  std::vector<Node>& nodes = _tapeCloth->nodes();
  _visited.assign(nodes.size(), 0);
  _queue.clear();
  std::size_t head = 0;
  auto indexOf = [&nodes](const Node* n) { return static_cast<std::size_t>(n - nodes.data()); };
  const gb::Rigidbody* own = start->attachedBody;
  _visited[indexOf(start)] = 1;
  _queue.push_back(start);
  while (head < _queue.size()) {
    Node* n = _queue[head++];
    for (const NeighbourData& e : n->neighboursData) {
      Node* next = e.node;
      unsigned char& seen = _visited[indexOf(next)];
      if (seen) continue;
      seen = 1;
      // Nodes on the start's own body are passed over: the search leaves that body only
      // through free nodes or straight onto another body.
      if (next->attachedBody == own) continue;
      if (next->attachedBody) return next;
      _queue.push_back(next);
    }
  }
  return nullptr;
}

// Files x under its own body facing y's body; y only supplies the second half of the key. Both
// nodes must be attached, since the key reads both bodies' ids.
BodyNodesCluster* TapeJoint::AddToCluster(Node* x, Node* y) {
  const std::pair<int, int> key = GetPairID(x->attachedBody, y->attachedBody);
  auto it = _clustersLookup.find(key);
  BodyNodesCluster* cluster = nullptr;
  if (it == _clustersLookup.end()) {
    // Held by unique_ptr so that the raw pointers in the lookup and in `connect` stay valid when
    // the vector grows.
    _clusters.push_back(std::make_unique<BodyNodesCluster>());
    cluster = _clusters.back().get();
    _clustersLookup.emplace(key, cluster);
  } else {
    cluster = it->second;
  }
  cluster->Add(x);
  return cluster;
}

void TapeJoint::SpringPass() {
  if (!_tapeCloth || !_tapeCloth->AttachEnabled) return;
  // Indices, not iterators: listeners of OnConnected run inside the loop.
  const std::vector<Node>& nodes = _tapeCloth->nodes();
  for (std::size_t k = 0; k < _tapeCloth->AttachedNodes.size(); ++k) {
    Node* n = _tapeCloth->AttachedNodes[k];
    const auto index = static_cast<std::size_t>(n - nodes.data());
    if (index >= _processedNodes.size()) _processedNodes.resize(nodes.size(), 0);
    if (_processedNodes[index]) continue;
    _processedNodes[index] = 1;
    if (!n->attachedBody) continue;  // freed since it stuck: nothing to anchor on
    Node* m = BFS(n);
    if (!m) continue;
    gb::Rigidbody* a = n->attachedBody;
    gb::Rigidbody* b = m->attachedBody;
    const std::pair<int, int> pair = std::minmax(IdOf(a), IdOf(b));
    if (std::find(_processedPairs.begin(), _processedPairs.end(), pair) == _processedPairs.end()) {
      _processedPairs.push_back(pair);
      OnGlued.Raise(a, b);
    }
    if (HasConnection(a, b)) continue;
    BodyNodesCluster* ca = AddToCluster(n, m);
    BodyNodesCluster* cb = AddToCluster(m, n);
    if (ca->connect || cb->connect || !JointAllowed(a, b)) continue;
    ca->connect = cb;
    if (IsPartsOfSameRagdoll(a, b)) continue;

    SpringJointData record;
    record.BodyA = ca->body;
    record.BodyB = cb->body;
    record.connectDistance = glm::distance(ca->averagePosition(), cb->averagePosition());
    record.createTime = engine().time().timeSinceLevelLoad();
    auto* joint = ca->body->gameObject().AddComponent<gb::SpringJoint>();
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = cb->body->transform().InverseTransformPoint(cb->averagePosition());
    joint->anchor = ca->body->transform().InverseTransformPoint(ca->averagePosition());
    joint->connectedBody = cb->body;
    joint->enablePreprocessing = false;
    joint->enableCollision = true;
    record.restDistance = std::clamp(record.connectDistance, Config->MinJointDist(), Config->MaxJointDist());
    joint->minDistance = record.restDistance;
    joint->spring = Config->Spring();
    joint->damper = Config->Damper();
    record.joint = joint;
    _springJointsData.push_back(record);
    OnConnected.Raise(a, b);
  }
}

void TapeJoint::DropDeadRecords() {
  std::erase_if(_springJointsData, [](const SpringJointData& r) { return !r.joint; });
}

void TapeJoint::CheckOverstretch() {
  DropDeadRecords();
  const double now = engine().time().timeSinceLevelLoad();
  for (std::size_t k = _springJointsData.size(); k-- > 0;) {
    if (k >= _springJointsData.size()) continue;  // a kill removed records behind us
    const SpringJointData record = _springJointsData[k];
    if (now - record.createTime < kOverstretchGrace || !record.joint) continue;
    Enemy* ea = EnemyPartsLookup::GetOwnerEnemy(record.BodyA);
    Enemy* eb = EnemyPartsLookup::GetOwnerEnemy(record.BodyB);
    if (!ea && !eb) continue;
    const glm::vec3 pa = record.BodyA->transform().TransformPoint(record.joint->anchor);
    const glm::vec3 pb = record.BodyB->transform().TransformPoint(record.joint->connectedAnchor);
    const float d = glm::distance(pa, pb);
    const bool dynamicObstacle = record.BodyA->gameObject().CompareTag("DynamicObstacle") ||
                                 record.BodyB->gameObject().CompareTag("DynamicObstacle");
    const float factor = dynamicObstacle ? Config->MaxStretchDynamicObstacle() : Config->MaxStretch();
    // Anchors glued closer than the shortest rest length are pushed apart by the spring itself:
    // that is no pull. The stretch is measured from the longer of the two lengths, so a spring
    // resting shorter than it was made (a wide tape) is not a pull either.
    if (!(d > std::max(record.connectDistance, record.restDistance) * factor)) continue;
    const glm::vec3 u = d > 0 ? (pa - pb) / d : glm::vec3(0.0f);
    if (ea && !ea->TensionResistance) ea->Kill(u);
    if (eb && !eb->TensionResistance) eb->Kill(-u);
  }
}

// Walks the records backwards so that erasing one does not shift those still to come. Clusters
// leave only the lookup; _clusters goes on owning them, so a partner's `connect` pointer does not
// dangle.
void TapeJoint::OnAttachedDestroyed(gb::Rigidbody* body) {
  std::erase(_justSnappedBodies, body);
  for (std::size_t k = _springJointsData.size(); k-- > 0;) {
    SpringJointData& record = _springJointsData[k];
    if (record.BodyA != body && record.BodyB != body) continue;
    if (record.joint) engine().Destroy(record.joint.Get());
    _springJointsData.erase(_springJointsData.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // Clusters hold nodes by body; a cluster of a body that is gone can anchor nothing.
  for (auto it = _clustersLookup.begin(); it != _clustersLookup.end();)
    it = it->second->body == body ? _clustersLookup.erase(it) : std::next(it);
}

// Clearing the records also ends the overstretch checks, which read nothing else. Rigid joints are
// left in place.
void TapeJoint::RemoveSpringJoints() {
  for (const SpringJointData& record : _springJointsData)
    if (record.joint) engine().Destroy(record.joint.Get());
  _springJointsData.clear();
}

}  // namespace gluebound
