#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

// The bodies tests and benchmarks build again and again, made one way: boxes, capsule bones and
// the capsule humanoid a level puts in front of a tape.
namespace gb::test {

enum class Motion { Static, Kinematic, Dynamic };

/// Gives `o` a body of that motion (none when static).
inline void AddBody(GameObject& o, Motion motion, float mass = 1.0f) {
  if (motion == Motion::Static) return;
  auto* body = o.AddComponent<Rigidbody>();
  body->SetMass(mass);
  body->SetKinematic(motion == Motion::Kinematic);
}

/// A box of full size `size` at world `position`, under `parent` when given.
inline GameObject* AddBox(Engine& engine, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          Motion motion, float mass = 1.0f, GameObject* parent = nullptr) {
  GameObject* o = engine.CreateGameObject(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->transform().SetPosition(position);
  o->AddComponent<BoxCollider>()->SetSize(size);
  AddBody(*o, motion, mass);
  return o;
}

/// A bone: a capsule along local axis `axis` (0 x, 1 y, 2 z) at world `position` under `parent`,
/// on a body of its own (kinematic unless told).
inline GameObject* AddBone(Engine& engine, const std::string& name, GameObject* parent, const glm::vec3& position,
                           float radius, float height, int axis = 1, Motion motion = Motion::Kinematic) {
  GameObject* o = engine.CreateGameObject(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->transform().SetPosition(position);
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->SetRadius(radius);
  capsule->SetHeight(height);
  capsule->SetDirection(axis);
  AddBody(*o, motion);
  return o;
}

/// One capsule of the humanoid, standing at the origin.
struct HumanoidBone {
  glm::vec3 at;
  float radius, height;
  int axis;
};
/// Pelvis, spine, head, two arms of two bones, two legs of two bones: 1.9 m tall, facing -z.
inline constexpr std::array<HumanoidBone, 11> kHumanoid = {{
    {{0, 1.0f, 0}, 0.15f, 0.4f, 0},       {{0, 1.35f, 0}, 0.17f, 0.6f, 1},     {{0, 1.8f, 0}, 0.12f, 0.3f, 1},
    {{-0.35f, 1.5f, 0}, 0.06f, 0.35f, 0}, {{-0.65f, 1.5f, 0}, 0.05f, 0.35f, 0}, {{0.35f, 1.5f, 0}, 0.06f, 0.35f, 0},
    {{0.65f, 1.5f, 0}, 0.05f, 0.35f, 0},  {{-0.12f, 0.7f, 0}, 0.08f, 0.45f, 1}, {{-0.12f, 0.25f, 0}, 0.07f, 0.45f, 1},
    {{0.12f, 0.7f, 0}, 0.08f, 0.45f, 1},  {{0.12f, 0.25f, 0}, 0.07f, 0.45f, 1},
}};
inline constexpr int kHumanoidSpine = 1;

/// The humanoid as kinematic capsule bodies under one root object, its feet at `at`.
inline GameObject* AddCapsuleHumanoid(Engine& engine, const glm::vec3& at = glm::vec3(0.0f)) {
  GameObject* root = engine.CreateGameObject("humanoid");
  root->transform().SetPosition(at);
  for (const HumanoidBone& b : kHumanoid) AddBone(engine, "bone", root, at + b.at, b.radius, b.height, b.axis);
  return root;
}

}  // namespace gb::test
