/*
 * Tests the data that rendering stands on: meshes, cameras, renderer bounds and visibility,
 * materials, scene files and texture files. The scene tests build small worlds in code or from
 * JSON written to a temporary asset root, and run a frame where visibility or a destroyed object
 * has to be brought up to date. The texture tests write damaged or oversized files and check that
 * loading fails with a message naming the file. Several tests change one thing at a time and read
 * again, so values that are kept or shared must prove that they follow, or stay apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/BuiltinMeshes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/TransformedBounds.h"
#include "platform/image/TextureFile.h"
#include "platform/scene/SceneFile.h"
#include "support/TempAssetRoot.h"
#include "support/UnreadableFile.h"
#include "support/TestPaths.h"

namespace gb {
namespace {

// A unit quad in the x-y plane, facing -z (towards a camera at the origin looking along +z).
std::shared_ptr<Mesh> Quad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  // The winding decides the facing: for 0, 1, 2 the edges are (0, 1, 0) and (1, 1, 0), and their
  // cross product is (0, 0, -1). Normals can be worked out only once both vertices and triangles
  // are set.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

TEST(Mesh, NormalsBoundsAndTriangleListsFollowTheVertices) {
  auto mesh = Quad();
  for (const glm::vec3& n : mesh->normals()) EXPECT_NEAR(glm::distance(n, glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
  EXPECT_EQ(mesh->bounds().min, glm::vec3(-0.5f, -0.5f, 0));
  EXPECT_EQ(mesh->bounds().max, glm::vec3(0.5f, 0.5f, 0));

  // The address of the vertex data, kept to show that later edits reuse the same memory.
  const glm::vec3* storage = mesh->vertices().data();
  std::uint64_t version = mesh->version();
  for (glm::vec3& v : mesh->EditVertices()) v.z += 2.0f;
  // Writing through EditVertices goes straight into the array, so the mesh is told of the change
  // afterwards.
  mesh->MarkVerticesChanged();
  // Hands the mesh its own array, which must neither lose the vertices nor move them.
  mesh->SetVertices(mesh->vertices());
  EXPECT_EQ(mesh->vertices().data(), storage) << "rewritten in place";
  EXPECT_GT(mesh->version(), version);
  mesh->RecalculateBounds();
  // The bounds follow the vertices after a recalculation: all four now have z = 2, so the box is
  // flat there.
  EXPECT_EQ(mesh->bounds().center(), glm::vec3(0, 0, 2));

  mesh->SetSubMeshCount(2);
  EXPECT_TRUE(mesh->SetTriangles({2, 1, 0}, 1));
  // The whole list is the sub-meshes' lists one after another: six indices of the first, then
  // three of the second.
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 2, 1, 0}));
  LogCapture log;
  // Four vertices allow indices 0 to 3, so 4 is the first one refused.
  EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}, 1)) << "index outside the vertices";
  EXPECT_FALSE(mesh->SetTriangles({0, 1}, 0)) << "not whole triangles";
  EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{2, 1, 0})) << "a refused list leaves the old one";
}

// The helpers Camera and Quad hide the type and the function of the same names inside this struct,
// which is why those are written with gb:: here. Cameras made here carry no tag, so none of them
// is the main camera until a test tags it.
struct CameraScene {
  CameraScene() { engine.platform().screen().SetSize({800, 600}); }
  Engine engine;
  GameObject* Camera(const char* name, const glm::vec3& at, const glm::vec3& euler) {
    GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    o->AddComponent<gb::Camera>();
    return o;
  }
  MeshRenderer* Quad(const glm::vec3& at) {
    GameObject* o = engine.CreateGameObject("quad");
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>()->mesh = gb::Quad();
    return o->AddComponent<MeshRenderer>();
  }
};

TEST(Camera, ScreenAndWorldConversionsAreInversesAndRaysGoThroughTheirPixel) {
  CameraScene s;
  gb::Camera* cam = s.Camera("cam", {1, 2, -3}, {10, 30, 0})->GetComponent<gb::Camera>();
  // Screen points are pixels in x and y, with the distance ahead of the camera in z. The list
  // takes the centre, two opposite corners and an odd point close to the camera.
  for (glm::vec3 screen : {glm::vec3(400, 300, 5), glm::vec3(0, 0, 1), glm::vec3(800, 600, 20), glm::vec3(13, 580, 0.5f)}) {
    glm::vec3 world = cam->ScreenToWorldPoint(screen);
    glm::vec3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(glm::distance(back, screen), 0.0f, 2e-3f) << screen.x << ", " << screen.y;
    Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
    // Going along the ray as far as the world point lies from its origin must land on that point.
    // This holds wherever the ray starts, as long as its direction has unit length.
    glm::vec3 onRay = ray.GetPoint(glm::length(world - ray.origin));
    EXPECT_NEAR(glm::distance(onRay, world), 0.0f, 1e-3f);
  }
  // The middle of the 800 x 600 screen, where the ray must run straight along the camera's forward
  // axis.
  Ray centre = cam->ScreenPointToRay({400, 300});
  EXPECT_NEAR(glm::distance(centre.direction, cam->transform().forward()), 0.0f, 1e-5f);
  EXPECT_LT(cam->WorldToScreenPoint(cam->transform().position() - cam->transform().forward()).z, 0.0f)
      << "behind the camera";
}

TEST(Camera, TheMainCameraIsTheOneTaggedSo) {
  CameraScene s;
  s.Camera("side", {0, 0, 0}, {0, 0, 0});
  GameObject* tagged = s.Camera("main", {0, 0, 0}, {0, 0, 0});
  // Two cameras exist, yet neither is tagged, and there is no fallback to the first one found.
  EXPECT_EQ(gb::Camera::main(s.engine), nullptr);
  tagged->SetTag("MainCamera");
  EXPECT_EQ(gb::Camera::main(s.engine), tagged->GetComponent<gb::Camera>());
  tagged->GetComponent<gb::Camera>()->SetEnabled(false);
  // The tag alone is not enough: the camera must also be enabled.
  EXPECT_EQ(gb::Camera::main(s.engine), nullptr);
}

TEST(MeshRenderer, VisibleWhenAnyEnabledCameraSeesItsBoundsHeadless) {
  CameraScene s;
  GameObject* front = s.Camera("front", {0, 0, 0}, {0, 0, 0});
  struct Case {
    glm::vec3 at;
    bool visible;
  };
  std::vector<std::pair<MeshRenderer*, bool>> cases;
  // In turn: straight ahead, behind, too far away, far to the side, and across the edge. The last
  // quad spans x from 3.7 to 4.7, so it counts as seen by its near edge although its centre at 4.2
  // is out of view.
  for (Case c : {Case{{0, 0, 5}, true}, Case{{0, 0, -5}, false}, Case{{0, 0, 2000}, false}, Case{{40, 0, 5}, false},
                 Case{{4.2f, 0, 5}, true} /* centre outside, its edge pokes into the view */}) {
    cases.emplace_back(s.Quad(c.at), c.visible);
  }
  // Visibility is read only after a frame, since that is when renderers are tested against the
  // cameras.
  s.engine.Frame(0.02);
  for (auto [renderer, visible] : cases) EXPECT_EQ(renderer->isVisible(), visible) << renderer->bounds().center().x;

  // Turned 180 degrees, this camera looks along -z, where the quad at z = -5 stands.
  GameObject* back = s.Camera("back", {0, 0, 0}, {0, 180, 0});
  s.engine.Frame(0.02);
  EXPECT_TRUE(cases[1].first->isVisible()) << "the second camera sees what is behind the first";
  back->GetComponent<gb::Camera>()->SetEnabled(false);
  // One camera is switched off by its component and the other through its object, and neither may
  // go on seeing anything.
  front->SetActive(false);
  s.engine.Frame(0.02);
  for (auto [renderer, visible] : cases) EXPECT_FALSE(renderer->isVisible()) << "no camera, nothing seen";
}

// Bounds are kept between frames: each change they stand on has to show at the next read.
TEST(MeshRenderer, BoundsFollowEveryChangeOfPoseFilterAndMesh) {
  CameraScene s;
  GameObject* parent = s.engine.CreateGameObject("parent");
  MeshRenderer* renderer = s.Quad({1, 0, 0});
  GameObject& object = renderer->gameObject();
  object.transform().SetParent(&parent->transform(), false);
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
  mesh->RecalculateBounds();

  // Works out the expected box afresh from the current filter, mesh and matrix, and compares it
  // exactly with what the renderer returns. Without a filter or a mesh the box shrinks to a point
  // at the object's position.
  auto expectBounds = [&](const char* after) {
    SCOPED_TRACE(after);
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    const glm::mat4 m = object.transform().localToWorldMatrix();
    Bounds want{object.transform().position(), object.transform().position()};
    if (filter && filter->mesh) want = TransformedBounds(filter->mesh->bounds(), m);
    // The first read may have to recompute the box, while the second can return the kept one. Both
    // must agree with the expected value.
    for (int read = 0; read < 2; ++read) {
      EXPECT_EQ(renderer->bounds().min, want.min);
      EXPECT_EQ(renderer->bounds().max, want.max);
    }
  };
  // Fills the kept box. Each later check does the same, so the next change alone has to make it
  // stale.
  expectBounds("the first read");
  // Nothing on the object itself changes here, only its parent, so the renderer must notice
  // changes further up the hierarchy.
  parent->transform().SetPosition({0, 3, 0});
  expectBounds("the parent moved");
  parent->transform().SetEulerAngles({0, 45, 0});
  expectBounds("the parent turned");
  object.transform().SetLocalScale({2, 1, 1});
  expectBounds("the object grew");
  object.GetComponent<MeshFilter>()->mesh = mesh;
  expectBounds("the filter took another mesh");
  // The filter still points at the same mesh, so comparing mesh pointers would miss this: the
  // corner at (1, 1, 0) moves to (4, 5, 0) and stretches the box.
  mesh->EditVertices()[2] = {4, 5, 0};
  mesh->RecalculateBounds();
  expectBounds("a vertex of the mesh moved");
  // Read once before and once after the next frame. The helper asks the object for its filter each
  // time, so the expected value fits whether or not the filter can still be found.
  s.engine.Destroy(object.GetComponent<MeshFilter>());
  expectBounds("the filter is destroyed");
  s.engine.Frame(0.02);
  expectBounds("the filter is gone");
  object.AddComponent<MeshFilter>()->mesh = gb::Quad();
  expectBounds("a new filter came");
  parent->transform().SetParent(nullptr);
  object.transform().SetParent(nullptr, false);
  expectBounds("the object became a root");
  object.transform().SetPosition({-2, 0, 0});
  expectBounds("the root moved");
}

TEST(MeshRenderer, MaterialCopiesBelongToOneRenderer) {
  CameraScene s;
  auto shared = std::make_shared<Material>("Unlit");
  shared->SetColor({1, 0, 0, 1});
  shared->SetFloat("_Blend", 0.25f);
  shared->SetTexture("_MainTex", "textures/tape.png");
  shared->renderQueue = 3001;
  MeshRenderer* a = s.Quad({0, 0, 5});
  MeshRenderer* b = s.Quad({0, 0, 6});
  a->sharedMaterials = {shared};
  b->sharedMaterials = {shared};

  // The first call gives the renderer a copy of its own, and later calls return that same copy.
  // Reading sharedMaterial makes none, so b keeps pointing at the shared one.
  Material* own = a->material();
  own->SetColor({0, 1, 0, 1});
  own->renderQueue = 3002;
  EXPECT_EQ(a->material(), own) << "made once";
  EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1})) << "the shared one is untouched";
  EXPECT_EQ(b->sharedMaterial(), shared.get());
  EXPECT_EQ(own->shader, "Unlit");
  // The copy starts with the shared material's shader, numbers and textures, and only what is set
  // on it afterwards differs.
  EXPECT_EQ(own->GetFloat("_Blend"), 0.25f);
  EXPECT_EQ(own->GetTexture("_MainTex"), "textures/tape.png");
  EXPECT_EQ(shared->renderQueue, 3001);
  EXPECT_FALSE(own->HasProperty("_Missing"));
  // A property that was never set reads as zero and raises no error.
  EXPECT_EQ(own->GetFloat("_Missing"), 0.0f);

  // A weak pointer watches the copy without keeping it alive. It must be taken before the Destroy,
  // and the raw pointer in own must not be used after it.
  std::weak_ptr<Material> copy = a->materials().front();
  s.engine.Destroy(&a->gameObject());
  s.engine.Frame(0.02);
  EXPECT_TRUE(copy.expired()) << "a renderer's own copies go with it";
}

// What a scene file says about looks: a built-in shape, a material asset shared by the
// renderers that name it, and the scene's light and air.
TEST(RenderData, ScenesWriteShapesSharedMaterialsAndLighting) {
  test::TempAssetRoot files;
  files.Write("materials/Print.json", R"({"type": "Material", "fields": {"shader": "Lit",
      "color": [1, 0.5, 0.5, 1], "mainTexture": "textures/print.png", "textureScale": [2, 1], "fog": false,
      "twoSided": true, "keywords": ["DISSOLVE"]}})");
  Engine engine;
  // Asset names in scene files, such as materials/Print.json, are looked up under this root, so it
  // has to be set before a scene is built.
  engine.scenes().SetAssetRoot(files.path());
  Scene* scene = engine.scenes().CreateScene("test");
  std::string error;
  ASSERT_TRUE(BuildSceneFromFile(engine, *scene, files.Write("scenes/S.json", R"({"objects": [
      {"id": "a", "components": [{"type": "MeshFilter", "fields": {"shape": "Capsule"}},
          {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/Print.json"}}}]},
      {"id": "b", "components": [{"type": "MeshFilter", "fields": {"shape": "Plane"}},
          {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/Print.json"}}}]},
      {"id": "air", "components": [{"type": "SceneLighting", "fields": {"fogStart": 5, "skyTop": [0, 0, 1, 1]}}]}]})"),
                                 error)) << error;
  std::vector<MeshRenderer*> renderers = RenderWorld::Of(engine).renderers();
  // The third object has only lighting and adds no renderer. The check also guards the two indexed
  // reads below.
  ASSERT_EQ(renderers.size(), 2u);
  const Material* shared = renderers[0]->sharedMaterial();
  ASSERT_NE(shared, nullptr);
  // Comparing the pointers shows that the second renderer got the same material object and not an
  // equal copy.
  EXPECT_EQ(renderers[1]->sharedMaterial(), shared) << "one material per asset";
  EXPECT_EQ(shared->shader, "Lit");
  EXPECT_TRUE(shared->twoSided);
  EXPECT_TRUE(shared->IsKeywordEnabled(Material::kDissolve));
  EXPECT_EQ(shared->GetTexture("_MainTex"), "textures/print.png");
  EXPECT_EQ(shared->color().g, 0.5f);
  EXPECT_EQ(shared->mainTextureScale, glm::vec2(2, 1));
  // The file's "fog": false arrives as a keyword that is not enabled.
  EXPECT_FALSE(shared->IsKeywordEnabled("FOG_ENABLED"));
  // Pointer equality again: naming a shape gives the mesh that BuiltinMesh hands out, not a new
  // one.
  EXPECT_EQ(renderers[0]->gameObject().GetComponent<MeshFilter>()->mesh, BuiltinMesh(BuiltinShape::Capsule));
  EXPECT_EQ(renderers[1]->gameObject().GetComponent<MeshFilter>()->mesh, BuiltinMesh(BuiltinShape::Plane));
  const RenderSettings& settings = RenderWorld::Of(engine).settings();
  // The scene file gives only where the fog starts, so fog being on comes from the component's
  // default.
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogStart, 5.0f);
  ASSERT_TRUE(settings.skybox);
  // The file's skyTop, a pure blue, ends up in the sky material's _Color2.
  EXPECT_EQ(settings.skybox->GetColor("_Color2").b, 1.0f);

  LogCapture log;
  // A wrong name fails the whole build, and the message quotes it so that it can be found in the
  // file.
  EXPECT_FALSE(BuildSceneFromFile(engine, *engine.scenes().CreateScene("bad"), files.Write("scenes/Bad.json",
      R"({"objects": [{"id": "c", "components": [{"type": "MeshFilter", "fields": {"shape": "Torus"}}]}]})"), error));
  EXPECT_NE(error.find("unknown shape \"Torus\""), std::string::npos) << error;

  // A material names one of the engine's programs, and nothing else.
  files.Write("materials/Odd.json", R"({"type": "Material", "fields": {"shader": "Shiny"}})");
  EXPECT_FALSE(BuildSceneFromFile(engine, *engine.scenes().CreateScene("odd"), files.Write("scenes/Odd.json",
      R"({"objects": [{"id": "d", "components": [{"type": "MeshFilter", "fields": {"shape": "Cube"}},
          {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/Odd.json"}}}]}]})"), error));
  EXPECT_NE(error.find("\"Shiny\" is no shader"), std::string::npos) << error;
}

TEST(TextureFile, ReadsRgbaPixelsAndRefusesWhatIsNoTextureFormat) {
  std::string error;
  auto dot = TextureFile::Load(gb::test::SourcePath("assets/textures/ui/level_dot.png"), error);
  ASSERT_TRUE(dot) << error;
  EXPECT_EQ(dot->width, 32);
  EXPECT_EQ(dot->height, 32);
  EXPECT_EQ(dot->pixels.size(), 32u * 32u * 4u);
  // Four bytes a pixel, row by row: row 16, column 16 is pixel 528, and its alpha is byte 528 * 4
  // + 3 = 2115.
  EXPECT_EQ(dot->pixels[(16 * 32 + 16) * 4 + 3], 255) << "the dot is opaque in its middle";
  EXPECT_EQ(dot->pixels[3], 0) << "and clear in its corner";

  // Found by fuzzing: a PNG signature gone wrong that the decoder takes for a pixmap of width
  // 0, and a 16-bit graymap whose reader runs past its buffer. Neither is a texture format.
  test::TempAssetRoot files;
  // The length is given because the text holds zero bytes, at which a plain literal would end.
  const std::string pixmap = files.Write(
      "pixmap.png", std::string("P6\x89NG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x80", 21) + std::string(16, 'z'));
  const std::string graymap = files.Write("graymap.png", "P533\v333\v33336");
  for (const std::string& path : {pixmap, graymap}) {
    EXPECT_FALSE(TextureFile::Load(path, error));
    // Both files are named .png, so the refusal has to come from their contents.
    EXPECT_EQ(error, path + ": not a PNG, JPEG or BMP file");
  }
}

// A texture whose file is a folder or fails to read once aborted the game from inside the stream;
// one that is a device or far too large was read to its end first. Damaged data is said in the
// game's words, not the decoder's.
TEST(TextureFile, AFileThatCannotBeReadIsAMessageNamingIt) {
  test::TempAssetRoot files;
  std::filesystem::create_directory(files.path() + "/folder.png");
  test::MakeUnreadableFile(files.path() + "/unreadable.png");
  // This device never ends, so what kind of file it is must be checked before anything is read.
  std::filesystem::create_symlink("/dev/zero", files.path() + "/zero.png");
  files.Write("huge.png", "");
  // One byte past the limit, made by setting the length alone, so the test writes no 64 MiB of
  // data.
  std::filesystem::resize_file(files.path() + "/huge.png", TextureFile::kMaxFileBytes + 1);
  files.Write("damaged.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string(17, '\x01'));
  // Found by fuzzing the decoder: a JPEG Huffman table of more than 256 codes writes past the
  // decoder's tables.
  files.Write("tables.jpg", std::string("\xFF\xD8\xFF\xC4\x00\x13\x00", 7) + std::string(16, '\xFF'));
  // Found by fuzzing: a BMP whose header claims a height of -16 million rows.
  files.Write("hang.bmp", std::string("BM\x1a\0\0\xff\xd1\x70\x43\xff\x7f\0\0\0\x38\0\0\0\x10\0\0\0\x7f\0\x03\xff"
                                      "\x01\0\x01\0\0\x05\xc4\xff\xff\xef\xf7\x5b\xff\x82", 40));
  // Each file is paired with the start of the message it must give. For tables.jpg the number
  // follows from the data: 16 count bytes of 255 each make 4080 codes.
  const std::pair<const char*, const char*> cases[] = {
      {"missing.png", "does not exist"},
      {"folder.png", "is a directory, not a file"},
      {"unreadable.png", "cannot be read (Input/output error)"},
      {"zero.png", "is not a regular file"},
      {"huge.png", "is larger than the 64 MiB"},
      {"damaged.png", "the PNG image cannot be decoded"},
      {"hang.bmp", "the BMP image cannot be decoded: its header is damaged"},
      {"tables.jpg", "the JPEG image cannot be decoded: a Huffman table claims 4080 codes"},
  };
  for (const auto& [file, problem] : cases) {
    SCOPED_TRACE(file);
    const std::string path = files.path() + "/" + file;
    std::string error;
    EXPECT_FALSE(TextureFile::Load(path, error));
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The message may go on after it.
    EXPECT_EQ(error.rfind(path + ": " + problem, 0), 0u) << error;
  }
}

// A few bytes of PNG header may claim gigabytes: a picture of 16000 x 16000 pixels, or an image
// chunk of 2 GB in a file of a few hundred bytes. Both are refused before anything is allocated.
TEST(TextureFile, RefusesPngHeadersThatClaimMoreThanTheFileOrAPhoneCanHold) {
  // Builds one PNG chunk: the body's length in four bytes, highest first, then the type, the body
  // and four bytes for the checksum. The length counts the body alone, so a header of 13 bytes
  // gives 00 00 00 0D.
  auto chunk = [](const std::string& type, const std::string& body) {
    std::string out;
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>((body.size() >> shift) & 0xFF);
    return out + type + body + std::string(4, '\0');  // the decoder does not check the checksum
  };
  // Builds the 13 bytes of an image header: the side twice, as width and height, then 8 bits a
  // channel, colour type 6 for RGBA, and three zeros.
  auto header = [](std::uint32_t side) {
    std::string out;
    for (int k = 0; k < 2; ++k)
      for (int shift : {24, 16, 8, 0}) out += static_cast<char>((side >> shift) & 0xFF);
    return out + std::string("\x08\x06\0\0\0", 5);
  };
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  // Deflate of a few zero bytes: a stream the decoder starts on.
  const std::string pixels("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10);
  test::TempAssetRoot files;
  // 16000 x 16000 pixels of four bytes would take 1,024,000,000 bytes once decoded.
  const std::string huge = files.Write("huge.png", signature + chunk("IHDR", header(16000)) + chunk("IDAT", pixels) +
                                                       chunk("IEND", ""));
  // A side of 128 is modest, so this file gets past the check of the picture's size and fails on
  // its chunk length instead.
  std::string lying = signature + chunk("IHDR", header(128)) + chunk("IDAT", pixels);
  // The length stands at byte 33: 8 bytes of signature, then the header chunk's 4 + 4 + 13 + 4 =
  // 25. The new value 0x7E000185 is the 2113929605 expected in the message below.
  lying.replace(33, 4, "\x7e\x00\x01\x85", 4);  // the image chunk's length: 2 GB
  const std::string claims = files.Write("claims.png", lying);
  for (const std::string& path : {huge, claims}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(TextureFile::Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  std::string error;
  // The loop above checks that the path is named. These last checks make sure that each file is
  // refused for its own reason and with the claimed number.
  EXPECT_FALSE(TextureFile::Load(huge, error));
  EXPECT_NE(error.find("16000 x 16000"), std::string::npos) << error;
  EXPECT_FALSE(TextureFile::Load(claims, error));
  EXPECT_NE(error.find("claims 2113929605 bytes"), std::string::npos) << error;
}

}  // namespace
}  // namespace gb
