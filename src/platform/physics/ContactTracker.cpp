#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <cstdint>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace gb {

using namespace bullet;

namespace {
// Contact points farther apart than this are Bullet's look-ahead, not a touch.
constexpr float kTouchDistance = 0.005f;
}  // namespace

// One record a touching pair of colliders (not a point): objects starting inside each other
// make a pair for every two of them, so what each costs here adds up.
struct ContactTracker::Pair {
  int idA = 0, idB = 0;  // collider instance ids, idA < idB
  Collider* a = nullptr;
  Collider* b = nullptr;
  glm::vec3 impulseOnA{0.0f};
  glm::vec3 point{0.0f};   // on b
  glm::vec3 normal{0.0f};  // from b towards a
  bool trigger = false;
  bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool SameKey(const Pair& o) const { return idA == o.idA && idB == o.idB; }
};

// A touching point, by where Bullet keeps it: sorted by pair, the points of one pair are folded
// into its record.
struct ContactTracker::Point {
  int idA = 0, idB = 0;
  int manifold = 0;
  std::uint16_t index = 0;  // in its manifold
  bool swap = false;        // Bullet's body 1 holds a
  bool operator<(const Point& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool SameKey(const Point& o) const { return idA == o.idA && idB == o.idB; }
};

ContactTracker::ContactTracker() {
  _points.reserve(256);
  _current.reserve(256);
  _previous.reserve(256);
}

ContactTracker::~ContactTracker() = default;


namespace {

void Tell(GameObject& target, const Collision& collision, bool trigger, Collider& other, int phase) {
  const auto& components = target.components();
  for (std::size_t k = 0; k < components.size(); ++k) {
    Component* c = components[k].get();
    if (!c->isActiveAndEnabled()) continue;
    if (trigger) {
      if (phase == 0) c->OnTriggerEnter(other);
      else if (phase == 1) c->OnTriggerStay(other);
      else c->OnTriggerExit(other);
    } else {
      if (phase == 0) c->OnCollisionEnter(collision);
      else if (phase == 1) c->OnCollisionStay(collision);
      else c->OnCollisionExit(collision);
    }
  }
}

// Tells `self`'s object, and its body's object when that is another one, about `other`.
void TellSide(Collider& self, Collider& other, const ContactTracker::Pair& p, bool selfIsA, int phase) {
  Rigidbody* otherBody = other.attachedRigidbody();
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = otherBody;
  collision.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
  collision.impulse = selfIsA ? p.impulseOnA : -p.impulseOnA;
  collision.point = p.point;
  collision.normal = selfIsA ? p.normal : -p.normal;
  Tell(self.gameObject(), collision, p.trigger, other, phase);
  Rigidbody* selfBody = self.attachedRigidbody();
  if (selfBody && &selfBody->gameObject() != &self.gameObject() && self.IsAlive() && other.IsAlive())
    Tell(selfBody->gameObject(), collision, p.trigger, other, phase);
}

}  // namespace

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
  auto& current = _current;
  auto& previous = _previous;
  std::swap(current, previous);
  std::erase_if(previous, [](const Pair& p) { return !p.a; });
  current.clear();
  _points.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      if (point.getDistance() > kTouchDistance) continue;
      Collider* c0 = ColliderOf(o0, point.m_index0);
      Collider* c1 = ColliderOf(o1, point.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      Point p;
      p.swap = c1->GetInstanceID() < c0->GetInstanceID();
      p.idA = p.swap ? c1->GetInstanceID() : c0->GetInstanceID();
      p.idB = p.swap ? c0->GetInstanceID() : c1->GetInstanceID();
      p.manifold = m;
      p.index = static_cast<std::uint16_t>(i);
      _points.push_back(p);
    }
  }
  std::sort(_points.begin(), _points.end());
  // One record per pair: impulses add up, the first point stands for the contact.
  for (std::size_t i = 0; i < _points.size(); ++i) {
    const Point& at = _points[i];
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(at.manifold);
    const btManifoldPoint& point = manifold->getContactPoint(at.index);
    // Bullet's normal points from body 1 to body 0; the impulse pushes body 0 along it.
    btVector3 normalTo0 = point.m_normalWorldOnB;
    btVector3 impulseOn0 = normalTo0 * point.getAppliedImpulse();
    glm::vec3 impulseOnA = ToGlm(at.swap ? -impulseOn0 : impulseOn0);
    if (i > 0 && _points[i - 1].SameKey(at)) {
      current.back().impulseOnA += impulseOnA;
      continue;
    }
    Collider* c0 = ColliderOf(manifold->getBody0(), point.m_index0);
    Collider* c1 = ColliderOf(manifold->getBody1(), point.m_index1);
    Pair& p = current.emplace_back();
    p.idA = at.idA;
    p.idB = at.idB;
    p.a = at.swap ? c1 : c0;
    p.b = at.swap ? c0 : c1;
    p.trigger = c0->isTrigger() || c1->isTrigger();
    p.impulseOnA = impulseOnA;
    p.normal = ToGlm(at.swap ? -normalTo0 : normalTo0);
    p.point = ToGlm(at.swap ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
  }

  // Walk both sorted lists: only in current = begin, in both = stay, only in previous = end.
  std::size_t i = 0, k = 0;
  while (i < current.size() || k < previous.size()) {
    int phase;
    Pair* p;
    if (k >= previous.size() || (i < current.size() && current[i] < previous[k])) {
      p = &current[i++];
      phase = 0;
    } else if (i >= current.size() || previous[k] < current[i]) {
      p = &previous[k++];
      phase = 2;
    } else {
      p = &current[i++];
      ++k;
      phase = 1;
    }
    if (!p->a || !p->b || !p->a->IsAlive() || !p->b->IsAlive()) continue;
    if (phase == 0) ++_begun;
    Deliver(*p, phase);
  }
}

void ContactTracker::Deliver(const Pair& p, int phase) {
  Collider* a = p.a;
  Collider* b = p.b;
  TellSide(*a, *b, p, true, phase);
  if (p.a && p.b) TellSide(*b, *a, p, false, phase);  // the first side may have let go
}

std::size_t ContactTracker::storageBytes() const {
  return _points.capacity() * sizeof(Point) + (_current.capacity() + _previous.capacity()) * sizeof(Pair);
}

void ContactTracker::Forget(const Collider& c) {
  // The lists may be walked right now (a hook disabling a collider): blank, never erase.
  for (auto* list : {&_current, &_previous})
    for (Pair& p : *list)
      if (p.a == &c || p.b == &c) p.a = p.b = nullptr;
}


}  // namespace gb
