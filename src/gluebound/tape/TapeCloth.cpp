#include "gluebound/tape/TapeCloth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gluebound/tape/TapeConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<TapeCloth>("TapeCloth");

struct NeighbourOffset {
  int di, dj;
  float weight;
};
// Axis links are held from both ends; each cell's diagonal once, by its lower-j end.
constexpr std::array<NeighbourOffset, 6> kNeighbours{{
    {-1, 0, 1.0f}, {+1, 0, 1.0f}, {0, +1, 1.0f}, {0, -1, 1.0f}, {+1, +1, 0.5f}, {-1, +1, 0.5f}}};
// Keeps the width from folding: each length-wise row's first and last node hold the full width.
constexpr float kEdgeToEdgeWeight = 0.2f;
static_assert(kNeighbours.size() + 1 == NeighbourList::kCapacity, "a node holds its grid links and one across");
// Bodies one tape is expected to touch at most; more only grow the lists.
constexpr std::size_t kReservedBodies = 16;
// Room is made ahead for the longest tape a config allows while it is at most this many nodes
// long (a config asking for more grows the lists as the tape grows).
constexpr std::size_t kMostReservedNodes = 4096;

int NodesAlong(float length, float offset) {
  // Single precision on purpose: 0.9 / 0.3 falls just short of 3 and gives three nodes.
  const float gaps = std::floor(length / offset);
  return std::max(2, static_cast<int>(gaps) + 1);
}

}  // namespace

void TapeCloth::Awake() {
  _physics = &gb::PhysicsWorld::Of(engine());
  // A body can go without anyone telling the tape; its nodes must not ride on a dead body.
  _bodyDestroyedSubscription =
      _physics->BodyDestroyedEvent.Subscribe([this](gb::Rigidbody* body) { OnAttachedDestroyed(body); });
}

void TapeCloth::OnDestroy() {
  if (_physics) _physics->BodyDestroyedEvent.Unsubscribe(_bodyDestroyedSubscription);
  _bodyDestroyedSubscription = 0;
}

void TapeCloth::Generate(const glm::vec2& worldSize, float offset) {
  if (!std::isfinite(worldSize.x) || !std::isfinite(worldSize.y) || !std::isfinite(offset) || !(offset > 0) ||
      !(worldSize.x > 0) || !(worldSize.y > 0))
    return;
  _worldSize = worldSize;
  _sizeX = NodesAlong(worldSize.x, offset);
  _sizeY = NodesAlong(worldSize.y, offset);
  _totalNodes = _sizeX * _sizeY;
  // The leftover length is spread over the gaps, so the nodes span exactly the requested size.
  const float gapsX = static_cast<float>(_sizeX - 1), gapsY = static_cast<float>(_sizeY - 1);
  _nodeOffset = {offset + (worldSize.x - gapsX * offset) / gapsX, offset + (worldSize.y - gapsY * offset) / gapsY};

  const gb::Transform& t = transform();
  const glm::mat4 toWorld = t.localToWorldMatrix();
  // In the hand the tape is made again every frame, growing as it is dragged: its lists are made
  // once for the longest tape its config allows, so aiming allocates nothing after the first frame.
  const std::size_t total = static_cast<std::size_t>(_totalNodes);
  std::size_t room = total;
  if (Config && Config->MaxWidth() / offset < static_cast<float>(kMostReservedNodes))
    room = std::max(room, static_cast<std::size_t>(NodesAlong(Config->MaxWidth(), offset) * _sizeY));
  if (_nodes.size() > total) _nodes.erase(_nodes.begin() + static_cast<std::ptrdiff_t>(total), _nodes.end());
  _nodes.reserve(room);
  _links.reserve(room * NeighbourList::kCapacity);
  _everAttached.reserve(room);
  _nodeRoom = room;
  std::size_t k = 0;
  for (int i = 0; i < _sizeX; ++i)
    for (int j = 0; j < _sizeY; ++j, ++k) {
      const glm::vec3 local(static_cast<float>(i) * _nodeOffset.x,
                            static_cast<float>(j) * _nodeOffset.y - _nodeOffset.y * gapsY / 2, 0.0f);
      const glm::vec3 world(toWorld * glm::vec4(local, 1.0f));
      if (k == _nodes.size()) {
        _nodes.emplace_back(world);
        continue;
      }
      _nodes[k] = Node(world);
    }
  for (int i = 0; i < _sizeX; ++i)
    for (int j = 0; j < _sizeY; ++j) {
      Node& a = Grid(i, j);
      for (const NeighbourOffset& n : kNeighbours) {
        const int ni = i + n.di, nj = j + n.dj;
        if (ni < 0 || ni >= _sizeX || nj < 0 || nj >= _sizeY) continue;
        Node& b = Grid(ni, nj);
        a.neighboursData.push_back({&b, glm::distance(a.position, b.position), n.weight});
      }
    }
  for (int i = 0; i < _sizeX; ++i) {
    Node& last = Grid(i, _sizeY - 1);
    Node& first = Grid(i, 0);
    const float width = glm::distance(last.position, first.position);
    last.neighboursData.push_back({&first, width, kEdgeToEdgeWeight});
    first.neighboursData.push_back({&last, width, kEdgeToEdgeWeight});
  }
  _links.clear();
  for (Node& a : _nodes)
    for (const NeighbourData& e : a.neighboursData) _links.push_back({&a, e.node, e.targetDistance, e.weight});
  _everAttached.assign(static_cast<std::size_t>(_totalNodes), 0);
  AttachedNodes.clear();
  // Room made here, while aiming, keeps the step after the throw from growing the lists.
  AttachedNodes.reserve(room);
  for (std::vector<gb::Rigidbody*>* list : {&AllAttachedBodies, &_processedAttachedBodies, &_justAttachedBodies, &_batch})
    list->reserve(kReservedBodies);
  _isGenerated = true;
}

void TapeCloth::MovePosition(const glm::vec3& offset) {
  for (Node& n : _nodes) {
    n.position += offset;
    n.prevPosition = n.position;
  }
}

void TapeCloth::Throw(const glm::vec3& dir) {
  _isThrown = true;
  _calculateNeighbours = false;
  const glm::vec3 step = dir * (Config ? Config->ThrowSpeed() : 0.0f);
  for (Node& n : _nodes) n.position += step;
}

void TapeCloth::ApplyForce(const glm::vec3& force) {
  for (Node& n : _nodes) {
    n.prevPosition = n.position;
    n.position += force;
  }
}

void TapeCloth::Freeze() {
  _isFreezed = true;
  for (Node& n : _nodes) {
    if (n.isAttached) continue;
    for (const NeighbourData& e : n.neighboursData)
      if (e.node->isAttached) {
        n.position = e.node->position;
        n.prevPosition = e.node->prevPosition;
        break;
      }
  }
}

void TapeCloth::Thaw() {
  if (!_isFreezed) return;
  _isFreezed = false;
  for (Node& n : _nodes) n.prevPosition = n.position;
}

void TapeCloth::UnAttachAll() {
  AttachEnabled = false;
  for (Node& n : _nodes) n.Free();
}

void TapeCloth::OnAttachedDestroyed(gb::Rigidbody* body) {
  auto drop = [body](std::vector<gb::Rigidbody*>& list) { std::erase(list, body); };
  drop(AllAttachedBodies);
  drop(_processedAttachedBodies);
  drop(_justAttachedBodies);
  for (Node& n : _nodes)
    if (n.attachedBody == body) n.Free();
}

void TapeCloth::FixedUpdate() { Simulate(); }

void TapeCloth::Simulate() {
  if (!_isGenerated || !_isThrown || _isFreezed) return;
  const bool constrained = _calculateNeighbours;
  Integrate();
  if (constrained) SolveConstraints();
  if (AttachEnabled && Config) TestColumns(0, _sizeX);
  // In rigid flight nothing moves a node after its integration, so the speed summed there holds;
  // a stick or a constraint pass moves nodes and the mean is taken again.
  if (constrained || _stuckThisStep) UpdateAverageSpeed();
  _stuckThisStep = false;
  if (_onAttachedDirty) {
    _batch.assign(_justAttachedBodies.begin(), _justAttachedBodies.end());
    _onAttachedDirty = false;
    _justAttachedBodies.clear();
    OnAttached.Raise(_batch);
  }
}

void TapeCloth::Integrate() {
  // Nodes stuck to one body come in runs; its pose is read once per run.
  const gb::Rigidbody* poseOf = nullptr;
  glm::mat4 toWorld(1.0f);
  float speedSum = 0;
  int free = 0;
  for (Node& n : _nodes) {
    if (n.isAttached) {
      if (n.attachedBody != poseOf) {
        poseOf = n.attachedBody;
        toWorld = poseOf->transform().localToWorldMatrix();
      }
      n.position = glm::vec3(toWorld * glm::vec4(n.attachOffset, 1.0f));
      continue;
    }
    const glm::vec3 old = n.position;
    n.position += n.position - n.prevPosition;
    n.prevPosition = old;
    speedSum += glm::length(n.position - n.prevPosition);
    ++free;
  }
  _averageSpeed = free > 0 ? speedSum / static_cast<float>(free) : 0.0f;
}

void TapeCloth::SolveConstraints() {
  const float iterations = Config ? Config->NeighbourIterations() : 0.0f;
  for (int k = 0; static_cast<float>(k) < iterations; ++k)
    for (const Link& link : _links) {
      Node& a = *link.a;
      Node& b = *link.b;
      if (a.isAttached && b.isAttached) continue;
      const glm::vec3 delta = b.position - a.position;
      const float d2 = glm::dot(delta, delta);
      if (d2 <= 0) continue;
      const float d = std::sqrt(d2);
      const glm::vec3 correction = delta * ((d - link.targetDistance) * link.weight / d);
      if (!a.isAttached && !b.isAttached) {
        a.position += correction * 0.5f;
        b.position -= correction * 0.5f;
      } else if (!a.isAttached) {
        a.position += correction;
      } else {
        b.position -= correction;
      }
    }
}

void TapeCloth::TestColumns(int start, int end) {
  while (end - start > 2) {
    const int mid = static_cast<int>(std::ceil(static_cast<float>(start) + static_cast<float>(end - start) * 0.5f));
    const bool a = BroadTest(start, mid);
    const bool b = BroadTest(mid, end);
    if (a) TestColumns(start, mid);
    if (!b) return;
    start = mid;
  }
  TestNodes(start, end);
}

bool TapeCloth::BroadTest(int start, int end) {
  // Halves to even: 5 rows test the middle one, 2 rows the first.
  const int row = static_cast<int>(std::nearbyint(static_cast<float>(_sizeY) * 0.5f));
  const glm::vec3 a = Grid(start, row).position;
  const glm::vec3 b = Grid(end - 1, row).position;
  return _physics->CheckSphere((a + b) * 0.5f, glm::distance(a, b) * 0.5f + 3 * Config->NodeColliderSize(),
                               Config->CollisionMask());
}

void TapeCloth::TestNodes(int start, int end) {
  for (int i = start; i < end; ++i)
    for (int j = 0; j < _sizeY; ++j) {
      Node& n = Grid(i, j);
      if (n.isAttached) continue;
      const glm::vec3 v = n.position - n.prevPosition;
      const float v2 = glm::dot(v, v);
      if (v2 <= 0) continue;
      const float length = std::sqrt(v2);
      gb::QueryHit hit;
      if (!_physics->SphereCast(n.prevPosition, Config->NodeColliderSize(), v / length, hit, length,
                                Config->CollisionMask()))
        continue;
      if (!hit.rigidbody) continue;  // static scenery: the node flies on
      Stick(n, hit.rigidbody, hit.point + hit.normal * Config->Bias());
    }
}

void TapeCloth::Stick(Node& node, gb::Rigidbody* body, const glm::vec3& at) {
  _calculateNeighbours = true;
  _stuckThisStep = true;
  node.attachedBody = body;
  node.isAttached = true;
  node.position = node.prevPosition = at;
  node.attachOffset = body->transform().InverseTransformPoint(at);
  if (std::find(_processedAttachedBodies.begin(), _processedAttachedBodies.end(), body) ==
      _processedAttachedBodies.end()) {
    _processedAttachedBodies.push_back(body);
    _justAttachedBodies.push_back(body);
    AllAttachedBodies.push_back(body);
  }
  const std::size_t index = static_cast<std::size_t>(&node - _nodes.data());
  if (!_everAttached[index]) {
    _everAttached[index] = 1;
    AttachedNodes.push_back(&node);
    _onAttachedDirty = true;
  }
}

void TapeCloth::UpdateAverageSpeed() {
  float sum = 0;
  int free = 0;
  for (const Node& n : _nodes)
    if (!n.isAttached) {
      sum += glm::length(n.position - n.prevPosition);
      ++free;
    }
  _averageSpeed = free > 0 ? sum / static_cast<float>(free) : 0.0f;
}

}  // namespace gluebound
