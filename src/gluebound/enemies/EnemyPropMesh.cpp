/*
 * Makes its object drawable on waking: it reuses or adds a mesh filter and a mesh renderer, then
 * gives them the chosen shape and a new material.
 */
#include "gluebound/enemies/EnemyPropMesh.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<EnemyPropMesh>("EnemyPropMesh")
                            .Field("Shape", &EnemyPropMesh::Shape, 0, 3)
                            .Field("Material", &EnemyPropMesh::Material);
}  // namespace

void EnemyPropMesh::Awake() {
  auto* filter = gameObject().GetComponent<gb::MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<gb::MeshFilter>();
  filter->mesh = gb::BuiltinMesh(Shape);
  auto* renderer = gameObject().GetComponent<gb::MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<gb::MeshRenderer>();
  // The whole list is replaced, so an existing renderer loses the materials it had.
  renderer->sharedMaterials = {Material.Make()};
}

}  // namespace gluebound
