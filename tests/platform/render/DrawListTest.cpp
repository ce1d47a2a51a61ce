/*
 * Checks how a scene becomes an ordered list of draw calls, and that the built-in meshes have the
 * right sizes, normals and winding. The list tests place a camera and shapes through the rig, run
 * engine.Frame, and only then call Build and read the calls back. Where a test must know which
 * object a call draws, it compares the position in the model matrix, the mesh or the material. The
 * mesh test at the end needs no engine and reads the vertex data directly.
 */
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/BuiltinMeshes.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderWorld.h"
#include "support/RenderRig.h"

namespace gb {
namespace {

struct DrawListTest : ::testing::Test {
  DrawListTest() { engine.platform().screen().SetSize({540, 960}); }
  Engine engine;
  test::RenderRig rig{engine};
  DrawList list;

  void Build() {
    Camera* camera = Camera::main(engine);
    list.Build(RenderWorld::Of(engine), camera->frustum(), camera->transform().position());
  }
};

TEST_F(DrawListTest, DrawsWhatTheCameraSeesOpaqueFirstThenTransparentFarthestFirst) {
  rig.MainCamera({0, 0, 0}, {0, 0, 0});
  auto opaque = test::RenderRig::LitMaterial(Color{1, 0, 0, 1});
  auto early = test::RenderRig::LitMaterial(Color{0, 1, 0, 1}, 1000);
  auto glass = test::RenderRig::LitMaterial(Color{1, 1, 1, 0.5f}, 3000);
  auto overlay = test::RenderRig::LitMaterial(Color{1, 1, 1, 0.5f}, 3100);
  // The shapes are made in an order that differs from the expected draw order, so a list left in
  // creation order would fail. The floor at (0, -1, 6) and the wall at (1, 0, 6) are both sqrt(37)
  // from the camera, so distance cannot decide between them and the queue must.
  MeshRenderer* nearGlass = rig.Shape(BuiltinShape::Cube, {0, 0, 4}, glm::vec3(1), glass);
  MeshRenderer* farGlass = rig.Shape(BuiltinShape::Cube, {0, 0, 9}, glm::vec3(1), glass);
  // At distance 20 this is farther than the glass at 9, so sorting by distance alone would draw it
  // first of the transparent shapes. Its queue of 3100 has to outrank that.
  MeshRenderer* aim = rig.Shape(BuiltinShape::Quad, {0, 0, 20}, glm::vec3(1), overlay);
  MeshRenderer* wall = rig.Shape(BuiltinShape::Cube, {1, 0, 6}, glm::vec3(1), opaque);
  MeshRenderer* floor = rig.Shape(BuiltinShape::Plane, {0, -1, 6}, glm::vec3(1), early);
  rig.Shape(BuiltinShape::Cube, {0, 0, -5}, glm::vec3(1), opaque);   // behind the camera
  rig.Shape(BuiltinShape::Cube, {500, 0, 5}, glm::vec3(1), opaque);  // far to the side
  engine.Frame(1.0 / 60);
  Build();

  std::vector<const Mesh*> meshes;
  std::vector<glm::vec3> at;
  // Column 3 of a glm matrix is its translation, which gives the place of the object the call
  // draws.
  for (const DrawCall& call : list.calls()) at.push_back(glm::vec3(call.model[3]));
  ASSERT_EQ(list.drawCallCount(), 5u) << "the two boxes out of view are culled";
  // The opaque calls form the front of the list: 0 and 1 are opaque, 2 to 4 are blended.
  EXPECT_EQ(list.opaqueCount(), 2u);
  EXPECT_EQ(at[0], floor->transform().position()) << "lower queue first";
  EXPECT_EQ(at[1], wall->transform().position());
  EXPECT_EQ(at[2], farGlass->transform().position()) << "transparent: farthest first";
  EXPECT_EQ(at[3], nearGlass->transform().position());
  EXPECT_EQ(at[4], aim->transform().position()) << "a later queue draws later however near";
}

TEST_F(DrawListTest, OpaqueCallsGroupByMaterialAndSubMeshesTakeTheirOwnMaterials) {
  rig.MainCamera({0, 0, 0}, {0, 0, 0});
  auto a = test::RenderRig::LitMaterial(Color{1, 0, 0, 1});
  auto b = test::RenderRig::LitMaterial(Color{0, 0, 1, 1});
  // Odd cubes take a and even ones b, so creation order would switch material at every step. A
  // list that passes must have sorted them.
  for (int i = 0; i < 6; ++i) rig.Shape(BuiltinShape::Cube, {i - 3.0f, 0, 10}, glm::vec3(0.5f), i % 2 ? a : b);
  auto twoParts = MakeBuiltinMesh(BuiltinShape::Cube);
  // Copied before the split, because the SetTriangles calls below replace the mesh's own list
  // while both halves are still being cut from the old one.
  std::vector<int> all = twoParts->triangles();
  twoParts->SetSubMeshCount(2);
  twoParts->SetTriangles(std::vector<int>(all.begin(), all.begin() + 18), 0);
  twoParts->SetTriangles(std::vector<int>(all.begin() + 18, all.end()), 1);
  MeshRenderer* split = rig.Shape(BuiltinShape::Cube, {0, 2, 10}, glm::vec3(1), a);
  split->gameObject().GetComponent<MeshFilter>()->mesh = twoParts;
  // The material at index i belongs to sub-mesh i: the first 18 indices are drawn with a, the rest
  // with b.
  split->sharedMaterials = {a, b};
  engine.Frame(1.0 / 60);
  Build();

  // Six cubes with one call each, and two calls for the split one.
  ASSERT_EQ(list.drawCallCount(), 8u);
  int changes = 0;
  // Each comparison adds 0 or 1. Starting at 1 gives every call a predecessor to compare with.
  for (std::size_t i = 1; i < list.calls().size(); ++i) changes += list.calls()[i].material != list.calls()[i - 1].material;
  EXPECT_EQ(changes, 1) << "one switch from one material to the other";
  int splitCalls = 0;
  for (const DrawCall& call : list.calls())
    if (call.mesh == twoParts.get()) {
      ++splitCalls;
      EXPECT_EQ(call.material, call.subMesh == 0 ? a.get() : b.get());
    }
  EXPECT_EQ(splitCalls, 2);
}

// A sheet with one triangle list and a back and a front material draws twice, back first.
TEST_F(DrawListTest, ExtraMaterialsDrawTheLastSubMeshAgainInTheirOwnQueues) {
  rig.MainCamera({0, 0, 0}, {0, 0, 0});
  auto back = test::RenderRig::LitMaterial(Color{1, 1, 1, 1}, 3000);
  auto front = test::RenderRig::LitMaterial(Color{0, 0, 1, 1}, 3200);
  MeshRenderer* sheet = rig.Shape(BuiltinShape::Quad, {0, 0, 5}, glm::vec3(1), back);
  // Two materials on a mesh with one sub-mesh. Both calls stand at the same distance, so queues
  // 3000 and 3200 alone set their order.
  sheet->sharedMaterials = {back, front};
  engine.Frame(1.0 / 60);
  Build();

  ASSERT_EQ(list.drawCallCount(), 2u);
  EXPECT_EQ(list.calls()[0].material, back.get());
  EXPECT_EQ(list.calls()[1].material, front.get());
  EXPECT_EQ(list.calls()[0].subMesh, 0);
  EXPECT_EQ(list.calls()[1].subMesh, 0);
}

TEST_F(DrawListTest, GrassTravelsInCallsOfAtMost1023AndACharacterIsOneCall) {
  // Pitched 35 degrees down from a height of 8, the view's centre meets the ground 8 / tan(35°),
  // about 11.4, ahead, so the field and the character lie before the camera.
  rig.MainCamera({0, 8, -12}, {35, 0, 0});
  auto green = test::RenderRig::LitMaterial(Color{0.3f, 0.8f, 0.3f, 1});
  rig.Grass(2500, {0, 0, 6}, 8, green);
  // A field out of sight costs nothing.
  rig.Grass(3000, {0, 0, -200}, 8, green);
  SkinnedMeshRenderer* character = rig.Character({0, 0, 4}, test::RenderRig::LitMaterial(Color{1, 0.5f, 0.2f, 1}));
  engine.Frame(1.0 / 60);
  Build();

  int instances = 0, grassCalls = 0, skinnedCalls = 0;
  for (const DrawCall& call : list.calls()) {
    if (call.kind == DrawCall::Kind::Instanced) {
      ++grassCalls;
      EXPECT_LE(call.instanceCount, MeshInstances::kInstancesPerCall);
      instances += call.instanceCount;
    }
    skinnedCalls += call.kind == DrawCall::Kind::Skinned;
  }
  // A total of 5500 would mean the field behind the camera was not culled.
  EXPECT_EQ(instances, 2500);
  // Two full calls hold 2046 instances, too few for 2500, so three is the least possible.
  EXPECT_EQ(grassCalls, 3);
  EXPECT_EQ(skinnedCalls, 1) << "eleven bones, one call";

  // Bounds follow the bones; a destroyed bone's piece goes with it.
  Bounds before = character->bounds();
  engine.Destroy(character->parts[2].bone.Get());  // the head
  engine.Frame(1.0 / 60);
  EXPECT_LT(character->bounds().max.y, before.max.y - 0.1f);
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles;
  character->Pose(vertices, normals, uv, triangles);
  EXPECT_EQ(triangles.size() % 3, 0u);
  // Losing a piece must leave no index to a vertex that went with it. The cast turns a negative
  // index into a huge number, which fails the check too.
  for (int index : triangles) ASSERT_LT(static_cast<std::size_t>(index), vertices.size());
}

TEST_F(DrawListTest, ShadowCastersAreTheOpaqueCastersInTheLightsVolumeSeenOrNot) {
  rig.MainCamera({0, 5, 0}, {30, 0, 0});
  MeshRenderer* behind = rig.Shape(BuiltinShape::Cube, {0, 1, -4}, glm::vec3(2), test::RenderRig::LitMaterial({1, 1, 1, 1}));
  MeshRenderer* seen = rig.Shape(BuiltinShape::Cube, {0, 0, 8}, glm::vec3(1), test::RenderRig::LitMaterial({1, 1, 1, 1}));
  // This box and the next stand inside the light's volume, so only the transparent queue and the
  // castShadows flag keep them out of the casters.
  rig.Shape(BuiltinShape::Cube, {1, 0, 8}, glm::vec3(1), test::RenderRig::LitMaterial({1, 1, 1, 0.5f}, 3000));
  rig.Shape(BuiltinShape::Cube, {-1, 0, 8}, glm::vec3(1), test::RenderRig::LitMaterial({1, 1, 1, 1}))->castShadows = false;
  rig.Shape(BuiltinShape::Cube, {0, 0, 300}, glm::vec3(1), test::RenderRig::LitMaterial({1, 1, 1, 1}));  // outside both
  engine.Frame(1.0 / 60);
  Build();
  // Shows that the box behind the camera is missing from the view's calls, so finding it among the
  // casters below proves that the two lists cull separately.
  for (const DrawCall& call : list.calls()) EXPECT_NE(glm::vec3(call.model[3]), behind->transform().position());

  // A box of light 40 m wide around the scene, looking straight down.
  glm::mat4 light = glm::orthoLH_NO(-20.0f, 20.0f, -20.0f, 20.0f, -50.0f, 50.0f) *
                    glm::lookAtLH(glm::vec3(0, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
  // Looking down, depth in the light's view is -y, so the box at height 1 has depth -1 and the
  // near plane must be negative to keep it. Up is +z because an up vector parallel to the view
  // direction gives no basis.
  list.BuildShadowCasters(RenderWorld::Of(engine), Frustum::FromViewProjection(light));
  std::vector<glm::vec3> casters;
  for (const DrawCall& call : list.shadowCasters()) casters.push_back(glm::vec3(call.model[3]));
  // With the count fixed at two and both boxes found, nothing else can be a caster. Their order is
  // left open.
  EXPECT_EQ(casters.size(), 2u);
  EXPECT_NE(std::find(casters.begin(), casters.end(), behind->transform().position()), casters.end());
  EXPECT_NE(std::find(casters.begin(), casters.end(), seen->transform().position()), casters.end());
}

// A dissolving material goes from whole to gone over its seconds, from the frame its point is
// set; at the end the hole covers the whole box; a point moved starts it again.
TEST_F(DrawListTest, ADissolveRunsFromWholeToGoneOverItsSecondsAndRestartsWhenItsPointMoves) {
  rig.MainCamera({0, 0, 0}, {0, 0, 0});
  auto sheet = test::RenderRig::LitMaterial(Color{1, 1, 1, 1});
  sheet->EnableKeyword(Material::kDissolve);
  sheet->SetFloat("_DissolveSeconds", 0.5f);
  sheet->SetVector("_DisolvePos", {0, 0, 5, 0});
  rig.Shape(BuiltinShape::Quad, {0, 0, 5}, {2, 1, 1}, sheet);
  // Scaled by 2 x 1, the quad reaches 1 and 0.5 from the dissolve point at its centre, so its
  // farthest corner is sqrt(1.25), about 1.118, away.
  const float corner = glm::length(glm::vec2(1, 0.5f));
  // The dissolve starts counting at this frame, so its own 0.1 s does not count and the first look
  // below still finds 0.
  engine.Frame(0.1);
  struct Frame {
    int frames;  // of 0.1 s before this look
    float dissolve;
  };
  // The looks come 0, 0.1, 0.4, 0.5 and 0.8 s after the start. Divided by 0.5 s that gives 0, 0.2,
  // 0.8, 1 and 1.6, the last held at 1. Frames without a Build between them count as well.
  for (const Frame& f : {Frame{0, 0}, Frame{1, 0.2f}, Frame{3, 0.8f}, Frame{1, 1}, Frame{3, 1}}) {
    for (int i = 0; i < f.frames; ++i) engine.Frame(0.1);
    Build();
    ASSERT_EQ(list.drawCallCount(), 1u);
    EXPECT_NEAR(list.calls()[0].dissolve, f.dissolve, 1e-4f);
    // The radius grows in step with the dissolve and ends a rim's width past the farthest corner.
    EXPECT_NEAR(list.calls()[0].dissolveRadius, f.dissolve * (corner + DrawList::kDissolveRim), 1e-4f);
  }
  sheet->SetVector("_DisolvePos", {0.5f, 0, 5, 0});
  engine.Frame(0.1);
  Build();
  EXPECT_EQ(list.calls()[0].dissolve, 0.0f);
  EXPECT_EQ(list.calls()[0].dissolveCentre, glm::vec3(0.5f, 0, 5));
}

TEST(BuiltinMeshes, ShapesHaveTheSizesOfTheirCollidersAndOutwardNormals) {
  struct Case {
    BuiltinShape shape;
    glm::vec3 size;
  };
  for (const Case& c : {Case{BuiltinShape::Cube, {1, 1, 1}}, Case{BuiltinShape::Sphere, {1, 1, 1}},
                        Case{BuiltinShape::Capsule, {1, 2, 1}}, Case{BuiltinShape::Cylinder, {1, 2, 1}},
                        Case{BuiltinShape::Plane, {10, 0, 10}}, Case{BuiltinShape::Quad, {1, 1, 0}}}) {
    // Only a reference is kept, so the mesh has to stay alive without help from this test.
    const Mesh& mesh = *BuiltinMesh(c.shape);
    SCOPED_TRACE(static_cast<int>(c.shape));
    EXPECT_NEAR(glm::distance(mesh.bounds().size(), c.size), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(mesh.bounds().center()), 0.0f, 1e-4f);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
      // With the centre checked to be at the origin, a vertex's position doubles as the direction
      // outward from the centre.
      glm::vec3 v = mesh.vertices()[i];
      // Outward: closed shapes' normals point away from the centre; flat ones face their side.
      if (c.size.y == 0) EXPECT_GT(mesh.normals()[i].y, 0.99f);
      else if (c.size.z == 0) EXPECT_LT(mesh.normals()[i].z, -0.99f);
      else EXPECT_GE(glm::dot(mesh.normals()[i], v), 0.0f) << i;
    }
    // Every triangle winds the same way about its outward normal.
    const std::vector<int>& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
      glm::vec3 a = mesh.vertices()[t[i]], b = mesh.vertices()[t[i + 1]], d = mesh.vertices()[t[i + 2]];
      // The cross product of two edges points to the side set by the winding, and its length is
      // twice the triangle's area. A triangle without area has no side to test.
      glm::vec3 face = glm::cross(b - a, d - a);
      if (glm::length(face) < 1e-6f) continue;  // the slivers at a pole
      // Only the sign of the dot product matters, so the summed normals need no scaling.
      glm::vec3 n = mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] + mesh.normals()[t[i + 2]];
      ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << i / 3;
    }
  }
}

}  // namespace
}  // namespace gb
