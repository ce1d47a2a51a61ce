#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsStats.h"
#include "platform/physics/QueryHit.h"

class btDiscreteDynamicsWorld;

namespace gb {

class Collider;
class Joint;
class Rigidbody;

/// The rigid-body world of one engine, over Bullet: bodies, colliders and joints register
/// themselves here when enabled; one step runs in every fixed step of the engine's frame
/// (`FramePhase::PhysicsStep`), after which contact and trigger hooks are delivered. Identical
/// inputs give identical results. Main thread only.
class PhysicsWorld : public EngineService {
public:
  /// The engine's world, made on first use.
  static PhysicsWorld& Of(Engine& engine);

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Engine& engine() const { return _engine; }

  // --- settings ------------------------------------------------------------------------------
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  /// Which layer pairs collide (queries take their own masks).
  PhysicsLayers& layers() { return _layers; }
  const PhysicsLayers& layers() const { return _layers; }
  /// Whether queries that do not say otherwise see trigger colliders.
  bool queriesHitTriggers = true;

  /// How queries reach their answer: the closed-form path asks the broad phase for candidates
  /// and tests sphere, capsule and box colliders exactly (meshes through Bullet); the generic
  /// path runs Bullet's `contactTest`/`convexSweepTest`/`rayTest` for everything. Both give the
  /// same answers; the generic one is kept to measure and check the other against.
  enum class QueryPath { ClosedForm, BulletGeneric };
  QueryPath queryPath = QueryPath::ClosedForm;

  // --- queries (layer masks select colliders by their object's layer) -------------------------
  /// The first collider a sphere meets moving from `origin` along `direction` (need not be
  /// unit) for at most `maxDistance`. Colliders the sphere overlaps at its start are not hit.
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, QueryHit& hit, float maxDistance,
                  LayerMask mask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Whether any collider overlaps (or touches) the sphere.
  bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider overlapping the sphere, once each, into `results` (cleared first; its
  /// storage is reused). Returns how many.
  std::size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                            LayerMask mask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The first collider on the ray; a collider the ray starts inside is not hit.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, QueryHit& hit, float maxDistance,
               LayerMask mask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- stepping ------------------------------------------------------------------------------
  /// One simulation step of `seconds`; the engine calls it every fixed step.
  void Step(float seconds);
  /// Builds what was registered or changed since the last step (queries and bodies call it).
  void Sync();

  PhysicsStats stats() const;
  /// Bytes the contact and trigger tracking holds, for measuring what touching pairs cost.
  std::size_t contactTrackingBytes() const;

  /// Pairs of dynamic bodies that overlap where they stand now, deeper than a resting touch, and
  /// would push each other apart at the first step (pairs that may not collide, by layer or by a
  /// joint between them, are left out). Builds what is registered but does not step. At most
  /// `limit` pairs, in the broad phase's order; `found` (when given) counts them, up to 1,000. For the
  /// asset checker: bodies placed inside each other fly apart, and a crowd of them at one point
  /// costs a contact for every two.
  std::vector<std::pair<Rigidbody*, Rigidbody*>> StartingOverlaps(std::size_t limit, std::size_t* found = nullptr);
  /// Every body raises this as it goes, after its own `OnDestroyed`.
  Event<Rigidbody*> BodyDestroyedEvent;
  /// A joint broke; it is destroyed at the end of the frame.
  Event<Joint*> JointBrokenEvent;

  /// Bullet's world, for the physics components and side-by-side measurements.
  btDiscreteDynamicsWorld& bulletWorld();

private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  struct Impl;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void MarkDirty(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void RebuildBody(Rigidbody& body);  // after a kinematic switch or a change of shapes
  void Register(Joint& joint);
  void Unregister(Joint& joint);

  void BuildColliders();
  void DetachCollider(Collider& collider);
  void AttachCollider(Collider& collider);
  void BuildBodyShape(Rigidbody& body);
  void BuildJoints();
  void TearDownJoint(Joint& joint);
  void SyncPoses(float seconds);
  void ApplySprings(float seconds);
  void WriteBackPoses();
  void ReportBrokenJoints();
  void DeliverContacts();
  bool HitTriggers(QueryTriggerInteraction triggers) const;

  Engine& _engine;
  PhysicsLayers _layers;
  std::unique_ptr<Impl> _impl;
  int _phaseHandler = 0;
};

}  // namespace gb
