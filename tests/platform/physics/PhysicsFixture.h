#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsBuilders.h"

namespace gb::test {

/// A tiny physics scene: one engine, its world, and helpers that make bodies in one line.
struct PhysicsScene {
  Engine engine;
  PhysicsWorld& physics = PhysicsWorld::Of(engine);

  GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, Motion motion,
                  float mass = 1.0f) {
    return AddBox(engine, name, position, size, motion, mass);
  }
  GameObject* Ball(const std::string& name, const glm::vec3& position, float radius, Motion motion) {
    GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    AddBody(*o, motion);
    return o;
  }
  /// Frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02);
  }
};

/// Writes every contact and trigger hook of its object as "<hook>:<other object>".
class ContactJournal : public Component {
public:
  std::vector<std::string> events;
  glm::vec3 lastImpulse{0.0f};
  void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
  void OnCollisionStay(const Collision& c) override { Note("stay", c); }
  void OnCollisionExit(const Collision& c) override { Note("exit", c); }
  void OnTriggerEnter(Collider& c) override { events.push_back("trigger-enter:" + c.gameObject().name()); }
  void OnTriggerStay(Collider& c) override { events.push_back("trigger-stay:" + c.gameObject().name()); }
  void OnTriggerExit(Collider& c) override { events.push_back("trigger-exit:" + c.gameObject().name()); }

  /// The events with runs of the same one folded into one ("stay" x 40 -> "stay").
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (out.empty() || out.back() != e) out.push_back(e);
    return out;
  }

private:
  void Note(const char* hook, const Collision& c) {
    events.push_back(std::string(hook) + ":" + c.gameObject->name());
    lastImpulse = c.impulse;
  }
};

}  // namespace gb::test
