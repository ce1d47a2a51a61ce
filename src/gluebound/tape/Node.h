#pragma once

#include <vector>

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
  std::vector<NeighbourData> neighboursData;

  void Free() {
    attachedBody = nullptr;
    isAttached = false;
  }
};

}  // namespace gluebound
