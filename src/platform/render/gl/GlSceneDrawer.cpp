/*
 * Draws the render world with OpenGL: a shadow map from the sun, then the sky, the opaque calls
 * and the blended ones. `Draw` builds the call list and runs the passes; both the shadow pass and
 * `DrawCalls` choose a program, set its uniforms and end in `Submit`, which binds buffers and
 * issues the call. Programs, meshes, textures and skins are made on first use and cached, and
 * buffers of dead meshes and departed characters are released at the start of a frame. The passes
 * share GL state, so their order and the state each one leaves matter.
 */
#include "platform/render/gl/GlSceneDrawer.h"

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/image/TextureFile.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneManager.h"

namespace gb {

struct GlSceneDrawer::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  // Looks a location up once and remembers it. A name the program doesn't use gives -1, which is
  // cached as well; GL ignores values set at -1, so callers can set the full list of uniforms on
  // any program.
  GLint Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    return uniforms[name] = glGetUniformLocation(id, name);
  }
};

// The GL side of one mesh, owning its vertex array and buffers. It is used for uploaded meshes,
// for skinned rest meshes and for the stream that takes characters posed on the CPU.
struct GlSceneDrawer::GpuMesh {
  GLuint vao = 0, positions = 0, normals = 0, uv = 0, indices = 0;
  GLuint bones = 0;  // a skinned rest mesh's bone index per vertex
  // Starts at the largest value so that a mesh at version 0 still counts as changed and is
  // uploaded the first time.
  std::uint64_t version = ~std::uint64_t{0};
  std::shared_ptr<LifeToken> life;
  std::vector<int> subMeshFirst, subMeshCount;
  /// A vertex array and its four buffers, which the destructor gives back.
  static std::unique_ptr<GpuMesh> Create() {
    auto gpu = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &gpu->vao);
    GLuint buffers[4];
    glGenBuffers(4, buffers);
    gpu->positions = buffers[0];
    gpu->normals = buffers[1];
    gpu->uv = buffers[2];
    gpu->indices = buffers[3];
    return gpu;
  }
  ~GpuMesh() {
    GLuint buffers[] = {positions, normals, uv, indices, bones};
    // `bones` is last in the array, so a mesh without that buffer simply passes four names.
    glDeleteBuffers(bones ? 5 : 4, buffers);
    glDeleteVertexArrays(1, &vao);
  }
};

namespace {

// The checker reads a material's texture as drawing it would.
std::string CheckTextureFile(Engine& engine, const std::string& path) {
  std::string error;
  return TextureFile::Load(engine.assets().FilePath(path), error) ? std::string() : error;
}

// The comma expression installs the check during static initialisation, as a side effect of giving
// this constant its value. Nothing has to call it.
[[maybe_unused]] const bool textureCheckSet = (kTextureReference.check = CheckTextureFile, true);

}  // namespace

// A character drawn skinned: its rest mesh, its bone block and what they were made from.
struct GlSceneDrawer::GpuSkin {
  std::unique_ptr<GpuMesh> mesh;
  GLuint boneBlock = 0;
  std::uint64_t restKey = 0;
  // The `_frame` in which the bones were last sent; the starting value matches no early frame, so
  // the first use does the work.
  std::uint64_t frame = ~std::uint64_t{0};
  GLsizei indexCount = 0;
  bool usable = false;  // this frame: its bones fit the block
  bool seen = false;
  ~GpuSkin() { glDeleteBuffers(1, &boneBlock); }
};

namespace {

constexpr GLuint kBoneBlockBinding = 0;

// Returns the shader's name, or 0 with the compiler's log in `error`. A failed shader is deleted
// here, so the caller has nothing to release.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

void Vec4(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

// Fills a buffer with tightly packed floats and ties it to an attribute. The attribute setup is
// recorded in the vertex array bound at the time, so the caller must bind the right one first or
// it changes another mesh's layout.
void UploadArray(GLuint buffer, GLuint location, int components, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

}  // namespace

GlSceneDrawer::GlSceneDrawer() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &_emptyVao);
  glGenBuffers(1, &_instanceBuffer);
  glGenBuffers(1, &_instanceColorBuffer);

  glGenTextures(1, &_shadowMap);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, sampling returns the result of a depth test, and linear filtering blends
  // neighbouring results into softer edges. OpenGL ES 3 also needs it here: a depth texture with
  // linear filters and no comparison is incomplete there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
  const GLenum none = GL_NONE;  // glDrawBuffer is desktop GL only; this call is in both
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _skinnedStream = GpuMesh::Create();
}

// Needs the GL context to be current until the members are gone too: `_skins` is not cleared in
// this body, so its buffers are deleted by its own destructors afterwards. Programs are deleted by
// hand because `Program` has no destructor.
GlSceneDrawer::~GlSceneDrawer() {
  _meshes.clear();
  _skinnedStream.reset();
  for (auto& [name, program] : _programs)
    if (program) glDeleteProgram(program->id);
  // A path that failed to load is stored with the white texture's name, so that name can come up
  // more than once; GL ignores names that no longer exist.
  for (auto& [path, id] : _textures) glDeleteTextures(1, &id);
  glDeleteTextures(1, &_white);
  glDeleteTextures(1, &_shadowMap);
  glDeleteFramebuffers(1, &_shadowFbo);
  glDeleteTextures(1, &_reflectionCube);
  glDeleteFramebuffers(1, &_reflectionFbo);
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_instanceColorBuffer);
  for (const InstanceUploads::Slot& slot : _instances.slots()) glDeleteBuffers(1, &slot.buffer);
  glDeleteVertexArrays(1, &_emptyVao);
}

// Returns the program for a shader name and a set of defines, compiling and linking it the first
// time. The defines are part of the key, so "Lit" plain and "Lit" with INSTANCED are two entries.
// The result is null when either stage or the link fails.
GlSceneDrawer::Program* GlSceneDrawer::Build(const std::string& name, const std::string& defines) {
  std::string key = name + "|" + defines;
  auto it = _programs.find(key);
  if (it != _programs.end()) return it->second.get();
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, ShaderSource(name, ShaderStage::Vertex, kBuildDialect, defines), why);
  // The fragment stage is skipped after a vertex failure, so `why` keeps the first log.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, ShaderSource(name, ShaderStage::Fragment, kBuildDialect, defines), why) : 0;
  std::unique_ptr<Program> program;
  if (vs && fs) {
    program = std::make_unique<Program>();
    program->id = glCreateProgram();
    glAttachShader(program->id, vs);
    glAttachShader(program->id, fs);
    glLinkProgram(program->id);
    GLint ok = 0;
    glGetProgramiv(program->id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(program->id, sizeof log, nullptr, log);
      why = log;
      glDeleteProgram(program->id);
      program.reset();
    }
  }
  if (program) {
    const GLuint block = glGetUniformBlockIndex(program->id, "Bones");
    // The skinned variants read their matrices from this binding point, where `Submit` binds the
    // character's own buffer. Variants without the block report an invalid index and are left
    // alone.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program->id, block, kBoneBlockBinding);
  }
  // A linked program no longer needs its shader objects; GL frees them once they are detached or
  // the program is deleted.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  // `_error` keeps the first failure, so later broken programs neither replace it nor reach the
  // log.
  if (!program && _error.empty()) {
    _error = "shader " + name + ": " + why;
    Log::Error("render: " + _error);
  }
  // A program that failed stays null, so it is tried (and reported) once.
  return (_programs[key] = std::move(program)).get();
}

GlSceneDrawer::Program* GlSceneDrawer::ProgramFor(const Material& material, bool instanced, bool skinned) {
  // Instancing wins over skinning. A character that must be posed on the CPU arrives with both
  // flags off and gets the plain variant, as its vertices are already placed.
  std::string defines = instanced ? "#define INSTANCED\n" : skinned ? "#define SKINNED\n" : "";
  // Flat colour by name; everything else is lit (the draw list keeps the sky apart).
  if (material.shader == "Unlit") return Build("Unlit", defines);
  if (material.IsKeywordEnabled(Material::kDissolve)) defines += "#define DISSOLVE\n";
  return Build("Lit", defines);
}

// Returns the mesh's GL buffers, refilled when its version differs from the one last sent. The
// cache is keyed by address, and the life token tells a new mesh from a dead one that had the same
// address. Leaves the mesh's vertex array bound after an upload but not after a cache hit, so
// `Submit` binds it itself.
GlSceneDrawer::GpuMesh& GlSceneDrawer::Upload(const Mesh& mesh) {
  auto& slot = _meshes[&mesh];
  // A new mesh at the address of a destroyed one must not inherit its buffers.
  if (slot && slot->life != mesh.Life()) slot.reset();
  if (!slot) {
    slot = GpuMesh::Create();
    slot->life = mesh.Life();
  }
  GpuMesh& gpu = *slot;
  if (gpu.version == mesh.version()) return gpu;
  gpu.version = mesh.version();
  glBindVertexArray(gpu.vao);
  const std::size_t n = mesh.vertices().size();
  UploadArray(gpu.positions, 0, 3, mesh.vertices().data(), n * sizeof(glm::vec3));
  std::vector<glm::vec3> normals = mesh.normals();
  // Arrays shorter than the vertex list are padded, since the draw would otherwise read past the
  // end of the buffer for the last vertices.
  normals.resize(n, glm::vec3(0, 1, 0));
  UploadArray(gpu.normals, 1, 3, normals.data(), n * sizeof(glm::vec3));
  std::vector<glm::vec2> uv = mesh.uv();
  uv.resize(n, glm::vec2(0.0f));
  UploadArray(gpu.uv, 2, 2, uv.data(), n * sizeof(glm::vec2));
  std::vector<unsigned> indices;
  gpu.subMeshFirst.clear();
  gpu.subMeshCount.clear();
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    // Submeshes share one index buffer, one after another: with 6 and 3 indices, the firsts are 0
    // and 6 and the counts 6 and 3.
    gpu.subMeshFirst.push_back(static_cast<int>(indices.size()));
    for (int i : mesh.GetTriangles(sub)) indices.push_back(static_cast<unsigned>(i));
    gpu.subMeshCount.push_back(static_cast<int>(mesh.GetTriangles(sub).size()));
  }
  // The element buffer binding belongs to the vertex array, so this must happen while `gpu.vao` is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_DYNAMIC_DRAW);
  return gpu;
}

// Gives the texture for a path, loading it the first time; an empty path gives plain white. The
// cache is keyed by the path as passed, before the asset root is added. A load binds the new
// texture to the active unit, so callers must have chosen a unit they mean to overwrite.
unsigned GlSceneDrawer::Texture(const std::string& path) {
  if (path.empty()) return _white;
  auto it = _textures.find(path);
  if (it != _textures.end()) return it->second;
  unsigned id = _white;
  std::string why;
  // A path starting with a slash is used as it stands; others are taken from the asset root once
  // it is known.
  std::string file = _assetRoot.empty() || path.front() == '/' ? path : _assetRoot + "/" + path;
  if (auto image = TextureFile::Load(file, why)) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    Log::Error("render: " + why);  // once: the white stand-in is remembered under this path
  }
  _textures[path] = id;
  return id;
}

// Draws one frame into the rectangle at `origin` of the default framebuffer; false when there is
// no main camera. Counters are reset and unused instance buffers released before that test, so
// both happen without a camera too. On return, depth test, blending and culling are off and no
// program or vertex array is bound.
bool GlSceneDrawer::Draw(Engine& engine, glm::ivec2 viewport, glm::ivec2 origin) {
  _drawCalls = 0;
  _boneBytes = 0;
  _boneUploads = 0;
  _posedOnCpu = 0;
  // `Skin` compares this number to do its per-frame work once, so it must advance before the
  // passes.
  ++_frame;
  _instances.BeginFrame(static_cast<long long>(_frame));
  _instances.Sweep([](const InstanceUploads::Slot& slot) { glDeleteBuffers(1, &slot.buffer); });
  Camera* camera = Camera::main(engine);
  if (!camera) return false;
  const RenderWorld& scene = RenderWorld::Of(engine);
  _assetRoot = engine.scenes().assetRoot();
  if (const ReflectionCube* cube = scene.settings().reflection.get();
      cube && (cube != _reflectionSource || cube->version != _reflectionVersion))
    BakeReflection(scene, *cube);
  // Meshes come and go (a game may make one a second); their buffers go with them.
  std::erase_if(_meshes, [](const auto& entry) { return !entry.second->life->alive; });
  // Characters that left the world take their buffers with them.
  for (auto& [renderer, skin] : _skins) skin->seen = false;
  for (const SkinnedMeshRenderer* renderer : scene.skinnedRenderers())
    if (auto it = _skins.find(renderer); it != _skins.end()) it->second->seen = true;
  std::erase_if(_skins, [](const auto& entry) { return !entry.second->seen; });
  glm::mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
  glm::vec3 eye = camera->transform().position();
  _list.Build(scene, camera->frustum(), eye);

  // The shadow pass comes first because the later passes sample its map. It leaves its own
  // framebuffer and viewport set, hence the two calls after it.
  glm::mat4 lightViewProjection = DrawShadowMap(scene, *camera);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(origin.x, origin.y, viewport.x, viewport.y);
  DrawSky(scene, viewProjection);

  // Our triangles turn clockwise towards the viewer (left-handed world, left-handed projection).
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawCalls(0, _list.opaqueCount(), scene, viewProjection, lightViewProjection, eye);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended calls are still tested against the opaque depth but don't write their own, so one
  // transparent surface can't hide another drawn after it.
  glDepthMask(GL_FALSE);
  DrawCalls(_list.opaqueCount(), _list.calls().size(), scene, viewProjection, lightViewProjection, eye);
  // Must be on again before the next frame, because `glClear` leaves the depth buffer untouched
  // while depth writes are masked.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  glUseProgram(0);
  return true;
}

// Fills the viewport with the sky gradient, using a single triangle and no vertex buffers. It
// writes no depth, so whatever is drawn later covers it. Depth testing stays off on return; `Draw`
// turns it on for the opaque pass.
void GlSceneDrawer::DrawSky(const RenderWorld& scene, const glm::mat4& viewProjection) {
  const Material* sky = scene.settings().skybox.get();
  if (!sky) return;
  Program* program = Build("Sky", "");
  if (!program) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(program->id);
  glUniformMatrix4fv(program->Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
  Vec4(program->Uniform("uBottom"), sky->GetColor("_Color1"));
  Vec4(program->Uniform("uTop"), sky->GetColor("_Color2"));
  // A core profile refuses to draw without a vertex array, even when no attribute is read.
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_drawCalls;
  glDepthMask(GL_TRUE);
}

// Renders the sky gradient into the six faces of the reflection cube. `Draw` calls it when the
// scene's cube is another object or has a new version, so a frame with neither costs nothing. Its
// six draws count in `_drawCalls`.
void GlSceneDrawer::BakeReflection(const RenderWorld& scene, const ReflectionCube& cube) {
  // Noted before the checks below, so a bake that can't run is not tried again until the cube or
  // its version changes.
  _reflectionSource = &cube;
  _reflectionVersion = cube.version;
  const Material* sky = scene.settings().skybox.get();
  Program* program = Build("SkyCube", "");
  if (!sky || !program) return;
  GLint previousFbo = 0;
  GLint viewport[4] = {};
  // The bake changes framebuffer, viewport and scissor, so the caller's values are read first and
  // put back at the end.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);

  // A face size of 0 or less becomes 1, as a cube face without pixels can't be rendered to.
  const int size = std::max(1, cube.faceSize);
  if (!_reflectionCube) glGenTextures(1, &_reflectionCube);
  glBindTexture(GL_TEXTURE_CUBE_MAP, _reflectionCube);
  // Storage is allocated again just for a new size; a rebake at the same size draws over the old
  // faces.
  if (size != _reflectionSize) {
    for (GLenum face = 0; face < 6; ++face)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    _reflectionSize = size;
  }
  if (!_reflectionFbo) glGenFramebuffers(1, &_reflectionFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _reflectionFbo);
  glViewport(0, 0, size, size);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(program->id);
  Vec4(program->Uniform("uBottom"), sky->GetColor("_Color1"));
  Vec4(program->Uniform("uTop"), sky->GetColor("_Color2"));
  glBindVertexArray(_emptyVao);
  // The sky alone, seen from where the cube was baked: a gradient by height, the same from any
  // point, so each face is one triangle over it.
  for (GLenum face = 0; face < 6; ++face) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                           _reflectionCube, 0);
    glUniform1i(program->Uniform("uFace"), static_cast<GLint>(face));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
  }
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  ++_reflectionBakes;
}

// Renders the casters' depth as the sun sees them and returns the matrix that takes world
// positions into that map. Without a usable sun or shadow programs it returns the identity and
// leaves `_shadowStrength` at 0, which `SetMaterial` passes on so that the old contents of the map
// carry no weight.
glm::mat4 GlSceneDrawer::DrawShadowMap(const RenderWorld& scene, const Camera& camera) {
  _shadowStrength = 0;
  const Light* sun = scene.sun();
  if (!sun || !sun->shadows || !sun->isActiveAndEnabled()) return glm::mat4(1.0f);
  Program* program = Build("Shadow", "");
  Program* instanced = Build("Shadow", "#define INSTANCED\n");
  Program* skinned = Build("Shadow", "#define SKINNED\n");
  if (!program || !instanced || !skinned) return glm::mat4(1.0f);
  _shadowStrength = sun->shadowStrength;
  // The map covers a ball in front of the camera: where a level's action is. Texels snap to the
  // map's grid so shadow edges stay still while the camera moves.
  constexpr float kShadowDistance = 36.0f;
  const float radius = kShadowDistance * 0.5f;
  glm::vec3 dir = sun->transform().forward();
  // The ball has a radius of 18 units and its centre lies 18 units ahead, so it reaches from the
  // camera to 36 units away.
  glm::vec3 centre = camera.transform().position() + camera.transform().forward() * radius;
  // `lookAtLH` needs an up vector that isn't parallel to the view direction; for a sun almost
  // straight overhead, world up would be, so the z axis replaces it.
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The view is built at the world origin and not at the camera, so it depends on the sun alone.
  // That gives the snapping below a grid that doesn't move with the camera.
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  glm::vec4 c = view * glm::vec4(centre, 1.0f);
  // The width of one texel in world units. For a map of 2048 texels it would be 36 / 2048, about
  // 0.0176, and a centre at x = 1 would snap down to 56 texels, about 0.984.
  float texel = 2.0f * radius / static_cast<float>(_shadowSize);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Depth reaches 72 units to either side of the centre, so casters well outside the ball, between
  // it and the sun, still reach the map.
  glm::mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 4 * radius,
                                         c.z + 4 * radius);
  glm::mat4 lightViewProjection = projection * view;

  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both faces cast, so open sheets leave a shadow whichever way they are turned.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the sun, so that lit surfaces don't shadow
  // themselves through rounding.
  glPolygonOffset(1.5f, 2.0f);
  // Casters are chosen with the sun's frustum, not the camera's: an object out of view can still
  // throw a shadow into it.
  _list.BuildShadowCasters(scene, Frustum::FromViewProjection(lightViewProjection));
  for (const DrawCall& call : _list.shadowCasters()) {
    // When `Skin` gives null the plain program is used, because `Submit` will then send vertices
    // already in world space.
    const bool gpuSkinned = call.kind == DrawCall::Kind::Skinned && Skin(*call.skinned);
    Program& p = call.kind == DrawCall::Kind::Instanced ? *instanced : gpuSkinned ? *skinned : *program;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform2f(p.Uniform("uTexScale"), 1, 1);
    Submit(call, p);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  return lightViewProjection;
}

// Sets the uniforms and textures that depend on the material, the sun and the scene's settings.
// The program must already be in use, since the `glUniform` calls act on the current one. It
// leaves texture unit 0 active.
void GlSceneDrawer::SetMaterial(Program& p, const Material& m, const RenderWorld& scene, bool receiveShadows) {
  const RenderSettings& settings = scene.settings();
  const Light* sun = scene.sun();
  // Missing properties get neutral values: white for the colour and transparent black for the
  // flash.
  Vec4(p.Uniform("uColor"), m.HasProperty("_Color") ? m.GetColor("_Color") : Color{1, 1, 1, 1});
  Color flash = m.HasProperty("_Color2") ? m.GetColor("_Color2") : Color{0, 0, 0, 0};
  Vec4(p.Uniform("uFlash"), flash);
  Vec4(p.Uniform("uBlendColor"), m.GetColor("_BlendColor"));
  glUniform1f(p.Uniform("uBlend"), m.GetFloat("_Blend"));
  glUniform1f(p.Uniform("uGrayScale"), m.GetFloat("_GrayScale"));
  glUniform2f(p.Uniform("uTexScale"), m.mainTextureScale.x, m.mainTextureScale.y);
  glm::vec3 dir = sun ? sun->transform().forward() : glm::vec3(0, -1, 0);
  glUniform3f(p.Uniform("uLightDir"), dir.x, dir.y, dir.z);
  // Without a sun the light is black with zero intensity, and the direction is just a valid unit
  // vector.
  Color light = sun ? sun->color : Color{0, 0, 0, 1};
  float intensity = sun ? sun->intensity : 0.0f;
  glUniform3f(p.Uniform("uLightColor"), light.r * intensity, light.g * intensity, light.b * intensity);
  // A call that doesn't receive shadows uses the same program with a strength of 0, so it needs no
  // variant of its own.
  glUniform1f(p.Uniform("uShadowStrength"), receiveShadows ? _shadowStrength : 0.0f);
  glUniform3f(p.Uniform("uAmbient"), settings.ambientColor.r, settings.ambientColor.g, settings.ambientColor.b);
  // Fog needs the scene's fog, the material's keyword, and its "_FogEnabled" when it has one.
  bool fog = settings.fog && m.IsKeywordEnabled("FOG_ENABLED") &&
             (!m.HasProperty("_FogEnabled") || m.GetFloat("_FogEnabled") != 0.0f);
  glUniform1f(p.Uniform("uFog"), fog ? 1.0f : 0.0f);
  Vec4(p.Uniform("uFogColor"), settings.fogColor);
  glUniform2f(p.Uniform("uFogRange"), settings.fogStart, settings.fogEnd);
  // Only a scene with a baked cube reflects; without one the cube unit holds nothing.
  const bool reflects = settings.reflection && _reflectionCube != 0;
  glUniform1f(p.Uniform("uReflectivity"), reflects ? m.GetFloat("_Reflectivity") : 0.0f);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_CUBE_MAP, reflects ? _reflectionCube : 0);
  // Set even when nothing reflects: samplers start at unit 0, and a cube sampler sharing a unit
  // with the 2D `uMainTex` makes the draw call an error.
  glUniform1i(p.Uniform("uReflection"), 2);
  // Unit 0 must be active before `Texture` runs, since loading a picture binds it; on unit 1 it
  // would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Texture(m.GetTexture("_MainTex")));
  glUniform1i(p.Uniform("uMainTex"), 0);
}

// Draws the half-open range from `first` to `end` of the built list; `Draw` calls it for the
// opaque part and again for the blended part, with the depth and blend state set beforehand. A
// call whose program failed to build is skipped.
void GlSceneDrawer::DrawCalls(std::size_t first, std::size_t end, const RenderWorld& scene,
                              const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                              const glm::vec3& eye) {
  glActiveTexture(GL_TEXTURE1);
  // Bound once for the whole range, as `SetMaterial` touches just units 2 and 0.
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  for (std::size_t i = first; i < end; ++i) {
    const DrawCall& call = _list.calls()[i];
    const bool gpuSkinned = call.kind == DrawCall::Kind::Skinned && Skin(*call.skinned);
    Program* program = ProgramFor(*call.material, call.kind == DrawCall::Kind::Instanced, gpuSkinned);
    if (!program) continue;
    glUseProgram(program->id);
    glUniformMatrix4fv(program->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(program->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform3f(program->Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform1i(program->Uniform("uShadowMap"), 1);
    SetMaterial(*program, *call.material, scene, call.receiveShadows);
    glUniform3f(program->Uniform("uDissolveCentre"), call.dissolveCentre.x, call.dissolveCentre.y,
                call.dissolveCentre.z);
    glUniform1f(program->Uniform("uDissolveRadius"), call.dissolveRadius);
    // Sheets and blades show both faces; closed shapes only their outside.
    bool twoSided = call.kind == DrawCall::Kind::Instanced || call.material->twoSided;
    if (twoSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // Tells the shader that back faces can be visible, in step with the culling chosen above.
    glUniform1f(program->Uniform("uThin"), twoSided ? 1.0f : 0.0f);
    Submit(call, *program);
  }
}

// Prepares a character for GPU skinning and returns its buffers, or null when it must be posed on
// the CPU. The first call in a frame sends the bone matrices, and the rest mesh as well if its key
// changed. Further calls in that frame, from the other pass or from `Submit`, get the stored
// answer, so the program chosen and the data submitted agree.
GlSceneDrawer::GpuSkin* GlSceneDrawer::Skin(const SkinnedMeshRenderer& renderer) {
  glm::mat4 matrices[SkinnedMeshRenderer::kMaxBones];
  auto& slot = _skins[&renderer];
  if (!slot) {
    slot = std::make_unique<GpuSkin>();
    slot->mesh = GpuMesh::Create();
    glGenBuffers(1, &slot->mesh->bones);
    glGenBuffers(1, &slot->boneBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, slot->boneBlock);
    // Room for the full 64 matrices of 64 bytes, 4096 bytes, is reserved once, so later frames
    // overwrite just the part they use.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(sizeof matrices), nullptr, GL_DYNAMIC_DRAW);
    // The inverted key can't equal the real one, so the first use builds the rest mesh.
    slot->restKey = ~renderer.RestKey();
  }
  slot->seen = true;
  GpuSkin& skin = *slot;
  if (skin.frame != _frame) {
    skin.frame = _frame;
    const int bones = renderer.BoneMatrices(matrices);
    // Zero bones means either none alive or more than `kMaxBones`; both take the CPU path for this
    // frame.
    skin.usable = bones > 0;
    if (!skin.usable) return nullptr;
    const std::uint64_t key = renderer.RestKey();
    if (key != skin.restKey) {
      skin.restKey = key;
      SkinnedRestMesh rest;
      renderer.BuildRestMesh(rest);
      GpuMesh& m = *skin.mesh;
      // Bound before the uploads so that the attributes and the index buffer are recorded in this
      // character's vertex array.
      glBindVertexArray(m.vao);
      UploadArray(m.positions, 0, 3, rest.vertices.data(), rest.vertices.size() * sizeof(glm::vec3));
      UploadArray(m.normals, 1, 3, rest.normals.data(), rest.normals.size() * sizeof(glm::vec3));
      UploadArray(m.uv, 2, 2, rest.uv.data(), rest.uv.size() * sizeof(glm::vec2));
      // Attribute 3 carries the bone index here, while instanced draws use the same location for
      // the instance colour.
      UploadArray(m.bones, 3, 1, rest.bones.data(), rest.bones.size() * sizeof(float));
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(rest.triangles.size() * sizeof(unsigned)),
                   rest.triangles.data(), GL_STATIC_DRAW);
      skin.indexCount = static_cast<GLsizei>(rest.triangles.size());
    }
    const std::size_t bytes = static_cast<std::size_t>(bones) * sizeof(glm::mat4);
    glBindBuffer(GL_UNIFORM_BUFFER, skin.boneBlock);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes), matrices);
    _boneBytes += bytes;
    ++_boneUploads;
  }
  return skin.usable ? &skin : nullptr;
}

// Binds the geometry for one call and draws it; the program must be in use with its other uniforms
// set. Skinned calls go through the character's own buffers or the CPU stream, instanced ones add
// per-instance attributes, and the rest draw one submesh with one matrix.
void GlSceneDrawer::Submit(const DrawCall& call, Program& program) {
  ++_drawCalls;
  if (call.kind == DrawCall::Kind::Skinned) {
    if (GpuSkin* skin = Skin(*call.skinned)) {
      glBindVertexArray(skin->mesh->vao);
      glBindBufferBase(GL_UNIFORM_BUFFER, kBoneBlockBinding, skin->boneBlock);
      glDrawElements(GL_TRIANGLES, skin->indexCount, GL_UNSIGNED_INT, nullptr);
      return;
    }
    // The fallback for a character `Skin` refused: the pose is worked out again for each pass that
    // draws it, and the one shared stream is refilled each time.
    ++_posedOnCpu;
    call.skinned->Pose(_poseVertices, _poseNormals, _poseUv, _poseTriangles);
    GpuMesh& s = *_skinnedStream;
    glBindVertexArray(s.vao);
    UploadArray(s.positions, 0, 3, _poseVertices.data(), _poseVertices.size() * sizeof(glm::vec3));
    UploadArray(s.normals, 1, 3, _poseNormals.data(), _poseNormals.size() * sizeof(glm::vec3));
    UploadArray(s.uv, 2, 2, _poseUv.data(), _poseUv.size() * sizeof(glm::vec2));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_poseTriangles.size() * sizeof(int)),
                 _poseTriangles.data(), GL_STREAM_DRAW);
    // `Pose` has already applied the bones' world matrices, so the model matrix must be the
    // identity or the character would be moved twice.
    glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_poseTriangles.size()), GL_UNSIGNED_INT, nullptr);
    return;
  }
  GpuMesh& gpu = Upload(*call.mesh);
  glBindVertexArray(gpu.vao);
  glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(call.model));
  const auto sub = static_cast<std::size_t>(call.subMesh);
  // GL takes a byte offset disguised as a pointer: a submesh starting at index 6 begins at byte
  // 24.
  const void* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(gpu.subMeshFirst[sub]) * sizeof(unsigned));
  if (call.kind == DrawCall::Kind::Instanced) {
    const auto matrixBytes = static_cast<GLsizeiptr>(call.instanceCount * sizeof(glm::mat4));
    // Instances with a key keep a buffer of their own between frames and are sent again just when
    // `Use` asks for it. Key 0 means no such identity, so the data goes through the shared stream
    // buffer each time.
    if (call.instanceKey != 0) {
      bool upload = false;
      InstanceUploads::Slot& slot = _instances.Use(call.instanceKey, static_cast<std::size_t>(matrixBytes), upload);
      if (slot.buffer == 0) glGenBuffers(1, &slot.buffer);
      glBindBuffer(GL_ARRAY_BUFFER, slot.buffer);
      if (upload) glBufferData(GL_ARRAY_BUFFER, matrixBytes, call.instances, GL_STATIC_DRAW);
    } else {
      glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
      glBufferData(GL_ARRAY_BUFFER, matrixBytes, call.instances, GL_STREAM_DRAW);
    }
    // A matrix attribute takes four locations, one per column, so columns 0 to 3 go to 4 to 7 at
    // byte offsets 0, 16, 32 and 48. The divisor of 1 advances them per instance instead of per
    // vertex.
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(4 + column);
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
      glVertexAttribDivisor(4 + column, 1);
    }
    if (call.instanceColors) {
      glBindBuffer(GL_ARRAY_BUFFER, _instanceColorBuffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.instanceCount * sizeof(Color)), call.instanceColors,
                   GL_STREAM_DRAW);
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
      glVertexAttribDivisor(3, 1);
    } else {
      glDisableVertexAttribArray(3);
      // With its array off, an attribute reads this constant, so instances without colours are
      // plain white.
      glVertexAttrib4f(3, 1, 1, 1, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.subMeshCount[sub], GL_UNSIGNED_INT, offset, call.instanceCount);
    // These settings live in the mesh's own vertex array, which a later plain draw of the same
    // mesh reuses, so the arrays are switched off again instead of pointing at a buffer that may
    // shrink or be deleted.
    for (GLuint column = 0; column < 4; ++column) glDisableVertexAttribArray(4 + column);
    glDisableVertexAttribArray(3);
    return;
  }
  glDrawElements(GL_TRIANGLES, gpu.subMeshCount[sub], GL_UNSIGNED_INT, offset);
}

}  // namespace gb
