#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace gb {
class MaterialAsset;
class MeshFilter;
class MeshRenderer;
}  // namespace gb

namespace gluebound {

class TapeCloth;
class TapeConfig;

/// Draws the tape: one vertex per cloth node, rebuilt when the grid's size changes and re-shaped
/// from the nodes in every frame in which they (or the sheet) moved. While over-dragged the sheet stretches, trembles and greys; at the
/// throw it wears the skin's back and front; torn off, it dissolves. Registered as "TapeClothMesh".
class TapeClothMesh : public gb::Component {
public:
  /// Each tape draws over the earlier ones of its stage; the offset cycles through this many.
  static constexpr int kRenderQueueCycle = 200;

  /// The torn sheet's look (a lit, two-sided "DISSOLVE" material); set on the template. Without
  /// one the sheet dissolves in a plain material of that kind.
  gb::MaterialAsset* DissolveMaterial = nullptr;
  TapeConfig* Config = nullptr;

  bool IsVisible() const;
  bool IsIsGenerated() const { return _isGenerated; }
  gb::MeshRenderer* MeshRenderer() const { return _meshRenderer; }
  const std::shared_ptr<gb::Mesh>& mesh() const { return _mesh; }
  /// Vertex of cloth node (i, j).
  int VertexIndex(int i, int j) const { return _indices[static_cast<std::size_t>(i * _currentSize.y + j)]; }
  float overSize() const { return _overSize; }

  void SetMaterials(std::shared_ptr<gb::Material> overlayMat, std::shared_ptr<gb::Material> skinMat,
                    std::shared_ptr<gb::Material> skinBackMat, int renderQueue);
  /// Re-shapes the sheet from the nodes, showing `overSize` of over-drag.
  void UpdateView(float overSize);
  void OnThrown();
  /// The torn sheet fades out from its centre over `seconds` (the time until the tape goes).
  void Dissolve(float seconds = 1.0f);

  void Awake() override;

private:
  void ReGenerate();
  void UpdateVertices();
  void UpdateMaterialsScale();
  void UpdateMaterialScale(gb::Material& material);

  gb::MeshRenderer* _meshRenderer = nullptr;
  gb::MeshFilter* _meshFilter = nullptr;
  std::shared_ptr<gb::Mesh> _mesh;
  std::shared_ptr<gb::Material> _baseMaterial;
  std::shared_ptr<gb::Material> _baseBackMaterial;
  std::vector<int> _indices;  // [i × SizeY + j] -> vertex
  // The sheet's last making, kept for the next (a tape grows every frame while aimed).
  std::vector<glm::vec3> _vertices;
  std::vector<glm::vec2> _uv;
  std::vector<glm::vec4> _tangents;
  std::vector<int> _triangles;
  TapeCloth* _tapeCloth = nullptr;
  bool _isGenerated = false;
  glm::vec2 _textureScale{1.0f};
  glm::ivec2 _currentSize{-1, -1};
  int _renderQueue = 0;
  float _overSize = 0;
  gb::Random _random;
  // What the vertices were last shaped from: the nodes' world positions, the stretch and the
  // world-to-local matrix.
  std::vector<glm::vec3> _shapedNodes;
  float _shapedStretch = 0;
  glm::mat4 _shapedToLocal{1.0f};
};

}  // namespace gluebound
