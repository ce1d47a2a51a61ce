/*
 * Checks how a tape's sheet becomes something to draw: TapeClothMesh turns the nodes of TapeCloth
 * into vertices, stretches and greys them on over-drag, and sets the renderer's materials through
 * aiming, throwing and dissolving. Tests drive the tape with SetSize, Throw and Dissolve, run
 * world steps so that cloth and mesh catch up, then compare the mesh with the nodes or read the
 * materials. The last test goes through the draw list instead, with a tape made from its template.
 */
#include <gtest/gtest.h>

#include "gluebound/shop/ShopController.h"
#include "gluebound/tape/TapeClothMesh.h"
#include "gluebound/tape/TapeWorld.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

using test::TapeWorld;

// A tape stretched to 1.0 x 1.2: a grid of 4 x 5 nodes.
struct AimedTape {
  // The world owns the tape and its mesh; the two pointers below are valid only as long as it
  // lives.
  TapeWorld w;
  Tape* tape;
  TapeClothMesh* mesh;
  explicit AimedTape(int total = 0) {
    w.config._maxStretchingColorBlend = 0.8f;
    w.config._maxStretchingShake = 0.05f;
    tape = w.MakeTape({0, 0, 0}, {1, 0, 0, 0}, total);
    mesh = tape->tapeClothMesh();
    // The size alone does not reshape the sheet; the step after it does.
    tape->SetSize(1.0f);
    w.Steps(1);
  }
};

TEST(TapeClothMeshTest, GridMeshHasOneVertexPerNodeWithTheLengthRunningFastest) {
  AimedTape t;
  const gb::Mesh& m = *t.mesh->mesh();
  // 4 x 5 nodes make 20 vertices. Between them lie 3 x 4 = 12 cells of two triangles, 12 x 6 = 72
  // indices.
  EXPECT_EQ(m.vertices().size(), 20u);
  EXPECT_EQ(m.triangles().size(), 72u);
  // The index is j * SizeX + i: 2 * 4 + 1 = 9. The cloth's own node array runs the other way,
  // width fastest, so the two indices must not be mixed.
  EXPECT_EQ(t.mesh->VertexIndex(1, 2), 9);
  const std::vector<int> triangles = m.triangles();
  const std::vector<int> first(triangles.begin(), triangles.begin() + 6);
  // The first cell has corners 0 and 1 along the length and 4 and 5 in the next row, split along
  // the diagonal from 1 to 4.
  EXPECT_EQ(first, (std::vector<int>{0, 4, 1, 1, 4, 5}));
  // Texture coordinates run from 0 to 1 over the gaps, not the nodes: 1 of 3 gaps along the
  // length, 2 of 4 across.
  EXPECT_EQ(m.uv()[9], glm::vec2(1.0f / 3, 0.5f));
  EXPECT_EQ(m.tangents()[0], glm::vec4(1, 0, 0, -1));
  // Without over-drag the vertices are the nodes, in the tape's own space.
  EXPECT_EQ(m.vertices()[9], t.tape->tapeCloth()->Grid(1, 2).position);
  EXPECT_FLOAT_EQ(t.mesh->MeshRenderer()->sharedMaterial()->GetFloat("_GrayScale"), 0);
}

// A sheet is shaped again only in steps in which it moves: held still, its mesh keeps its version
// (nothing to send up); moved or trembling, the vertices follow the nodes.
TEST(TapeClothMeshTest, TheSheetIsShapedAgainOnlyWhenItMoves) {
  AimedTape t;
  const gb::Mesh& m = *t.mesh->mesh();
  auto expectNodes = [&](const char* after) {
    SCOPED_TRACE(after);
    // Nodes are in world space and vertices in the tape's, so the matrix is read afresh at each
    // call to follow the tape's moves.
    const glm::mat4 toLocal = t.tape->transform().worldToLocalMatrix();
    const TapeCloth& cloth = *t.tape->tapeCloth();
    for (int i = 0; i < cloth.SizeX(); ++i)
      for (int j = 0; j < cloth.SizeY(); ++j) {
        const glm::vec3 want = glm::vec3(toLocal * glm::vec4(cloth.Grid(i, j).position, 1.0f));
        EXPECT_LT(glm::distance(m.vertices()[static_cast<std::size_t>(t.mesh->VertexIndex(i, j))], want), 1e-5f);
      }
  };
  std::uint64_t version = m.version();
  t.w.Steps(3);
  EXPECT_EQ(m.version(), version) << "a tape held still";
  expectNodes("held still");
  t.tape->transform().SetPosition({0, 1, 2});
  t.tape->transform().SetEulerAngles({0, 30, 0});
  t.w.Steps(1);
  expectNodes("moved and turned");
  // The step that followed the move changed the version, so it is read again before the sheet is
  // held still.
  version = m.version();
  t.w.Steps(1);
  EXPECT_EQ(m.version(), version) << "held still again";
  t.tape->SetSize(8.55f);
  t.w.Steps(1);
  // The first step after SetSize reshapes the sheet in any case. Only a change in the second step,
  // with nothing new asked for, proves the trembling.
  version = m.version();
  t.w.Steps(1);
  EXPECT_NE(m.version(), version) << "an over-dragged sheet trembles in every step";
}

TEST(TapeClothMeshTest, OverDragStretchesTremblesAndGreysUpToItsCap) {
  struct Case {
    float drag;
    float over;  // the over-drag after its cap of 1.1
  };
  // Over-drag counts from a length of 8: 8.55 leaves 0.55, while 20 would leave 12 and is held at
  // 1.1.
  const Case cases[] = {{8.55f, 0.55f}, {20, 1.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    TapeWorld w;
    w.config._maxStretchingColorBlend = 0.8f;
    Tape* tape = w.MakeTape({0, 0, 0});
    tape->SetSize(c.drag);
    w.Steps(1);
    TapeClothMesh* mesh = tape->tapeClothMesh();
    // The share of the cap, 0.5 and 1 here, scales the grey blend: 0.8 * 0.5 = 0.4 and 0.8 * 1 =
    // 0.8.
    const float k = c.over / 1.1f;
    EXPECT_NEAR(mesh->MeshRenderer()->sharedMaterial()->GetFloat("_GrayScale"), 0.8f * k, 1e-5f);
    const TapeCloth& cloth = *tape->tapeCloth();
    const int last = cloth.SizeX() - 1;
    // Vertex and node can be subtracted directly only because this tape stands unturned at the
    // origin, where its own space and the world's agree.
    const float gain = mesh->mesh()->vertices()[static_cast<std::size_t>(mesh->VertexIndex(last, 0))].x -
                       cloth.Grid(last, 0).position.x;
    // Each column moves out by o × k / StretchingDecayFactor / SizeX more than the one before.
    EXPECT_NEAR(gain, c.over * k / 2 / static_cast<float>(cloth.SizeX()) * static_cast<float>(last), 1e-4f);
  }
}

TEST(TapeClothMeshTest, ThrownTapeWearsItsOwnBackAndFrontInstancesInACyclingQueue) {
  for (int total : {0, 5, 199, 450}) {
    SCOPED_TRACE(total);
    AimedTape t(total);
    // Fetched before the throw, so that the shared skin can be compared with what the thrown tape
    // wears.
    const std::shared_ptr<gb::Material> skin = ShopController::DefaultTape().SkinMaterial->material();
    t.tape->Throw({0, 0, 1});
    const auto& materials = t.mesh->MeshRenderer()->sharedMaterials;
    ASSERT_EQ(materials.size(), 2u);
    // The totals 0, 5, 199 and 450 give offsets 1, 6, 0 and 51. An offset stays below 200, so back
    // faces keep to 3000 to 3199 and front faces to 3200 to 3399, and the two ranges never
    // overlap.
    const int offset = (total + 1) % 200;
    EXPECT_EQ(materials[0]->renderQueue, 3000 + offset);
    EXPECT_EQ(materials[1]->renderQueue, 3200 + offset);
    EXPECT_LT(materials[1]->renderQueue, 3400);
    EXPECT_NE(materials[1], skin);  // an instance: the shared skin keeps its queue
    EXPECT_EQ(skin->renderQueue, gb::Material::kGeometryQueue);
  }
}

TEST(TapeClothMeshTest, TextureTilingFollowsTheLengthWhileAiming) {
  AimedTape t;
  // The tiling is length over width: 1.0 / 1.2 here, and 2.4 / 1.2 = 2 after the longer pull.
  EXPECT_FLOAT_EQ(t.mesh->MeshRenderer()->sharedMaterial()->mainTextureScale.x, 1.0f / 1.2f);
  t.tape->SetSize(2.4f);
  t.w.Steps(1);
  EXPECT_FLOAT_EQ(t.mesh->MeshRenderer()->sharedMaterial()->mainTextureScale.x, 2.0f);
}

TEST(TapeClothMeshTest, DissolveSwapsBothSlotsToOneInstanceCentredOnTheSheet) {
  AimedTape t;
  t.tape->Throw({0, 0, 1});
  t.w.Steps(1);
  t.mesh->Dissolve();
  const auto& materials = t.mesh->MeshRenderer()->sharedMaterials;
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0], materials[1]);
  const glm::vec4 centre = materials[0]->GetVector("_DisolvePos");
  // The sheet runs from x = 0 to 1, and the throw along z leaves x alone, so its middle is at 0.5.
  EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
  EXPECT_EQ(centre.w, 0.0f);
}

// A tape of the shipped template, torn off its wall, fades out over the second before it goes:
// frame by frame its sheet draws (both passes) in the template's dissolve material, lit and
// two-sided, its progress rising from 0 to nearly 1.
TEST(TapeClothMeshTest, ATornTapeOfTheTemplateDissolvesOverTheSecondBeforeItGoes) {
  TapeWorld w;
  // The root has to be set before Instantiate, which is given a path relative to it.
  w.engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
  gb::GameObject* eye = w.engine.CreateGameObject("camera");
  eye->SetTag("MainCamera");
  // The draw list is built for this camera's frustum, so the sheet must stay in front of it for
  // the whole fade.
  eye->transform().SetPosition({0, 0, -4});
  gb::Camera* camera = eye->AddComponent<gb::Camera>();
  w.Box("wall", {0, 0, 3}, {8, 8, 1});
  gb::GameObject* object = gb::Instantiate("templates/Tape.json", glm::vec3(-1, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(object, nullptr);
  Tape* tape = object->GetComponent<Tape>();
  tape->Boot(1);
  tape->SetSize(2.0f);
  w.Steps(1);
  tape->Throw({0, 0, 1});
  w.Steps(30);
  // The reference turns false once the tape is destroyed, while the plain pointer would dangle.
  // The loop tests it before each use of the tape.
  gb::Ref<Tape> alive = tape;
  tape->StartRoutine(tape->PlayDestroy({0, 0, -1}));

  gb::DrawList list;
  std::vector<float> progress;
  // The bound of 80 frames ends the loop even if the tape never goes; the check after it then
  // fails.
  for (int frame = 0; frame < 80 && alive; ++frame) {
    // Drawn before the step, so the first value recorded is the progress at the very start, 0.
    list.Build(gb::RenderWorld::Of(w.engine), camera->frustum(), camera->transform().position());
    std::vector<const gb::DrawCall*> sheet;
    for (const gb::DrawCall& call : list.calls())
      if (call.mesh == tape->tapeClothMesh()->mesh().get()) sheet.push_back(&call);
    ASSERT_EQ(sheet.size(), 2u) << "frame " << frame << ": the sheet is in view, back and front";
    for (const gb::DrawCall* call : sheet) {
      EXPECT_EQ(call->material, sheet[0]->material);
      EXPECT_EQ(call->material->shader, "Lit");
      EXPECT_TRUE(call->material->twoSided);
      EXPECT_TRUE(call->material->IsKeywordEnabled(gb::Material::kDissolve));
      EXPECT_NE(call->material->name.find("Dissolve"), std::string::npos) << "the template's material";
      EXPECT_EQ(call->dissolve, sheet[0]->dissolve);
    }
    progress.push_back(sheet[0]->dissolve);
    w.Steps(1);
  }
  EXPECT_FALSE(alive) << "the torn tape is gone";
  ASSERT_GE(progress.size(), 45u);
  EXPECT_LE(progress.size(), 52u) << "about a second of 0.02 s frames";
  EXPECT_EQ(progress.front(), 0.0f);
  // One second in steps of 0.02 s is 50 frames, each adding 0.02; a jump or a pause in the fade
  // would break this.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_NEAR(progress[i] - progress[i - 1], 0.02f, 1e-3f) << i;
  EXPECT_GT(progress.back(), 0.95f) << "nearly gone when the tape goes";
}

}  // namespace
}  // namespace gluebound
