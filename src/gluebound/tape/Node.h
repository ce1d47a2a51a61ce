#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

namespace gb {
class Rigidbody;
}

namespace gluebound {

class Node;

/// One distance constraint of a node: the other node, its rest length and its stiffness.
struct NeighbourData {
  Node* node = nullptr;
  float targetDistance = 0;
  float weight = 1;  ///< in [0, 1]
};

/// A node's constraints, held in the node: a tape made again every frame while aiming grows by
/// nodes without asking the heap for a list per node. Six grid neighbours and one link across
/// the width at most.
class NeighbourList {
public:
  static constexpr std::size_t kCapacity = 7;
  void push_back(const NeighbourData& d) { _items[_size++] = d; }
  void clear() { _size = 0; }
  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  const NeighbourData& back() const { return _items[_size - 1]; }
  const NeighbourData& operator[](std::size_t i) const { return _items[i]; }
  const NeighbourData* begin() const { return _items.data(); }
  const NeighbourData* end() const { return _items.data() + _size; }

private:
  std::array<NeighbourData, kCapacity> _items{};
  std::size_t _size = 0;
};

/// A point mass of a tape's cloth. Its velocity is `position - prevPosition` per physics step.
/// Made only by the cloth; a node that sticks rides with `attachedBody` at `attachOffset`.
class Node {
public:
  explicit Node(const glm::vec3& at) : prevPosition(at), position(at) {}

  glm::vec3 prevPosition;
  glm::vec3 position;
  gb::Rigidbody* attachedBody = nullptr;
  bool isAttached = false;
  glm::vec3 attachOffset{0.0f};  ///< in the attached body's local space
  NeighbourList neighboursData;

  void Free() {
    attachedBody = nullptr;
    isAttached = false;
  }
};

}  // namespace gluebound
