#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/InstanceUploads.h"

namespace gb {

class Camera;
class Engine;
class Material;
class Mesh;
class RenderWorld;
class SkinnedMeshRenderer;
struct LifeToken;
struct ReflectionCube;

/// Draws an engine's render world through its main camera with OpenGL: the sky, the shadow map
/// of the sun, then the draw list (opaque, then blended). Needs a current GL 3.3 context; the
/// GL objects it makes live as long as it does.
class GlSceneDrawer {
public:
  GlSceneDrawer();
  ~GlSceneDrawer();
  GlSceneDrawer(const GlSceneDrawer&) = delete;
  GlSceneDrawer& operator=(const GlSceneDrawer&) = delete;

  /// Draws into the bound framebuffer, on the `viewport` pixels whose bottom-left corner is at
  /// `origin`. False (and only the clear colour) when the scene has no main camera.
  bool Draw(Engine& engine, glm::ivec2 viewport, glm::ivec2 origin = {0, 0});
  /// Draw calls of the last frame, the shadow pass's included.
  int drawCalls() const { return _drawCalls; }
  /// Bytes of bone matrices sent up in the last frame, and to how many characters.
  std::size_t boneBytesUploaded() const { return _boneBytes; }
  int boneUploads() const { return _boneUploads; }
  /// Character draws of the last frame posed on the CPU and streamed up whole (too many bones).
  int charactersPosedOnCpu() const { return _posedOnCpu; }
  /// Bytes of instance matrices that stay put (grass) sent up in the last frame: only when
  /// they are new or changed.
  std::size_t instanceBytesUploaded() const { return _instances.bytesThisFrame(); }
  /// Times the scene's reflection cube was rendered (each new version of it once).
  int reflectionBakes() const { return _reflectionBakes; }
  /// Why the shaders could not be built; empty when they were.
  const std::string& error() const { return _error; }

  /// The texture of a picture file under the asset root, loaded once (white when it cannot be
  /// read, logged once).
  unsigned Texture(const std::string& path);

private:
  struct Program;
  struct GpuMesh;
  struct GpuSkin;
  /// The character's rest mesh and this frame's bone matrices on the GPU (the matrices once a
  /// frame, whichever pass asks first); null when it has more bones than a block holds.
  GpuSkin* Skin(const SkinnedMeshRenderer& renderer);
  Program* ProgramFor(const Material& material, bool instanced, bool skinned);
  Program* Build(const std::string& name, const std::string& defines);
  GpuMesh& Upload(const Mesh& mesh);
  void DrawSky(const RenderWorld& scene, const glm::mat4& viewProjection);
  /// Renders the sky into the six faces of the reflection cube, then puts back the caller's
  /// framebuffer and viewport.
  void BakeReflection(const RenderWorld& scene, const ReflectionCube& cube);
  glm::mat4 DrawShadowMap(const RenderWorld& scene, const Camera& camera);
  void DrawCalls(std::size_t first, std::size_t end, const RenderWorld& scene, const glm::mat4& viewProjection,
                 const glm::mat4& lightViewProjection, const glm::vec3& eye);
  void Submit(const DrawCall& call, Program& program);
  void SetMaterial(Program& program, const Material& material, const RenderWorld& scene, bool receiveShadows);

  DrawList _list;
  std::unordered_map<std::string, std::unique_ptr<Program>> _programs;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
  std::unique_ptr<GpuMesh> _skinnedStream;  // characters with too many bones, posed on the CPU
  std::unordered_map<const SkinnedMeshRenderer*, std::unique_ptr<GpuSkin>> _skins;
  std::uint64_t _frame = 0;
  std::size_t _boneBytes = 0;
  int _boneUploads = 0;
  int _posedOnCpu = 0;
  std::unordered_map<std::string, unsigned> _textures;
  unsigned _white = 0;
  unsigned _emptyVao = 0;
  unsigned _instanceBuffer = 0;  // copies that change every frame
  InstanceUploads _instances;   // copies that stay put, each group in a buffer of its own
  unsigned _instanceColorBuffer = 0;
  unsigned _shadowFbo = 0;
  unsigned _reflectionCube = 0;
  unsigned _reflectionFbo = 0;
  int _reflectionSize = 0;
  const ReflectionCube* _reflectionSource = nullptr;
  int _reflectionVersion = 0;
  int _reflectionBakes = 0;
  unsigned _shadowMap = 0;
  int _shadowSize = 2048;
  float _shadowStrength = 0;
  int _drawCalls = 0;
  std::string _error;
  std::string _assetRoot;
  std::vector<glm::vec3> _poseVertices, _poseNormals;
  std::vector<glm::vec2> _poseUv;
  std::vector<int> _poseTriangles;
};

}  // namespace gb
