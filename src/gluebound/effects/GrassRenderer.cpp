/*
 * Turns an area and a density into a blade count, draws a placement matrix for each blade from a
 * seeded random source, and hands the list to an instanced renderer added to the same object. The
 * first enable does all of this and later enables return at once. The matrices are built before
 * the mesh and material are checked, so they are filled even when nothing can be drawn.
 */
#include "gluebound/effects/GrassRenderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"
#include "platform/math/Random.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/BuiltinMeshes.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshInstances.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<GrassRenderer>("GrassRenderer")
                            .Field("Mesh", &GrassRenderer::Mesh)
                            .Field("Material", &GrassRenderer::Material)
                            .Field("Seed", &GrassRenderer::Seed)
                            .Field("Size", &GrassRenderer::Size)
                            .Field("Density", &GrassRenderer::Density)
                            .Field("RotationMin", &GrassRenderer::RotationMin)
                            .Field("RotationMax", &GrassRenderer::RotationMax)
                            .Field("ScaleMin", &GrassRenderer::ScaleMin)
                            .Field("ScaleMax", &GrassRenderer::ScaleMax)
                            .Field("Mask", &GrassRenderer::Mask);

}  // namespace

long long GrassRenderer::RequestedBlades() const {
  // Rounded down: a 2 x 3 field at density 0.4 wants 2.4 blades and gets 2. Each side is tested on
  // its own below, because two negative sides would multiply to a positive area.
  const double area = static_cast<double>(Size.x) * static_cast<double>(Size.y);
  const double wanted = std::floor(area * static_cast<double>(Density));
  // A negative or non-finite area or density lays no blades (and never a NaN count).
  if (!std::isfinite(wanted) || !(Size.x > 0) || !(Size.y > 0) || wanted <= 0) return 0;
  // Converting a double too large for the integer type is undefined, so huge counts stop at 1e12
  // first.
  return wanted >= 1e12 ? static_cast<long long>(1e12) : static_cast<long long>(wanted);
}

void GrassRenderer::OnEnable() {
  if (_scattered) return;
  // Set before the work, so a field that found no mesh or material is not tried again on the next
  // enable.
  _scattered = true;
  Scatter();
}

void GrassRenderer::Scatter() {
  long long n = RequestedBlades();
  if (n > kMaxBlades) {
    // A count above the cap means the area is above zero, so it can divide. A 10 x 10 field at
    // density 20 asks for 2000 blades: the warning suggests floor(1023 / 100) = 10, and 1023 are
    // laid.
    const double area = static_cast<double>(Size.x) * static_cast<double>(Size.y);
    gb::Log::Warning("Grass number " + std::to_string(n) + " exceeded. Max " + std::to_string(kMaxBlades) +
                     ". Recommended density = " + std::to_string(static_cast<long long>(std::floor(kMaxBlades / area))));
    n = kMaxBlades;
  }
  matrices.clear();
  if (n <= 0) return;
  gb::Random random(static_cast<std::uint32_t>(Seed));
  matrices.reserve(static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i) {
    // Each blade asks for eight values in a fixed order: position, scale, turn. Braces evaluate
    // left to right, so adding, dropping or reordering a draw changes the field a seed gives.
    const float rx = random.Range(-0.5f, 0.5f);
    const float rz = random.Range(-0.5f, 0.5f);
    const glm::vec3 scale{random.Range(ScaleMin.x, ScaleMax.x), random.Range(ScaleMin.y, ScaleMax.y),
                          random.Range(ScaleMin.z, ScaleMax.z)};
    const glm::vec3 euler{random.Range(RotationMin.x, RotationMax.x), random.Range(RotationMin.y, RotationMax.y),
                          random.Range(RotationMin.z, RotationMax.z)};
    // Read right to left: the blade is scaled, turned, then moved, so its offset is neither scaled
    // nor turned. With `Size.x` 4, an `rx` of 0.25 lands at x = 1.
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), {Size.x * rx, 0, Size.y * rz}) *
                             glm::mat4_cast(gb::EulerToQuat(euler)) * glm::scale(glm::mat4(1.0f), scale);
    matrices.push_back(placed);
  }

  gb::BuiltinShape shape;
  if (!gb::BuiltinShapeNamed(Mesh, shape)) {
    gb::Log::Warning("GrassRenderer " + gameObject().name() + ": no built-in mesh \"" + Mesh + "\"; no blades drawn");
    return;
  }
  if (!Material) {
    gb::Log::Warning("GrassRenderer " + gameObject().name() + ": no material; no blades drawn");
    return;
  }
  _instances = gameObject().AddComponent<gb::MeshInstances>();
  _instances->mesh = gb::BuiltinMesh(shape);
  _instances->material = Material->material();
  _instances->SetInstances(matrices);
}

}  // namespace gluebound
