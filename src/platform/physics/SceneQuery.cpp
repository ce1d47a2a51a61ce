/*
 * Answers overlap, swept-sphere and ray queries against the colliders of a Bullet world, by one of
 * two paths. On the closed-form path `Collect` asks the broad phase for objects near the query
 * volume, splits them into colliders, drops those `Sees` refuses and lets `Test` measure the rest.
 * The generic path hands the whole query to Bullet and maps its results back to colliders through
 * callbacks. Both feed a collector, which decides what is kept. The query sphere and the
 * start-overlap list are scratch state shared between queries, so one query must finish before the
 * next begins, and the sphere must be placed before a test that uses it.
 */
#include "platform/physics/SceneQuery.h"

#include <algorithm>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace gb {

using namespace bullet;

namespace {

// The mask has one bit per layer: layer 3 tests bit value 8. Masking with 31 keeps the shift in
// range, so layer 33 would test the same bit as layer 1.
bool Sees(const Collider& c, const SceneQuery::Filter& filter) {
  if (!c.IsAlive()) return false;
  if (!(filter.mask & (1u << (static_cast<unsigned>(c.gameObject().layer()) & 31u)))) return false;
  return filter.hitTriggers || !c.isTrigger();
}

// --- result rules ----------------------------------------------------------------------------------
// A collector is offered every visible collider whose test passed, in the broad phase's order.
// `reach` is how far a sweep still needs to look; `done` ends the walk early.

// Whether anything passes.
struct AnyHit {
  float reach = 0;
  bool found = false;
  bool done() const { return found; }
  void Offer(Collider&, const SweepContact&) { found = true; }
};

// Every collider that passes, once each.
struct AllHits {
  std::vector<Collider*>& out;
  float reach = 0;
  bool done() const { return false; }
  void Offer(Collider& c, const SweepContact&) {
    // The generic path offers a collider once per contact point, so repeats have to be dropped
    // here. The search is linear, which suits short result lists.
    if (std::find(out.begin(), out.end(), &c) == out.end()) out.push_back(&c);
  }
};

// The nearest, written into the caller's QueryHit; only a nearer hit replaces one already found.
struct NearestHit {
  // The caller's hit is written only when something is offered, so a miss leaves it as it was.
  QueryHit& hit;
  float reach;
  bool found = false;
  bool done() const { return false; }
  void Offer(Collider& c, const SweepContact& contact) {
    // The first hit is taken even at exactly the full distance; after that only a strictly nearer
    // one wins. Offers at 7, 4 and 4 keep the first 4. The check is needed because mesh tests look
    // along the whole path, not just up to `reach`.
    if (found && !(contact.distance < reach)) return;
    found = true;
    reach = contact.distance;
    hit.collider = &c;
    hit.distance = contact.distance;
    hit.point = contact.point;
    hit.normal = contact.normal;
  }
  // The attached body is looked up once, for the final winner, not for each nearer hit on the way.
  bool Finish() {
    if (found) hit.rigidbody = hit.collider->attachedRigidbody();
    return found;
  }
};

// --- Bullet's side -----------------------------------------------------------------------------

template <typename F>
struct BroadphaseVisitor : btBroadphaseAabbCallback {
  explicit BroadphaseVisitor(F& f) : visit(f) {}
  F& visit;
  // A Bullet collision world stores its collision object as the proxy's client object, which is
  // what the cast relies on.
  bool process(const btBroadphaseProxy* proxy) override {
    visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// An object stands for either a lone collider or a body. A body's box covers all its shapes, so
// each of its colliders is passed on even if only one is near; objects with another user index are
// skipped.
template <typename F>
void ForEachColliderOf(const btCollisionObject& o, F&& f) {
  if (o.getUserIndex() == kColliderObject) {
    f(*static_cast<Collider*>(o.getUserPointer()));
  } else if (o.getUserIndex() == kBodyObject) {
    for (Collider* c : static_cast<Rigidbody*>(o.getUserPointer())->colliders()) f(*c);
  }
}

using Accept = std::function<bool(const btCollisionObject*, int)>;

// Bullet's contact test, reduced to "does this touch": any point at or inside contact.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  Accept accept;  // false: the point does not count
  bool any = false;
  // Bullet may put the query sphere on either side of the pair, so the other object and its child
  // index are picked by comparing with `query`. A positive distance is a gap; zero counts as
  // touching, as in the closed-form overlap.
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = firstIsQuery ? index1 : index0;
    // `accept` runs for each touching point, even once `any` is set: the generic queries collect
    // colliders inside it.
    if (!accept || accept(other, index)) any = true;
    return 0;
  }
};

// Keeps the nearest accepted hit as a fraction of the path. A refused hit leaves the fraction
// alone, so a collider behind it can still be found; shrinking it first would hide everything
// further on.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  Accept accept;
  const btCollisionObject* object = nullptr;
  int index = -1;
  btVector3 point, normal;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child's index in the triangle index; -1 means no part
    // was named.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_hitFraction >= m_closestHitFraction || (accept && !accept(r.m_hitCollisionObject, child)))
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    index = child;
    // Despite its name, Bullet gives this sweep point in world space, so only the normal may need
    // rotating.
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Follows the same rule as the sweep, but stores no point: callers derive it from the fraction.
struct RayCallback : btCollisionWorld::RayResultCallback {
  Accept accept;
  const btCollisionObject* object = nullptr;
  int index = -1;
  btVector3 normal;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_hitFraction >= m_closestHitFraction || (accept && !accept(r.m_collisionObject, child)))
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // Bullet's own `hasHit()` reads this member, so it is kept in step with `object`.
    m_collisionObject = r.m_collisionObject;
    object = r.m_collisionObject;
    index = child;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

btTransform At(const glm::vec3& p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }

glm::vec3 End(const SceneQuery::Volume& v) { return v.origin + v.direction * v.maxDistance; }

}  // namespace

SceneQuery::SceneQuery(btCollisionWorld& world, btBroadphaseInterface& broadphase)
    : _world(world), _broadphase(broadphase) {
  // The object keeps a pointer to `_sphere`, so later radius changes apply without setting the
  // shape again.
  _sphereObject.setCollisionShape(&_sphere);
  _startOverlaps.reserve(16);
}

// Needed on the closed-form path too, since a candidate may be a mesh, which `TestMesh` checks
// with this sphere. Rays do not use it.
void SceneQuery::PlaceQuerySphere(const glm::vec3& center, float radius) {
  _sphere.setUnscaledRadius(radius);
  _sphereObject.setWorldTransform(At(center));
}

// --- the closed-form path: one candidate loop ----------------------------------------------------

template <SceneQuery::Volume::Kind kKind, typename Collector>
void SceneQuery::Collect(const Volume& v, const Filter& filter, Collector& out) {
  // Builds the box around the whole path: radius 1 moving 10 along x from the origin gives (-1,
  // -1, -1) to (11, 1, 1). Minimum and maximum are taken per axis because the direction may be
  // negative.
  glm::vec3 lo = v.origin, hi = v.origin;
  if constexpr (kKind != Volume::Kind::Sphere) {
    glm::vec3 end = End(v);
    lo = glm::min(v.origin, end);
    hi = glm::max(v.origin, end);
  }
  if constexpr (kKind != Volume::Kind::Ray) {
    lo -= glm::vec3(v.radius);
    hi += glm::vec3(v.radius);
  }
  // Tested as the broad phase finds them; once the collector is done, the rest are passed over.
  auto visit = [&](const btCollisionObject& o) {
    if (out.done()) return;
    // `done` is asked again for each collider, as the first of a body's several colliders may
    // already settle the query.
    ForEachColliderOf(o, [&](Collider& c) {
      if (!out.done() && Sees(c, filter)) Test<kKind>(v, o, c, out);
    });
  };
  BroadphaseVisitor<decltype(visit)> visitor{visit};
  _broadphase.aabbTest(ToBt(lo), ToBt(hi), visitor);
}

template <SceneQuery::Volume::Kind kKind, typename Collector>
void SceneQuery::Test(const Volume& v, const btCollisionObject& owner, Collider& c, Collector& out) {
  // Stays at its defaults for an overlap, whose collectors ignore it.
  SweepContact contact;
  if (!c.isPrimitive()) {
    if (TestMesh(v, owner, contact)) out.Offer(c, contact);
    return;
  }
  // The primitive as placed where Bullet has its collision object now.
  PrimitiveShape shape;
  PlaceInWorld(owner.getWorldTransform(), c._local, shape);
  bool passed;
  if constexpr (kKind == Volume::Kind::Sphere)
    passed = primitive::SphereOverlaps(shape, v.origin, v.radius);
  else
    passed = primitive::SweepSphere(shape, v.origin, v.direction, kKind == Volume::Kind::Ray ? 0.0f : v.radius,
                                    out.reach, contact);
  // Sweeps were limited to the collector's `reach`, which shrinks with each hit: after one at 4 on
  // a path of 10, a shape first met at 6 fails its test and never gets here.
  if (passed) out.Offer(c, contact);
}

// Tests one candidate with Bullet's narrow phase and returns the contact in the same form as the
// primitives. The callbacks have no `accept`, because the collider has already passed the filter.
// The cast is there because Bullet takes a non-const object.
bool SceneQuery::TestMesh(const Volume& v, const btCollisionObject& owner, SweepContact& contact) {
  auto* o = const_cast<btCollisionObject*>(&owner);
  if (v.kind == Volume::Kind::Ray) {
    RayCallback cb;
    btCollisionWorld::rayTestSingle(At(v.origin), At(End(v)), o, o->getCollisionShape(), o->getWorldTransform(), cb);
    if (!cb.object) return false;
    // Bullet reports a fraction of the path: 0.25 of a path of 8 is a distance of 2.
    contact.distance = cb.m_closestHitFraction * v.maxDistance;
    contact.point = v.origin + v.direction * contact.distance;
    contact.normal = glm::normalize(ToGlm(cb.normal));
    return true;
  }
  // The query sphere stands at the volume's origin (the sweep's start).
  TouchCallback touching;
  touching.query = &_sphereObject;
  _world.contactPairTest(&_sphereObject, o, touching);
  if (v.kind == Volume::Kind::Sphere) return touching.any;
  if (touching.any) return false;  // a sweep does not hit what it starts in
  SweepCallback cb;
  btCollisionWorld::objectQuerySingle(&_sphere, At(v.origin), At(End(v)), o, o->getCollisionShape(),
                                      o->getWorldTransform(), cb, 0.0f);
  if (!cb.object) return false;
  contact.distance = cb.m_closestHitFraction * v.maxDistance;
  contact.point = ToGlm(cb.point);
  contact.normal = glm::normalize(ToGlm(cb.normal));
  return true;
}

// --- the generic path ------------------------------------------------------------------------------

template <typename Collector>
void SceneQuery::GenericOverlap(const Filter& filter, Collector& out) {
  // Colliders are offered from inside `accept`, the one place where they are known, since the
  // callback itself only remembers that something touched. The contact is empty because overlap
  // collectors do not read it.
  TouchCallback cb;
  cb.query = &_sphereObject;
  cb.accept = [&](const btCollisionObject* o, int index) {
    Collider* c = ColliderOf(o, index);
    if (!c || !Sees(*c, filter)) return false;
    out.Offer(*c, SweepContact{});
    return true;
  };
  _world.contactTest(&_sphereObject, cb);
}

// --- the queries -----------------------------------------------------------------------------------

bool SceneQuery::CheckSphere(const glm::vec3& center, float radius, const Filter& filter, Path path) {
  PlaceQuerySphere(center, radius);
  AnyHit any;
  if (path == Path::BulletGeneric) GenericOverlap(filter, any);
  else Collect<Volume::Kind::Sphere>(Volume{Volume::Kind::Sphere, center, radius, {}, 0}, filter, any);
  return any.found;
}

std::size_t SceneQuery::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                      const Filter& filter, Path path) {
  // Clearing comes first because `AllHits` searches this list for repeats and its final size is
  // the count returned.
  results.clear();
  PlaceQuerySphere(center, radius);
  AllHits all{results};
  if (path == Path::BulletGeneric) GenericOverlap(filter, all);
  else Collect<Volume::Kind::Sphere>(Volume{Volume::Kind::Sphere, center, radius, {}, 0}, filter, all);
  return results.size();
}

// `direction` must be a unit vector, or fractions times `maxDistance` would not be distances.
// `maxDistance` must be finite, because the end point is computed from it: infinity times a zero
// component is NaN.
bool SceneQuery::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, QueryHit& hit,
                            float maxDistance, const Filter& filter, Path path) {
  PlaceQuerySphere(origin, radius);
  Volume v{Volume::Kind::Sweep, origin, radius, direction, maxDistance};
  NearestHit nearest{hit, maxDistance};
  if (path == Path::ClosedForm) {
    Collect<Volume::Kind::Sweep>(v, filter, nearest);
    return nearest.Finish();
  }
  // Bullet's sweep would report what the sphere starts in; find those first and pass over them.
  _startOverlaps.clear();
  TouchCallback touching;
  touching.query = &_sphereObject;
  // Takes whatever the sphere touches, unfiltered and possibly repeated; the sweep's `accept`
  // applies the filter, and repeats do not matter to its search.
  touching.accept = [&](const btCollisionObject* o, int index) {
    if (Collider* c = ColliderOf(o, index)) _startOverlaps.push_back(c);
    return true;
  };
  _world.contactTest(&_sphereObject, touching);
  SweepCallback cb;
  cb.accept = [&](const btCollisionObject* o, int index) {
    Collider* c = ColliderOf(o, index);
    return c && Sees(*c, filter) && std::find(_startOverlaps.begin(), _startOverlaps.end(), c) == _startOverlaps.end();
  };
  _world.convexSweepTest(&_sphere, At(origin), At(End(v)), cb, 0.0f);
  if (!cb.object) return false;
  float distance = cb.m_closestHitFraction * maxDistance;
  // `ColliderOf` cannot be null here, because `accept` refused hits without a collider. Going
  // through the collector fills the hit the same way as on the closed-form path.
  nearest.Offer(*ColliderOf(cb.object, cb.index), {distance, ToGlm(cb.point), glm::normalize(ToGlm(cb.normal))});
  return nearest.Finish();
}

bool SceneQuery::Raycast(const glm::vec3& origin, const glm::vec3& direction, QueryHit& hit, float maxDistance,
                         const Filter& filter, Path path) {
  // The radius is 0, and nothing places the query sphere, as neither path of a ray touches it.
  Volume v{Volume::Kind::Ray, origin, 0.0f, direction, maxDistance};
  NearestHit nearest{hit, maxDistance};
  if (path == Path::ClosedForm) {
    Collect<Volume::Kind::Ray>(v, filter, nearest);
    return nearest.Finish();
  }
  RayCallback cb;
  cb.accept = [&](const btCollisionObject* o, int index) {
    Collider* c = ColliderOf(o, index);
    return c && Sees(*c, filter);
  };
  _world.rayTest(ToBt(origin), ToBt(End(v)), cb);
  if (!cb.object) return false;
  float distance = cb.m_closestHitFraction * maxDistance;
  // The point is worked out along the ray from the fraction, just as `TestMesh` does for a single
  // object.
  nearest.Offer(*ColliderOf(cb.object, cb.index), {distance, origin + direction * distance,
                                                   glm::normalize(ToGlm(cb.normal))});
  return nearest.Finish();
}

}  // namespace gb
