/*
 * Stores the matrices of many copies of a mesh and a box for each group of them, and keeps the
 * component listed in the engine's RenderWorld while it is enabled.
 */
#include "platform/render/MeshInstances.h"

#include <algorithm>
#include <atomic>

#include "platform/render/RenderWorld.h"
#include "platform/render/TransformedBounds.h"

namespace gb {

MeshInstances::~MeshInstances() {
  if (_scene) _scene->Remove(*this);
}

void MeshInstances::OnEnable() { RenderWorld::Of(engine()).Add(*this); }

void MeshInstances::OnDisable() {
  if (_scene) _scene->Remove(*this);
}

int MeshInstances::groupCount() const {
  // Rounds up so that a partly filled last group counts: 1024 copies give (1024 + 1022) / 1023 =
  // 2, and no copies give 0.
  return static_cast<int>((_instances.size() + kInstancesPerCall - 1) / kInstancesPerCall);
}

void MeshInstances::SetInstances(std::vector<glm::mat4> instances) {
  // One counter serves all components; starting at 1 leaves 0 for those without a set yet.
  static std::atomic<std::uint64_t> nextKey{1};
  _instances = std::move(instances);
  _uploadKey = nextKey.fetch_add(1, std::memory_order_relaxed);
  _groupBounds.clear();
  // The boxes use the mesh as it is now, so set mesh before calling this.
  Bounds local = mesh ? mesh->bounds() : Bounds{};
  for (std::size_t first = 0; first < _instances.size(); first += kInstancesPerCall) {
    std::size_t end = std::min(_instances.size(), first + kInstancesPerCall);
    Bounds group = TransformedBounds(local, _instances[first]);
    for (std::size_t i = first + 1; i < end; ++i) {
      Bounds one = TransformedBounds(local, _instances[i]);
      group.Encapsulate(one.min);
      group.Encapsulate(one.max);
    }
    _groupBounds.push_back(group);
  }
}

}  // namespace gb
