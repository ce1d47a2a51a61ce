#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SceneQuery.h"
#include "platform/physics/SlotList.h"
#include "platform/physics/SpringJoint.h"

namespace gb {

using namespace bullet;

namespace {

// A dynamic body slower than these for Bullet's deactivation time (2 s) falls asleep with its
// island (a ragdoll and everything jointed to it): it is neither integrated nor collided until
// something wakes it.
constexpr float kSleepLinearSpeed = 0.2f;   // m/s
constexpr float kSleepAngularSpeed = 0.4f;  // rad/s
constexpr int kSolverIterations = 20;
// A spring between sleeping bodies wakes them once its length changes by this much.
constexpr float kSpringWakeStretch = 0.005f;

// The broad-phase rule for simulated pairs: the layer matrix; something must be dynamic, or a
// trigger must meet a body; never two parts of one body.
struct LayerFilter : btOverlapFilterCallback {
  const PhysicsLayers* layers = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // User index 2 holds the layer and user index 3 the flag bits. Both are plain copies, so
    // whoever changes a layer or a body's kind must refresh them; SyncPoses does so for layers and
    // RebuildBody for the flags of own objects.
    if (!layers->Collide(a->getUserIndex2(), b->getUserIndex2())) return false;
    int fa = a->getUserIndex3(), fb = b->getUserIndex3();
    int any = fa | fb;
    // The flags of both sides are pooled. Two static colliders have no flag and are dropped; a
    // static trigger and a kinematic body pass without anything dynamic. A trigger that rides a
    // body brings both bits itself, so it also passes against a plain static collider.
    if (!(any & kDynamicFlag) && !((any & kTriggerFlag) && (any & kHasBodyFlag))) return false;
    return true;
  }
};

// A steady clock, so that a change of the system time cannot distort a measured step.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Poses read back through a parent chain differ from the ones written by rounding only.
bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = glm::abs(a - b);
  // Grows with the largest coordinate of `a`, as float rounding does, but not below 1e-5: at a
  // coordinate of 1000 the tolerance is 0.01.
  float tolerance = 1e-5f * std::max({1.0f, std::abs(a.x), std::abs(a.y), std::abs(a.z)});
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// The number of ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// q and -q are the same rotation, hence the absolute value. For unit quaternions the limit allows
// a turn of roughly 0.05 degrees.
bool NearlyEqual(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f; }

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  LayerFilter filter;
  btEmptyShape emptyShape;  // of bodies without colliders
  SceneQuery queries{world, broadphase};

  // The registries: each entry keeps its position, so leaving is constant time.
  SlotList<Rigidbody> bodies{[](Rigidbody& b) -> std::uint32_t& { return b._registrySlot; }};
  // The bodies, shallower in the hierarchy first.
  SlotList<Rigidbody> parentsFirst{[](Rigidbody& b) -> std::uint32_t& { return b._orderSlot; }};
  bool orderDirty = false;
  SlotList<Collider> colliders{[](Collider& c) -> std::uint32_t& { return c._registrySlot; }};
  SlotList<Joint> joints{[](Joint& j) -> std::uint32_t& { return j._registrySlot; }};
  SlotList<Joint> springs{[](Joint& j) -> std::uint32_t& { return j._springSlot; }};
  SlotList<Rigidbody> newBodies{[](Rigidbody& b) -> std::uint32_t& { return b._newSlot; }};
  SlotList<Collider> dirtyColliders{[](Collider& c) -> std::uint32_t& { return c._dirtySlot; }};
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // kept until bodies are rebuilt
  bool dirty = false;
  bool jointsPending = false;

  ContactTracker contacts;
  std::vector<Joint*> broken;

  long steps = 0;
  DurationHistogram stepTimes;
};

// --- life ----------------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // The world comes into being at the first request, for instance from the first joint enabled,
  // and later calls find that same service.
  if (auto* world = engine.FindService<PhysicsWorld>()) return *world;
  return engine.AddService(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
  _impl->filter.layers = &_layers;
  _impl->world.getPairCache()->setOverlapFilterCallback(&_impl->filter);
  _impl->world.setGravity(btVector3(0, -9.81f, 0));
  // Boxes of awake objects only: sleeping ones do not move, and what we move ourselves (scenery,
  // kinematic and teleported bodies) gets its box then.
  _impl->world.setForceUpdateAllAabbs(false);
  // Same inputs, same results: no warm-starting from a previous run's random order.
  _impl->world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  // Ragdolls held together by tapes' fixed joints are loops of joints: ten iterations leave them
  // turning slowly for good, twenty let them come to rest (and sleep). Only awake islands pay.
  _impl->world.getSolverInfo().m_numIterations = kSolverIterations;
  _impl->broken.reserve(8);
  _phaseHandler = engine.AddPhaseHandler(FramePhase::PhysicsStep, [this] { Step(_engine.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  _engine.RemovePhaseHandler(_phaseHandler);
  // Whatever is still registered lets go of Bullet before the world goes.
  for (Joint* j : _impl->joints)
    if (j) Unregister(*j);
  for (Collider* c : _impl->colliders)
    if (c) Unregister(*c);
  for (Rigidbody* b : _impl->bodies)
    if (b) Unregister(*b);
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return _impl->world; }

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  _impl->world.setGravity(ToBt(gravity));
  for (Rigidbody* b : _impl->bodies)
    if (b && b->_rb) b->_rb->setGravity(b->_useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
}

PhysicsStats PhysicsWorld::stats() const {
  PhysicsStats s;
  s.bodies = static_cast<int>(_impl->bodies.count());
  s.joints = static_cast<int>(_impl->joints.count());
  s.contactsBegun = _impl->contacts.begun();
  s.steps = _impl->steps;
  s.stepMedianMs = _impl->stepTimes.Percentile(0.5) * 1000.0;
  s.stepP99Ms = _impl->stepTimes.Percentile(0.99) * 1000.0;
  return s;
}

std::size_t PhysicsWorld::contactTrackingBytes() const { return _impl->contacts.storageBytes(); }

std::vector<std::pair<Rigidbody*, Rigidbody*>> PhysicsWorld::StartingOverlaps(std::size_t limit, std::size_t* found) {
  // Deeper than this is more than Bullet's contact slop: the bodies were placed inside each other.
  constexpr float kOverlapDepth = 0.01f;
  // Enough to say how bad it is; a crowd of thousands would take seconds to count to the end.
  constexpr std::size_t kCountedOverlaps = 1000;
  struct Deepest : btCollisionWorld::ContactResultCallback {
    btScalar depth = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      depth = std::min(depth, cp.getDistance());
      return 0;
    }
  };
  Sync();
  BuildJoints();
  Impl& m = *_impl;
  m.world.updateAabbs();
  m.broadphase.calculateOverlappingPairs(&m.dispatcher);
  std::vector<std::pair<Rigidbody*, Rigidbody*>> pairs;
  std::size_t count = 0;
  btBroadphasePairArray& candidates = m.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < candidates.size(); ++i) {
    auto* o0 = static_cast<btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
    if (o0->getUserIndex() != kBodyObject || o1->getUserIndex() != kBodyObject) continue;
    auto* a = static_cast<Rigidbody*>(o0->getUserPointer());
    auto* b = static_cast<Rigidbody*>(o1->getUserPointer());
    if (a->_isKinematic || b->_isKinematic || !m.dispatcher.needsCollision(o0, o1)) continue;
    Deepest deepest;
    m.world.contactPairTest(o0, o1, deepest);
    if (!(deepest.depth < -kOverlapDepth)) continue;
    if (++count <= limit) pairs.emplace_back(a, b);
    if (count == kCountedOverlaps) break;
  }
  if (found) *found = count;
  return pairs;
}

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  GB_ASSERT(!c._world, "a collider joined a physics world twice");
  c._world = this;
  _impl->colliders.Add(c);
  MarkDirty(c);
}

void PhysicsWorld::MarkDirty(Collider& c) {
  if (!_impl->dirtyColliders.Contains(c)) _impl->dirtyColliders.Add(c);
  _impl->dirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  DetachCollider(c);
  for (Rigidbody* b : _impl->bodies)
    if (b && b->_shapeDirty) BuildBodyShape(*b);
  _impl->retiredShapes.clear();
  _impl->colliders.Remove(c);
  _impl->dirtyColliders.Remove(c);
  _impl->contacts.Forget(c);
  c._world = nullptr;
}

void PhysicsWorld::Register(Rigidbody& b) {
  GB_ASSERT(!b._world && !b._rb, "a body joined a physics world twice");
  b._world = this;
  _impl->bodies.Add(b);
  _impl->newBodies.Add(b);
  _impl->orderDirty = true;
  _impl->dirty = true;
  _impl->jointsPending = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  for (Joint* j : _impl->joints)
    if (j && j->_built && (j->_bodyA == &b || j->_bodyB == &b)) {
      TearDownJoint(*j);
      _impl->jointsPending = true;
    }
  for (Collider* c : _impl->colliders)
    if (c && c->_body == &b) {
      c->_body = nullptr;
      c->_childIndex = -1;
      MarkDirty(*c);
    }
  if (b._rb) {
    if (b._rb->isInWorld()) _impl->world.removeRigidBody(b._rb.get());
    b._rb.reset();
  }
  b._compound.reset();
  b._colliders.clear();
  _impl->bodies.Remove(b);
  _impl->parentsFirst.Remove(b);
  _impl->newBodies.Remove(b);
  b._world = nullptr;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  if (!b._rb) return;
  if (b._rb->isInWorld()) _impl->world.removeRigidBody(b._rb.get());
  b.ApplyMassProperties();
  _impl->world.addRigidBody(b._rb.get());
  int flags = kHasBodyFlag | (b._isKinematic ? 0 : kDynamicFlag);
  for (Collider* c : _impl->colliders)
    if (c && c->_body == &b && c->_ownObject) c->_ownObject->setUserIndex3(flags | (c->_isTrigger ? kTriggerFlag : 0));
}

void PhysicsWorld::Register(Joint& j) {
  GB_ASSERT(!j._world && !j._built, "a joint joined a physics world twice");
  j._world = this;
  _impl->joints.Add(j);
  if (dynamic_cast<SpringJoint*>(&j)) _impl->springs.Add(j);
  _impl->jointsPending = true;
}

void PhysicsWorld::Unregister(Joint& j) {
  TearDownJoint(j);
  _impl->joints.Remove(j);
  _impl->springs.Remove(j);
  // A joint let go while broken ones are reported (by another's break hook) is passed over.
  std::replace(_impl->broken.begin(), _impl->broken.end(), &j, static_cast<Joint*>(nullptr));
  j._world = nullptr;
}

// --- building ------------------------------------------------------------------------------------

void PhysicsWorld::Sync() {
  // Costs one test when nothing has changed, so the queries can call it first and see colliders
  // registered since the last step.
  if (!_impl->dirty) return;
  _impl->dirty = false;
  BuildColliders();
}

void PhysicsWorld::BuildColliders() {
  // New bodies first: colliders beneath them move from wherever they were into them.
  for (Rigidbody* b : _impl->newBodies) {
    if (!b) continue;
    btTransform start = ToBt(b->transform().position(), b->transform().rotation());
    btRigidBody::btRigidBodyConstructionInfo info(b->_mass, nullptr, &_impl->emptyShape);
    info.m_startWorldTransform = start;
    b->_rb = std::make_unique<btRigidBody>(info);
    b->_rb->setUserPointer(b);
    b->_rb->setUserIndex(kBodyObject);
    b->_rb->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    b->_writtenPosition = b->transform().position();
    b->_writtenRotation = b->transform().rotation();
    b->_poseSeen = false;
    b->_shapeDirty = true;
    for (Collider* c : _impl->colliders)
      if (c && (c->transform().IsChildOf(&b->transform()) || &c->gameObject() == &b->gameObject())) MarkDirty(*c);
  }
  _impl->newBodies.Clear();
  _impl->dirty = false;
  for (std::size_t i = 0; i < _impl->dirtyColliders.size(); ++i) {
    if (!_impl->dirtyColliders[i]) continue;
    Collider& c = *_impl->dirtyColliders[i];
    DetachCollider(c);
    AttachCollider(c);
  }
  _impl->dirtyColliders.Clear();
  for (Rigidbody* b : _impl->bodies)
    if (b && b->_shapeDirty) BuildBodyShape(*b);
  _impl->retiredShapes.clear();
}

// Undoes both outcomes of AttachCollider, an object of its own or a place in a body's compound,
// and does nothing for a collider that has neither. A trigger or mesh on a body has `_ownObject`
// as well as `_body`, so both parts run.
void PhysicsWorld::DetachCollider(Collider& c) {
  if (c._ownObject) {
    _impl->world.removeCollisionObject(c._ownObject.get());
    c._ownObject.reset();
  }
  if (c._body) {
    std::erase(c._body->_colliders, &c);
    c._body->_shapeDirty = true;
    c._body = nullptr;
    c._childIndex = -1;
  }
  // A body's compound may still point at the shape until that body is rebuilt.
  if (c._shape) _impl->retiredShapes.push_back(std::move(c._shape));
}

void PhysicsWorld::AttachCollider(Collider& c) {
  Rigidbody* body = nullptr;
  for (const Transform* t = &c.transform(); t && !body; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* b = dynamic_cast<Rigidbody*>(component.get()); b && b->_world == this && b->_rb) {
        body = b;
        break;
      }
  const Transform& t = c.transform();
  c._shape = c.BuildShape(t.lossyScale(), c._local);
  glm::vec3 position = t.TransformPoint(c._center);
  glm::quat rotation = t.rotation();
  if (body && c.isPrimitive() && !c._isTrigger) {
    glm::quat inv = glm::conjugate(body->_writtenRotation);
    c._local.position = inv * (position - body->_writtenPosition);
    c._local.basis = glm::mat3_cast(inv * rotation);
    c._body = body;
    body->_colliders.push_back(&c);
    body->_shapeDirty = true;
    return;
  }
  c._body = body;
  c._local.position = glm::vec3(0.0f);
  c._local.basis = glm::mat3(1.0f);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c._shape.get());
  object->setWorldTransform(ToBt(position, rotation));
  object->setUserPointer(&c);
  object->setUserIndex(kColliderObject);
  object->setUserIndex2(c.gameObject().layer());
  int flags = (c._isTrigger ? kTriggerFlag : 0) |
              (body ? kHasBodyFlag | (body->_isKinematic ? 0 : kDynamicFlag) : 0);
  object->setUserIndex3(flags);
  if (c._isTrigger) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Scenery sleeps, as Bullet's static bodies do: a sleeping body lying on it is then left out of
  // the narrow phase. What rides a body stays awake with it.
  object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c._lastOwnPosition = position;
  c._lastOwnRotation = rotation;
  c._poseSeen = false;
  _impl->world.addCollisionObject(object.get());
  c._ownObject = std::move(object);
}

// Puts the body's attached colliders into one new compound and adds the body to the world again.
// It is out of the world meanwhile, so Bullet works out its bounds and pairs afresh from the new
// shape.
void PhysicsWorld::BuildBodyShape(Rigidbody& b) {
  b._shapeDirty = false;
  if (!b._rb) return;
  if (b._rb->isInWorld()) _impl->world.removeRigidBody(b._rb.get());
  std::unique_ptr<btCompoundShape> compound;
  if (!b._colliders.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b._colliders.size()));
    for (std::size_t i = 0; i < b._colliders.size(); ++i) {
      Collider* c = b._colliders[i];
      // Children are added in list order, so child i of the compound is `_colliders[i]`.
      c->_childIndex = static_cast<int>(i);
      compound->addChildShape(ToBt(c->_local.position, glm::quat_cast(c->_local.basis)), c->_shape.get());
    }
    b._rb->setCollisionShape(compound.get());
  } else {
    b._rb->setCollisionShape(&_impl->emptyShape);
  }
  // Frees the old compound, which must not happen before the body has been given its new shape.
  b._compound = std::move(compound);
  // For simulated contacts the layer of the body's object counts for the whole compound, whereas
  // SeesCollider looks at the layer of each collider's own object.
  b._rb->setUserIndex2(b.gameObject().layer());
  b.ApplyMassProperties();
  _impl->world.addRigidBody(b._rb.get());
  // Must follow addRigidBody, which gives a dynamic body the world's gravity and would overwrite a
  // zero set earlier.
  b._rb->setGravity(b._useGravity ? _impl->world.getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorld::BuildJoints() {
  if (!_impl->jointsPending) return;
  _impl->jointsPending = false;
  float step = _engine.time().fixedDeltaTime;
  for (Joint* j : _impl->joints) {
    if (!j || j->_built || j->_broken) continue;
    Rigidbody* a = j->body();
    Rigidbody* b = j->connectedBody.Get();
    if (!a || a->_world != this || !a->_rb || (b && (b->_world != this || !b->_rb)) || a == b) {
      _impl->jointsPending = true;  // try again once the bodies exist
      continue;
    }
    const btTransform& ta = a->_rb->getWorldTransform();
    btVector3 anchorA = ToBt(j->anchor * j->transform().lossyScale());
    btVector3 worldAnchor = ta * anchorA;
    btVector3 anchorB;
    if (j->autoConfigureConnectedAnchor) {
      anchorB = b ? b->_rb->getWorldTransform().inverse() * worldAnchor : worldAnchor;
      j->connectedAnchor = b ? b->transform().InverseTransformPoint(ToGlm(worldAnchor)) : ToGlm(worldAnchor);
    } else {
      anchorB = b ? ToBt(j->connectedAnchor * b->transform().lossyScale()) : ToBt(j->connectedAnchor);
    }
    btRigidBody& rbB = b ? *b->_rb : btTypedConstraint::getFixedBody();
    j->_constraint = j->MakeConstraint(*a->_rb, rbB, ToGlm(anchorA), ToGlm(anchorB));
    if (j->_constraint) {
      if (j->breakForce < std::numeric_limits<float>::max()) j->_constraint->setBreakingImpulseThreshold(j->breakForce * step);
      _impl->world.addConstraint(j->_constraint.get(), !j->enableCollision);
    } else if (b && !j->enableCollision) {
      a->_rb->setIgnoreCollisionCheck(b->_rb.get(), true);
      b->_rb->setIgnoreCollisionCheck(a->_rb.get(), true);
    }
    j->_bodyA = a;
    j->_bodyB = b;
    j->_anchorA = ToGlm(anchorA);
    j->_anchorB = ToGlm(anchorB);
    j->_built = true;
    a->_rb->activate(true);
    if (b) b->_rb->activate(true);
  }
}

void PhysicsWorld::TearDownJoint(Joint& j) {
  if (!j._built) return;
  GB_ASSERT(j._bodyA && j._bodyA->_world == this && (!j._bodyB || j._bodyB->_world == this),
            "a built joint holds a body that left its physics world");
  if (j._constraint) {
    _impl->world.removeConstraint(j._constraint.get());
    j._constraint.reset();
  } else if (j._bodyB && !j.enableCollision && j._bodyA->_rb && j._bodyB->_rb) {
    j._bodyA->_rb->setIgnoreCollisionCheck(j._bodyB->_rb.get(), false);
    j._bodyB->_rb->setIgnoreCollisionCheck(j._bodyA->_rb.get(), false);
  }
  j._built = false;
  j._bodyA = j._bodyB = nullptr;
}

// --- stepping ------------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
  double start = Now();
  // No registry is walked between steps, so their gaps close here.
  for (auto* list : {&_impl->bodies, &_impl->parentsFirst}) list->CompactIfWorthIt();
  for (auto* list : {&_impl->joints, &_impl->springs}) list->CompactIfWorthIt();
  _impl->colliders.CompactIfWorthIt();
  Sync();
  BuildJoints();
  SyncPoses(seconds);
  ApplySprings(seconds);
  _impl->world.stepSimulation(seconds, 0, seconds);
  WriteBackPoses();
  ReportBrokenJoints();
  DeliverContacts();
  ++_impl->steps;
  _impl->stepTimes.Add(Now() - start);
}

void PhysicsWorld::SyncPoses(float seconds) {
  // A transform whose pose version has not moved since the last comparison (a body lying still,
  // a wall) has the pose then compared: its world values need not be read again.
  auto samePoseAsSeen = [](const auto& item, const Transform& t) {
    return item._poseSeen && item._seenPose == t.poseVersion();
  };
  auto noteSeen = [](auto& item, const Transform& t) {
    item._seenPose = t.poseVersion();
    item._poseSeen = true;
  };
  for (Rigidbody* b : _impl->bodies) {
    btRigidBody* rb = b ? b->_rb.get() : nullptr;
    if (!rb) continue;
    rb->setUserIndex2(b->gameObject().layer());
    Transform& t = b->transform();
    const bool moved = b->_hasMovePosition || b->_hasMoveRotation;
    if (b->_isKinematic) {
      // A still kinematic body asleep stays so: nothing below would change.
      if (!moved && rb->getActivationState() == ISLAND_SLEEPING && samePoseAsSeen(*b, t)) continue;
      if (moved)
        t.SetPositionAndRotation(b->_hasMovePosition ? b->_movePosition : t.position(),
                                 b->_hasMoveRotation ? b->_moveRotation : t.rotation());
      const glm::vec3 p = t.position();
      const glm::quat q = t.rotation();
      noteSeen(*b, t);
      // A kinematic body that stands still sleeps: Bullet wakes every body touching an awake one,
      // and a wall would otherwise keep whatever lies against it awake for good. One that moves
      // is awake and pushes.
      if (p == b->_writtenPosition && q == b->_writtenRotation) {
        if (rb->getActivationState() != ISLAND_SLEEPING) {
          rb->setLinearVelocity(btVector3(0, 0, 0));
          rb->setAngularVelocity(btVector3(0, 0, 0));
          rb->setInterpolationWorldTransform(rb->getWorldTransform());
          rb->forceActivationState(ISLAND_SLEEPING);
        }
      } else {
        rb->forceActivationState(DISABLE_DEACTIVATION);
      }
      // Bullet derives the kinematic velocity from the last pose and this one.
      b->_writtenPosition = p;
      b->_writtenRotation = q;
      rb->setWorldTransform(ToBt(p, q));
    } else {
      // Unmoved since the last comparison, the transform still matches the written pose.
      if (moved || !samePoseAsSeen(*b, t)) {
        glm::vec3 p = t.position();
        glm::quat q = t.rotation();
        if (b->_hasMovePosition) p = b->_movePosition;
        if (b->_hasMoveRotation) q = b->_moveRotation;
        if (!NearlyEqual(p, b->_writtenPosition) || !NearlyEqual(q, b->_writtenRotation)) {
          if (moved) t.SetPositionAndRotation(p, q);
          btTransform pose = ToBt(p, q);
          rb->setWorldTransform(pose);
          rb->setInterpolationWorldTransform(pose);
          rb->activate(true);
          b->_writtenPosition = p;
          b->_writtenRotation = q;
        }
        t.position();
        noteSeen(*b, t);
      }
      if (rb->isActive()) {
        float linear = std::max(0.0f, 1.0f - b->drag * seconds);
        float angular = std::max(0.0f, 1.0f - b->angularDrag * seconds);
        if (linear != 1.0f) rb->setLinearVelocity(rb->getLinearVelocity() * linear);
        if (angular != 1.0f) rb->setAngularVelocity(rb->getAngularVelocity() * angular);
      }
    }
    b->_hasMovePosition = b->_hasMoveRotation = false;
  }
  for (Collider* c : _impl->colliders) {
    btCollisionObject* o = c ? c->_ownObject.get() : nullptr;
    if (!o) continue;
    o->setUserIndex2(c->gameObject().layer());
    const Transform& t = c->transform();
    if (samePoseAsSeen(*c, t)) continue;
    glm::vec3 p = t.TransformPoint(c->_center);
    glm::quat q = t.rotation();
    noteSeen(*c, t);
    if (p == c->_lastOwnPosition && q == c->_lastOwnRotation) continue;
    c->_lastOwnPosition = p;
    c->_lastOwnRotation = q;
    o->setWorldTransform(ToBt(p, q));
    _impl->world.updateSingleAabb(o);
  }
}

void PhysicsWorld::ApplySprings(float dt) {
  for (Joint* j : _impl->springs) {
    if (!j || !j->_built) continue;
    auto* s = static_cast<SpringJoint*>(j);
    btRigidBody* a = s->_bodyA->_rb.get();
    btRigidBody* b = s->_bodyB ? s->_bodyB->_rb.get() : nullptr;
    btVector3 pa = a->getWorldTransform() * ToBt(s->_anchorA);
    btVector3 pb = b ? b->getWorldTransform() * ToBt(s->_anchorB) : ToBt(s->_anchorB);
    btVector3 delta = pb - pa;
    float d = delta.length();
    // Bullet's islands know nothing of these springs, so they keep their ends asleep or wake them
    // themselves: a spring whose dynamic ends all sleep holds the tension it had when they fell
    // asleep, until its length changes (the other end moved); then both ends wake.
    const bool aSleeps = !a->isStaticOrKinematicObject() && !a->isActive();
    const bool bSleeps = b && !b->isStaticOrKinematicObject() && !b->isActive();
    const bool anyAwake = (!a->isStaticOrKinematicObject() && a->isActive()) ||
                          (b && !b->isStaticOrKinematicObject() && b->isActive());
    if (aSleeps || bSleeps) {
      if (std::abs(d - s->_settledDistance) > kSpringWakeStretch) {
        a->activate(true);
        if (b) b->activate(true);
        s->_settledDistance = d;
      } else if (!anyAwake) {
        s->_distance = d;
        continue;  // _force stays as it was: the spring still holds what it held
      }
    } else {
      s->_settledDistance = d;
    }
    s->_distance = d;
    s->_force = 0;
    if (d < 1e-6f) continue;
    float stretch = d > s->restMax() ? d - s->restMax() : (d < s->restMin() ? d - s->restMin() : 0.0f);
    if (stretch == 0.0f) continue;
    btVector3 u = delta / d;
    btVector3 ra = pa - a->getCenterOfMassPosition();
    btVector3 rb = b ? pb - b->getCenterOfMassPosition() : btVector3(0, 0, 0);
    btVector3 va = a->getVelocityInLocalPoint(ra);
    btVector3 vb = b ? b->getVelocityInLocalPoint(rb) : btVector3(0, 0, 0);
    float separating = (vb - va).dot(u);
    float inverseMass = a->computeImpulseDenominator(pa, u) + (b ? b->computeImpulseDenominator(pb, u) : 0.0f);
    if (inverseMass <= 0.0f) continue;
    // Implicit in the spring and the damper, so stiff springs on light bodies stay stable.
    float k = s->spring, c = s->damper;
    float impulse = dt * (k * stretch + (c + dt * k) * separating) / (1.0f + dt * (c + dt * k) * inverseMass);
    s->_force = std::abs(impulse) / dt;
    // Pushing an awake body needs no activation, and activating it would restart its count
    // towards sleep in every step the spring pulls; a sleeping end only takes the push once woken.
    if (a->isActive()) a->applyImpulse(u * impulse, ra);
    if (b && b->isActive()) b->applyImpulse(-u * impulse, rb);
  }
}

void PhysicsWorld::WriteBackPoses() {
  auto samePoseAsSeen = [](const Collider& c, const Transform& t) { return c._poseSeen && c._seenPose == t.poseVersion(); };
  auto noteSeen = [](Collider& c, const Transform& t) {
    c._seenPose = t.poseVersion();
    c._poseSeen = true;
  };
  // A parent's new pose moves its children, so parents go first and children then land where
  // their own bodies are (ragdoll bones nest).
  if (_impl->orderDirty) {
    _impl->orderDirty = false;
    _impl->parentsFirst.Clear();
    for (Rigidbody* b : _impl->bodies)
      if (b) _impl->parentsFirst.Add(*b);
    _impl->parentsFirst.StableSort(
        [](Rigidbody* a, Rigidbody* b) { return Depth(a->transform()) < Depth(b->transform()); });
  }
  for (Rigidbody* b : _impl->parentsFirst) {
    if (!b) continue;
    btRigidBody* rb = b->_rb.get();
    if (!rb || b->_isKinematic || !rb->isActive()) continue;
    const btTransform& pose = rb->getWorldTransform();
    glm::vec3 p = ToGlm(pose.getOrigin());
    glm::quat q = ToGlm(pose.getRotation());
    b->transform().SetPositionAndRotation(p, q);
    b->_writtenPosition = p;
    b->_writtenRotation = q;
  }
  // Triggers and meshes riding dynamic bodies follow them within the step.
  for (Collider* c : _impl->colliders) {
    btCollisionObject* o = c ? c->_ownObject.get() : nullptr;
    if (!o || !c->_body || c->_body->_isKinematic) continue;
    const Transform& t = c->transform();
    if (samePoseAsSeen(*c, t)) continue;
    glm::vec3 p = t.TransformPoint(c->_center);
    glm::quat q = t.rotation();
    noteSeen(*c, t);
    if (p == c->_lastOwnPosition && q == c->_lastOwnRotation) continue;
    c->_lastOwnPosition = p;
    c->_lastOwnRotation = q;
    o->setWorldTransform(ToBt(p, q));
    _impl->world.updateSingleAabb(o);
  }
}

void PhysicsWorld::ReportBrokenJoints() {
  auto& broken = _impl->broken;
  broken.clear();
  for (Joint* j : _impl->joints) {
    if (!j || !j->_built) continue;
    bool snapped = j->_constraint ? !j->_constraint->isEnabled() : static_cast<SpringJoint*>(j)->_force > j->breakForce;
    if (snapped) broken.push_back(j);
  }
  for (std::size_t i = 0; i < broken.size(); ++i) {
    Joint* j = broken[i];
    if (!j) continue;
    TearDownJoint(*j);
    j->_broken = true;
    const auto& components = j->gameObject().components();
    for (std::size_t k = 0; k < components.size(); ++k)
      if (components[k]->isActiveAndEnabled()) components[k]->OnJointBreak(j->breakForce);
    JointBrokenEvent.Raise(j);
    _engine.Destroy(j);
  }
  broken.clear();
}

void PhysicsWorld::DeliverContacts() { _impl->contacts.Update(_impl->dispatcher); }

// --- queries -------------------------------------------------------------------------------------

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                         : triggers == QueryTriggerInteraction::Collide;
}

namespace {

// Longest query the broad phase is asked about; "no limit" means this.
constexpr float kLongestQuery = 1e5f;

// A direction and length a cast can take, made unit and capped; false for none.
bool CastDirection(const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
  float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
  unit = direction / length;
  maxDistance = std::min(maxDistance, kLongestQuery);
  return true;
}

}  // namespace

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask,
                               QueryTriggerInteraction triggers) {
  Sync();
  return _impl->queries.CheckSphere(center, radius, {mask, HitTriggers(triggers)}, queryPath);
}

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                        LayerMask mask, QueryTriggerInteraction triggers) {
  Sync();
  return _impl->queries.OverlapSphere(center, radius, results, {mask, HitTriggers(triggers)}, queryPath);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, QueryHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  Sync();
  glm::vec3 dir;
  if (!CastDirection(direction, maxDistance, dir)) return false;
  return _impl->queries.SphereCast(origin, radius, dir, hit, maxDistance, {mask, HitTriggers(triggers)}, queryPath);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, QueryHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
  Sync();
  glm::vec3 dir;
  if (!CastDirection(direction, maxDistance, dir)) return false;
  return _impl->queries.Raycast(origin, dir, hit, maxDistance, {mask, HitTriggers(triggers)}, queryPath);
}

}  // namespace gb
