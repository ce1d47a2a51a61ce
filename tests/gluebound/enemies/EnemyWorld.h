#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/player/Player.h"
#include "gluebound/tape/Tape.h"
#include "gluebound/tape/TapeCloth.h"
#include "gluebound/tape/TapeClothMesh.h"
#include "gluebound/tape/TapeConfig.h"
#include "gluebound/tape/TapeJoint.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Instantiate.h"
#include "support/TestContext.h"
#include "support/TestPaths.h"

namespace gluebound::test {

/// One engine on the game's real assets, with the enemy template, ground, a player and tapes
/// one line each. Frames are 0.02 s: one physics step each.
struct EnemyWorld {
  static constexpr double kFrame = 0.02;

  gb::test::TestContext ctx;
  gb::Engine& engine = ctx.engine;
  gb::PhysicsWorld& physics = gb::PhysicsWorld::Of(engine);
  TapeConfig config;

  EnemyWorld() {
    engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
    config._collisionMask = gb::kAllLayers;
    config._stretchingDecayFactor = 2;
    EnemyPartsLookup::ClearCache();
  }
  ~EnemyWorld() { EnemyPartsLookup::ClearCache(); }

  /// An enemy from the real template at `at`; `configure` may change its fields before it wakes.
  Enemy* Spawn(const glm::vec3& at, const std::function<void(Enemy&)>& configure = {}) {
    gb::GameObject* holder = engine.CreateGameObject("holder");
    holder->SetActive(false);
    gb::GameObject* root = gb::Instantiate("templates/Enemy.json", &holder->transform());
    if (!root) return nullptr;
    root->transform().SetPosition(at);
    Enemy* enemy = root->GetComponent<Enemy>();
    if (configure) configure(*enemy);
    root->transform().SetParent(nullptr, true);
    engine.Destroy(holder);
    return enemy;
  }
  /// Walkable ground: a slab on the "Ground" layer whose top is y = 0.
  gb::GameObject* Ground(const glm::vec3& size = {20, 1, 20}) {
    gb::GameObject* ground = engine.CreateGameObject("ground");
    ground->SetLayer(gb::PhysicsLayers::NameToLayer("Ground"));
    ground->transform().SetPosition({0, -size.y / 2, 0});
    ground->AddComponent<gb::BoxCollider>()->SetSize(size);
    return ground;
  }
  Player* MakePlayer(const glm::vec3& at) {
    gb::GameObject* o = engine.CreateGameObject("player");
    o->transform().SetPosition(at);
    return o->AddComponent<Player>();
  }
  /// A tape made the way its template makes it, not thrown.
  Tape* MakeTape(const glm::vec3& at = {0, 0, 0}) {
    gb::GameObject* o = engine.CreateGameObject("tape");
    o->transform().SetPosition(at);
    o->AddComponent<TapeCloth>();
    o->AddComponent<TapeJoint>();
    o->AddComponent<TapeClothMesh>();
    auto* tape = new Tape();
    tape->Config = &config;
    o->AddComponent(std::unique_ptr<gb::Component>(tape));
    return tape;
  }
  /// A tape `length` wide from `at` along +x, thrown along +z.
  Tape* Throw(const glm::vec3& at, float length) {
    Tape* tape = MakeTape(at);
    tape->SetSize(length);
    Frames(1);
    tape->Throw({0, 0, 1});
    return tape;
  }
  /// What the tape's cloth reports after a step in which it stuck to `just` (holding `all`).
  static void Batch(Tape* tape, const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& just) {
    tape->tapeCloth()->AllAttachedBodies = all;
    tape->tapeCloth()->OnAttached.Raise(just);
  }
  /// A tape that glued these bones of `enemy` in one step.
  Tape* Glue(const std::vector<gb::Rigidbody*>& bones) {
    Tape* tape = MakeTape();
    Batch(tape, bones, bones);
    return tape;
  }
  /// The body of the bone called `name` beneath `enemy`.
  static gb::Rigidbody* Bone(Enemy* enemy, const std::string& name) {
    for (gb::Rigidbody* body : enemy->gameObject().GetComponentsInChildren<gb::Rigidbody>(true))
      if (body->gameObject().name() == name) return body;
    return nullptr;
  }
  static gb::Animator* AnimatorOf(Enemy* enemy) { return enemy->gameObject().GetComponentInChildren<gb::Animator>(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  float Now() const { return static_cast<float>(engine.time().timeSinceLevelLoad()); }
};

}  // namespace gluebound::test
