/*
 * Keeps a mesh in step with the cloth's node grid and chooses the materials it wears. UpdateView
 * drives it: a changed grid size rebuilds triangles, UVs and tangents, then the vertices are
 * reshaped from the nodes' world positions, and the texture scale is set last. Awake has to run
 * first, since the other methods use the renderer, mesh and cloth it stores, and UpdateView also
 * reads Config. SetMaterials keeps the skins aside until OnThrown clones them, so it belongs
 * before the throw.
 */
#include "gluebound/tape/TapeClothMesh.h"

#include <algorithm>

#include "gluebound/tape/TapeCloth.h"
#include "gluebound/tape/TapeConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<TapeClothMesh>("TapeClothMesh")
                            .Field("DissolveMaterial", &TapeClothMesh::DissolveMaterial);

constexpr int kBackQueue = 3000;
constexpr int kFrontQueue = 3200;
const glm::vec4 kTangent(1, 0, 0, -1);

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void TapeClothMesh::Awake() {
  _meshRenderer = gameObject().GetComponent<gb::MeshRenderer>();
  if (!_meshRenderer) _meshRenderer = gameObject().AddComponent<gb::MeshRenderer>();
  _meshFilter = gameObject().GetComponent<gb::MeshFilter>();
  if (!_meshFilter) _meshFilter = gameObject().AddComponent<gb::MeshFilter>();
  _mesh = std::make_shared<gb::Mesh>();
  // The filter and this component share one mesh, so later edits through _mesh need no
  // reassignment.
  _meshFilter->mesh = _mesh;
  _meshRenderer->castShadows = false;
  _tapeCloth = gameObject().GetComponent<TapeCloth>();
}

bool TapeClothMesh::IsVisible() const { return _meshRenderer && _meshRenderer->isVisible(); }

void TapeClothMesh::SetMaterials(std::shared_ptr<gb::Material> overlayMat, std::shared_ptr<gb::Material> skinMat,
                                 std::shared_ptr<gb::Material> skinBackMat, int renderQueue) {
  _renderQueue = renderQueue;
  _baseMaterial = std::move(skinMat);
  _baseBackMaterial = std::move(skinBackMat);
  // Read before the overlay is moved from on the next line; without an overlay the scale is 1.
  _textureScale = overlayMat ? overlayMat->mainTextureScale : glm::vec2(1.0f);
  _meshRenderer->sharedMaterials = {std::move(overlayMat)};
}

void TapeClothMesh::UpdateView(float overSize) {
  _overSize = overSize;
  const glm::ivec2 size(_tapeCloth->SizeX(), _tapeCloth->SizeY());
  // _currentSize starts at (-1, -1), so the first view always counts as a size change.
  if (size != _currentSize) {
    _currentSize = size;
    ReGenerate();
  }
  if (_isGenerated) {
    if (_meshRenderer->sharedMaterial())
      _meshRenderer->material()->SetFloat(
          "_GrayScale", Clamp01(overSize / Config->MaxStretchingOverSize()) * Config->MaxStretchingColorBlend());
    UpdateVertices();
  }
  UpdateMaterialsScale();
}

void TapeClothMesh::ReGenerate() {
  const int sx = _currentSize.x, sy = _currentSize.y;
  // Fewer than two nodes either way make no cell, and the UV divisions by sx - 1 and sy - 1 would
  // divide by zero.
  if (sx < 2 || sy < 2) return;
  const glm::vec2 offset = _tapeCloth->NodeOffset();
  const std::size_t count = static_cast<std::size_t>(sx * sy);
  // A tape in the hand grows every frame: room for the longest one the cloth allows is made once.
  const std::size_t room = std::max(count, _tapeCloth->NodeRoom());
  _indices.reserve(room);
  _triangles.reserve(room * 6);
  _vertices.reserve(room);
  _uv.reserve(room);
  _tangents.reserve(room);
  _shapedNodes.reserve(room);
  _mesh->Reserve(room, room * 6);
  _indices.assign(count, 0);
  std::vector<glm::vec3>& vertices = _vertices;
  std::vector<glm::vec2>& uv = _uv;
  std::vector<glm::vec4>& tangents = _tangents;
  vertices.resize(count);
  uv.resize(count);
  tangents.assign(count, kTangent);
  for (int i = 0; i < sx; ++i)
    for (int j = 0; j < sy; ++j) {
      // Rows across the width, the length running fastest.
      const int v = j * sx + i;
      // The cloth stores nodes width first, the mesh length first. In a 4 by 3 grid, node (2, 1)
      // is cloth index 2 * 3 + 1 = 7 but vertex 1 * 4 + 2 = 6.
      _indices[static_cast<std::size_t>(i * sy + j)] = v;
      // Centred across the width: three rows 0.5 apart lie at -0.5, 0 and 0.5.
      vertices[static_cast<std::size_t>(v)] = {static_cast<float>(i) * offset.x,
                                               static_cast<float>(j) * offset.y -
                                                   offset.y * static_cast<float>(sy - 1) / 2,
                                               0.0f};
      uv[static_cast<std::size_t>(v)] = {static_cast<float>(i) / static_cast<float>(sx - 1),
                                         static_cast<float>(j) / static_cast<float>(sy - 1)};
    }
  std::vector<int>& triangles = _triangles;
  triangles.clear();
  for (int j = 0; j < sy - 1; ++j)
    for (int i = 0; i < sx - 1; ++i) {
      const int v = j * sx + i;
      // Two triangles per grid cell, wound the same way. With sx = 4, cell 0 gives (0, 4, 1) and
      // (1, 4, 5).
      triangles.insert(triangles.end(), {v, v + sx, v + 1, v + 1, v + sx, v + sx + 1});
    }
  _mesh->Clear();
  _mesh->SetVertices(vertices);
  _mesh->SetTriangles(triangles);
  _mesh->SetUVs(uv);
  _mesh->SetTangents(tangents);
  _mesh->RecalculateNormals();
  _shapedNodes.clear();  // the next view shapes the new sheet
  _isGenerated = true;
  UpdateMaterialsScale();
}

void TapeClothMesh::UpdateVertices() {
  const float cap = Config->MaxStretchingOverSize();
  const float o = std::min(cap, _overSize);
  // Stores the capped value, so overSize() never reports more than the cap after a reshape.
  _overSize = o;
  float stretch = 0;
  // Grows with the square of the over-drag, shared over the length. With o = 0.55, cap 1.1, decay
  // 1 and 10 columns, it is 0.55 * 0.5 / 10 = 0.0275 per column. TapeConfig::Correct keeps both
  // config divisors from being zero.
  if (o > 0) stretch = o * (o / cap) / Config->StretchingDecayFactor() / static_cast<float>(_currentSize.x);
  const float shake = Clamp01(o / cap) * Config->MaxStretchingShake();

  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  // A sheet at rest (no tremble, nodes and object where they were) keeps its vertices, normals
  // and bounds, and the mesh its version: nothing is sent up again.
  const std::size_t nodes = static_cast<std::size_t>(_currentSize.x * _currentSize.y);
  // Comparisons are exact. The size test fails after ReGenerate clears _shapedNodes, so a new
  // sheet is always shaped.
  bool still = shake == 0 && _shapedNodes.size() == nodes && stretch == _shapedStretch && toLocal == _shapedToLocal;
  _shapedNodes.resize(nodes);
  for (int i = 0; i < _currentSize.x; ++i)
    for (int j = 0; j < _currentSize.y; ++j) {
      glm::vec3& node = _shapedNodes[static_cast<std::size_t>(i * _currentSize.y + j)];
      const glm::vec3& now = _tapeCloth->Grid(i, j).position;
      still = still && node == now;
      // Runs even once a difference is found: the vertex loop below reads its positions from this
      // copy.
      node = now;
    }
  _shapedStretch = stretch;
  _shapedToLocal = toLocal;
  if (still) return;
  std::vector<glm::vec3>& vertices = _mesh->EditVertices();
  for (int i = 0; i < _currentSize.x; ++i)
    for (int j = 0; j < _currentSize.y; ++j) {
      glm::vec3 local = glm::vec3(toLocal * glm::vec4(_shapedNodes[static_cast<std::size_t>(i * _currentSize.y + j)], 1.0f));
      // Column i moves by i times the stretch, so column 0 stays put and the far end moves most.
      local.x += stretch * static_cast<float>(i);
      if (shake > 0) local.y += shake * _random.Value();
      vertices[static_cast<std::size_t>(VertexIndex(i, j))] = local;
    }
  // Normals and bounds are derived from the vertices, so they are recalculated only after the last
  // one is written.
  _mesh->MarkVerticesChanged();
  _mesh->RecalculateNormals();
  _mesh->RecalculateBounds();
}

void TapeClothMesh::UpdateMaterialsScale() {
  const std::vector<std::shared_ptr<gb::Material>>& shared = _meshRenderer->sharedMaterials;
  if (shared.empty() || !shared[0]) return;
  const std::vector<std::shared_ptr<gb::Material>>& own = _meshRenderer->materials();
  UpdateMaterialScale(*own[0]);
  // After OnThrown there are two materials, back and front, and both need the same scale.
  if (own.size() >= 2 && own[1]) UpdateMaterialScale(*own[1]);
}

void TapeClothMesh::UpdateMaterialScale(gb::Material& material) {
  const glm::vec2 world = _tapeCloth->WorldSize();
  // The negated test also turns away a NaN width.
  if (!(world.y > 0) || _textureScale.x == 0) return;
  // Repeats follow length over width, so the pattern keeps its proportions as the tape grows: 8
  // long, 2 wide and an overlay scale of 2 give 8 / (2 * 2) = 2.
  material.mainTextureScale.x = world.x / (_textureScale.x * world.y);
}

void TapeClothMesh::OnThrown() {
  // Instances of this tape's own, released with its renderer: the queue is per tape.
  const int offset = ((_renderQueue % kRenderQueueCycle) + kRenderQueueCycle) % kRenderQueueCycle;
  std::shared_ptr<gb::Material> back = _baseBackMaterial ? _baseBackMaterial->Clone() : std::make_shared<gb::Material>();
  std::shared_ptr<gb::Material> front = _baseMaterial ? _baseMaterial->Clone() : std::make_shared<gb::Material>();
  // The offset is 0 to 199 even for a negative _renderQueue, because the remainder is shifted up
  // and taken again: 205 gives 5, -1 gives 199. Backs thus end at 3199, below the lowest front
  // queue of 3200.
  back->renderQueue = kBackQueue + offset;
  front->renderQueue = kFrontQueue + offset;
  _meshRenderer->sharedMaterials = {std::move(back), std::move(front)};
}

void TapeClothMesh::Dissolve(float seconds) {
  // Mesh bounds are local, so their centre is taken to world space.
  const glm::vec3 centre = transform().TransformPoint(_mesh->bounds().center());
  std::shared_ptr<gb::Material> dissolve;
  if (DissolveMaterial) {
    // Cloned because the centre and duration written below belong to this tape alone.
    dissolve = DissolveMaterial->material()->Clone();
  } else {
    dissolve = std::make_shared<gb::Material>("Lit");
    dissolve->twoSided = true;
    dissolve->EnableKeyword(gb::Material::kDissolve);
  }
  // The texture and colour are copied while the old material is still in place; the last line
  // replaces it.
  if (gb::Material* replaced = _meshRenderer->sharedMaterial()) {
    dissolve->SetTexture("_MainTex", replaced->GetTexture("_MainTex"));
    dissolve->SetColor(replaced->color());
  }
  dissolve->SetVector("_DisolvePos", glm::vec4(centre, 0.0f));
  dissolve->SetFloat("_DissolveSeconds", seconds);
  // One instance fills both slots, so the values set above apply to both.
  _meshRenderer->sharedMaterials = {dissolve, dissolve};
}

}  // namespace gluebound
