#pragma once
// Private to the physics .cpp files: the scene queries of one physics world.

#include <cstddef>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveShape.h"
#include "platform/physics/QueryHit.h"

namespace gb {

class Collider;

/// Answers the world's four queries. Each is a query volume (a sphere at rest, a swept sphere or
/// a ray), a filter, and a collector that keeps what the result rule asks for (any, all, nearest).
/// On the closed-form path one candidate loop walks what the broad phase finds around the volume
/// and hands each visible collider's exact test to the collector; the generic path asks Bullet's
/// world-wide tests instead and hands their answers to the same collectors.
class SceneQuery {
public:
  /// Which colliders a query sees.
  struct Filter {
    LayerMask mask = kAllLayers;
    bool hitTriggers = true;
  };

  SceneQuery(btCollisionWorld& world, btBroadphaseInterface& broadphase);
  SceneQuery(const SceneQuery&) = delete;
  SceneQuery& operator=(const SceneQuery&) = delete;

  using Path = PhysicsWorld::QueryPath;
  bool CheckSphere(const glm::vec3& center, float radius, const Filter& filter, Path path);
  std::size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                            const Filter& filter, Path path);
  /// `direction` is a unit vector and `maxDistance` positive and finite (the world checks).
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, QueryHit& hit,
                  float maxDistance, const Filter& filter, Path path);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, QueryHit& hit, float maxDistance,
               const Filter& filter, Path path);

  /// What a query tests each candidate against.
  struct Volume {
    enum class Kind { Sphere, Sweep, Ray };
    Kind kind = Kind::Sphere;
    glm::vec3 origin{0.0f};  ///< the sphere's centre (at the start of a sweep), or the ray's start
    float radius = 0;
    glm::vec3 direction{0.0f};  ///< unit, for sweeps and rays
    float maxDistance = 0;
  };

private:
  template <Volume::Kind kKind, typename Collector>
  void Collect(const Volume& volume, const Filter& filter, Collector& out);
  template <Volume::Kind kKind, typename Collector>
  void Test(const Volume& volume, const btCollisionObject& owner, Collider& collider, Collector& out);
  /// A mesh collider, through Bullet's test of the one object.
  bool TestMesh(const Volume& volume, const btCollisionObject& owner, SweepContact& contact);
  template <typename Collector>
  void GenericOverlap(const Filter& filter, Collector& out);
  void PlaceQuerySphere(const glm::vec3& center, float radius);

  btCollisionWorld& _world;
  btBroadphaseInterface& _broadphase;
  btSphereShape _sphere{1.0f};
  btCollisionObject _sphereObject;
  std::vector<Collider*> _startOverlaps;
};

}  // namespace gb
