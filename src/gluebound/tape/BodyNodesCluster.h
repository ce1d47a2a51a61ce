#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gluebound/tape/Node.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

/// The tape nodes stuck to one body that face one other body; a spring joint is anchored at
/// their mean position.
class BodyNodesCluster {
public:
  gb::Rigidbody* body = nullptr;
  /// The cluster on the other side, once a joint between the two has been decided.
  BodyNodesCluster* connect = nullptr;
  std::vector<Node*> nodes;

  glm::vec3 averagePosition() const { return _averagePosition; }

  void Add(Node* node) {
    body = node->attachedBody;
    nodes.push_back(node);
    glm::vec3 sum(0.0f);
    for (const Node* n : nodes) sum += n->position;
    _averagePosition = sum / static_cast<float>(nodes.size());
  }

private:
  glm::vec3 _averagePosition{0.0f};
};

}  // namespace gluebound
