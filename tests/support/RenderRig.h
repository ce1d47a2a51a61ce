#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BuiltinMeshes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gb::test {

/// Builds small scenes of drawable objects in an engine, for render tests and benchmarks.
struct RenderRig {
  explicit RenderRig(Engine& e) : engine(e) {}
  Engine& engine;

  // Each call makes a new material, so recolouring one leaves the others alone; pass the same
  // pointer to several builders to share one.
  static std::shared_ptr<Material> LitMaterial(const Color& color, int queue = Material::kGeometryQueue) {
    auto m = std::make_shared<Material>("Lit");
    m->SetColor(color);
    m->renderQueue = queue;
    return m;
  }

  Camera* MainCamera(const glm::vec3& at, const glm::vec3& euler, float fieldOfView = 60.0f) {
    GameObject* o = engine.CreateGameObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    auto* camera = o->AddComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    return camera;
  }

  Light* Sun(const glm::vec3& euler) {
    GameObject* o = engine.CreateGameObject("Sun");
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Light>();
  }

  MeshRenderer* Shape(BuiltinShape shape, const glm::vec3& at, const glm::vec3& scale,
                      std::shared_ptr<Material> material) {
    GameObject* o = engine.CreateGameObject("Shape");
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->mesh = BuiltinMesh(shape);
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {std::move(material)};
    return renderer;
  }

  /// A humanoid of eleven bones (hips, chest, head, upper and lower arms and legs), each with a
  /// piece of mesh, under one skinned renderer. The bones hang flat under the root: sizes are
  /// the pieces' scales in metres.
  SkinnedMeshRenderer* Character(const glm::vec3& at, std::shared_ptr<Material> material) {
    GameObject* root = engine.CreateGameObject("Character");
    root->transform().SetPosition(at);
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMaterial = std::move(material);
    auto bone = [&](glm::vec3 local, BuiltinShape shape, glm::vec3 scale) {
      GameObject* b = engine.CreateGameObject("Bone");
      b->transform().SetParent(&root->transform(), false);
      b->transform().SetLocalPosition(local);
      b->transform().SetLocalScale(scale);
      skin->parts.push_back({b, BuiltinMesh(shape)});
    };
    bone({0, 0.95f, 0}, BuiltinShape::Cube, {0.36f, 0.2f, 0.22f});
    bone({0, 1.28f, 0}, BuiltinShape::Capsule, {0.42f, 0.26f, 0.26f});
    bone({0, 1.72f, 0}, BuiltinShape::Sphere, {0.34f, 0.34f, 0.34f});
    for (float side : {-1.0f, 1.0f}) {
      bone({side * 0.3f, 1.32f, 0}, BuiltinShape::Capsule, {0.12f, 0.16f, 0.12f});
      bone({side * 0.3f, 1.0f, 0}, BuiltinShape::Capsule, {0.11f, 0.15f, 0.11f});
      bone({side * 0.11f, 0.66f, 0}, BuiltinShape::Capsule, {0.15f, 0.2f, 0.15f});
      bone({side * 0.11f, 0.24f, 0}, BuiltinShape::Capsule, {0.13f, 0.2f, 0.13f});
    }
    return skin;
  }

  /// `count` blades of grass scattered over a square of `size` around `centre`, in one field.
  MeshInstances* Grass(int count, const glm::vec3& centre, float size, std::shared_ptr<Material> material) {
    GameObject* o = engine.CreateGameObject("Grass");
    o->transform().SetPosition(centre);
    auto* field = o->AddComponent<MeshInstances>();
    field->mesh = BuiltinMesh(BuiltinShape::Quad);
    field->material = std::move(material);
    std::vector<glm::mat4> blades;
    blades.reserve(static_cast<std::size_t>(count));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
      // A grid shaken by a cheap hash, so blades never line up in rows.
      float jitterX = std::fmod(std::sin(i * 12.9898f) * 43758.5453f, 1.0f);
      float jitterZ = std::fmod(std::sin(i * 78.233f) * 12543.123f, 1.0f);
      glm::vec3 p{((i % side) + 0.5f + 0.4f * jitterX) / side - 0.5f, 0.15f, ((i / side) + 0.5f + 0.4f * jitterZ) / side - 0.5f};
      glm::mat4 m = glm::translate(glm::mat4(1.0f), p * glm::vec3(size, 1, size));
      m = glm::rotate(m, jitterX * 3.14159f, glm::vec3(0, 1, 0));
      blades.push_back(glm::scale(m, glm::vec3(0.08f, 0.3f, 1.0f)));
    }
    field->SetInstances(std::move(blades));
    return field;
  }
};

}  // namespace gb::test
