#pragma once

#include <string>
#include <vector>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/tape/Tape.h"
#include "gluebound/tape/TapeCloth.h"
#include "gluebound/tape/TapeClothMesh.h"
#include "gluebound/tape/TapeConfig.h"
#include "gluebound/tape/TapeJoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/PhysicsBuilders.h"
#include "support/TestContext.h"

namespace gluebound::test {

/// An enemy that writes down what tapes do to it.
class RecordingEnemy : public Enemy {
public:
  std::vector<std::string> calls;
  void Bound(const glm::vec3& forward) override {
    calls.push_back("Bound");
    Enemy::Bound(forward);
  }
  void Kill(const glm::vec3& forward) override {
    calls.push_back("Kill");
    Enemy::Kill(forward);
  }
  void LockBody(gb::Rigidbody* body) override { calls.push_back("Lock:" + body->gameObject().name()); }
  void OnAttachedToFixedBody() override { calls.push_back("Fixed"); }
  void OnTapeConnected(gb::Rigidbody* other, Tape*) override { calls.push_back("Connected:" + other->gameObject().name()); }
};

/// One engine with a tape's world: bodies in one line, tapes and enemies in two.
struct TapeWorld {
  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  gb::PhysicsWorld& physics = gb::PhysicsWorld::Of(engine);
  TapeConfig config;

  TapeWorld() {
    config._collisionMask = gb::kAllLayers;
    config._stretchingDecayFactor = 2;
    EnemyPartsLookup::ClearCache();
  }
  ~TapeWorld() { EnemyPartsLookup::ClearCache(); }

  gb::GameObject* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size, bool kinematic = true,
                      gb::GameObject* parent = nullptr) {
    using gb::test::Motion;
    return gb::test::AddBox(engine, name, at, size, kinematic ? Motion::Kinematic : Motion::Dynamic, 1.0f, parent);
  }
  /// A bone: a kinematic capsule body under `parent`.
  gb::GameObject* Bone(const std::string& name, gb::GameObject* parent, const glm::vec3& at, float radius,
                       float height) {
    return gb::test::AddBone(engine, name, parent, at, radius, height);
  }
  /// An enemy root with its parts lookup; bones go under it, and register at the next frame.
  RecordingEnemy* MakeEnemy(const std::string& name, const glm::vec3& at) {
    gb::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    auto* enemy = o->AddComponent<RecordingEnemy>();
    o->AddComponent<EnemyPartsLookup>()->EnemyController = enemy;
    return enemy;
  }
  /// A bare cloth on its own object.
  TapeCloth* Cloth(const glm::vec3& at, const glm::quat& rotation = {1, 0, 0, 0}) {
    gb::GameObject* o = engine.CreateGameObject("cloth");
    o->transform().SetPositionAndRotation(at, rotation);
    auto* cloth = o->AddComponent<TapeCloth>();
    cloth->Config = &config;
    return cloth;
  }
  /// A whole tape, made the way the template makes it.
  Tape* MakeTape(const glm::vec3& at, const glm::quat& rotation = {1, 0, 0, 0}, int total = 0) {
    gb::GameObject* o = engine.CreateGameObject("tape");
    o->transform().SetPositionAndRotation(at, rotation);
    o->AddComponent<TapeCloth>();
    o->AddComponent<TapeJoint>();
    o->AddComponent<TapeClothMesh>();
    auto* tape = new Tape();
    tape->Config = &config;
    tape->Boot(total);
    o->AddComponent(std::unique_ptr<gb::Component>(tape));
    return tape;
  }
  /// Frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02);
  }
};

}  // namespace gluebound::test
