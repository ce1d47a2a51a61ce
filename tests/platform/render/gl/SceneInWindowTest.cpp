// Draws a small scene in a real window (under a virtual X server with Mesa's software renderer
// in CI) and reads pixels back where objects project. Skipped without a display.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlFrameDrawer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/gl/GlSceneDrawer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/window/Window.h"
#include "support/RenderRig.h"

namespace gb {
namespace {

struct Rgb {
  int r, g, b;
  int Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
  int Brightness() const { return r + g + b; }
};

class SceneInWindow : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    window = Window::Open(WindowSettings{}, error);
    if (!window) GTEST_SKIP() << error;
    size = window->pixelSize();
    engine.platform().screen().SetSize(size);
  }

  Rgb Pixel(glm::vec2 at) const {
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<Window> window;
  glm::ivec2 size{0};
  Engine engine;
  test::RenderRig rig{engine};
};

const Color kSkyTop{0.38f, 0.66f, 0.98f, 1};
const Color kSkyBottom{0.86f, 0.93f, 1.0f, 1};

TEST_F(SceneInWindow, ShowsSkyLitShapesShadowsAndACharacter) {
  Camera* camera = rig.MainCamera({0, 6.5f, -5}, {34, 0, 0}, 55);
  // From behind the camera's left, so shadows fall to the right where the camera sees them.
  Light* sun = rig.Sun({45, 60, 0});
  RenderSettings& settings = RenderWorld::Of(engine).settings();
  settings.skybox = std::make_shared<Material>("Sky");
  settings.skybox->SetColor("_Color1", kSkyBottom);
  settings.skybox->SetColor("_Color2", kSkyTop);

  auto ground = test::RenderRig::LitMaterial({0.56f, 0.82f, 0.42f, 1});
  rig.Shape(BuiltinShape::Plane, {0, 0, 5}, {3, 1, 3}, ground);
  MeshRenderer* box = rig.Shape(BuiltinShape::Cube, {-1.6f, 0.6f, 3}, glm::vec3(1.2f),
                                test::RenderRig::LitMaterial({1.0f, 0.55f, 0.25f, 1}));
  rig.Shape(BuiltinShape::Cube, {2.2f, 0.5f, 6}, glm::vec3(1.0f), test::RenderRig::LitMaterial({0.3f, 0.6f, 1.0f, 1}));
  rig.Shape(BuiltinShape::Capsule, {0.3f, 1.0f, 5.5f}, glm::vec3(1.0f), test::RenderRig::LitMaterial({1.0f, 0.85f, 0.3f, 1}));
  rig.Shape(BuiltinShape::Capsule, {-3.0f, 1.0f, 7.5f}, glm::vec3(1.0f), test::RenderRig::LitMaterial({0.9f, 0.4f, 0.7f, 1}));
  rig.Shape(BuiltinShape::Cylinder, {3.4f, 0.6f, 2.5f}, {0.8f, 0.6f, 0.8f}, test::RenderRig::LitMaterial({0.95f, 0.95f, 0.92f, 1}));
  SkinnedMeshRenderer* character =
      rig.Character({1.2f, 0, 2.2f}, test::RenderRig::LitMaterial({0.95f, 0.45f, 0.4f, 1}));
  rig.Grass(3000, {0, 0, 8}, 12, test::RenderRig::LitMaterial({0.4f, 0.72f, 0.3f, 1}));
  // A spark that hangs still, one more flake of the confetti shower beside it.
  auto* spark = engine.CreateGameObject("Spark")->AddComponent<ParticleSystem>();
  spark->transform().SetPosition({1.2f, 3.4f, 4.5f});
  spark->gravity = spark->startSpeed = spark->radius = 0;
  spark->lifetime = 10;
  spark->startSize = spark->endSize = 0.3f;
  spark->startColor = spark->endColor = {1, 0.85f, 0.3f, 1};
  spark->Emit(1);
  auto* confetti = engine.CreateGameObject("Confetti")->AddComponent<ParticleSystem>();
  confetti->transform().SetPosition({2.5f, 3, 5});
  confetti->lifetime = 3;
  confetti->startSpeed = 3;
  confetti->gravity = 2;
  confetti->startColor = {1, 0.85f, 0.3f, 1};
  confetti->endColor = {1, 0.4f, 0.6f, 0.6f};
  confetti->Emit(120);
  engine.Frame(1.0 / 60);
  for (int i = 0; i < 20; ++i) engine.Frame(1.0 / 60);

  GlFrameDrawer drawer(*window, &engine);
  drawer.RenderFrame(1.0f / 60);
  EXPECT_GT(drawer.sceneDrawCalls(), 8);
  // The character is skinned on the GPU: its 11 bones' matrices go up once for both passes.
  ASSERT_NE(drawer.sceneDrawer(), nullptr);
  EXPECT_EQ(drawer.sceneDrawer()->boneUploads(), 1);
  EXPECT_EQ(drawer.sceneDrawer()->boneBytesUploaded(), character->parts.size() * 64);
  EXPECT_EQ(drawer.sceneDrawer()->charactersPosedOnCpu(), 0) << "no pass sends up posed vertices";
  // And it shows: its chest is its own warm colour, lit.
  Rgb chest = Pixel(camera->WorldToScreenPoint(character->transform().position() + glm::vec3(0, 1.28f, 0)));
  EXPECT_GT(chest.r, chest.b + 60) << chest.r << " " << chest.g << " " << chest.b;
  EXPECT_GT(chest.Brightness(), 200) << chest.r << " " << chest.g << " " << chest.b;
  Rgb sparkPixel = Pixel(camera->WorldToScreenPoint(spark->transform().position()));
  EXPECT_LT(sparkPixel.Distance({255, 217, 77}), 12) << sparkPixel.r << " " << sparkPixel.g << " " << sparkPixel.b;

  // The top of the frame is sky: between its two colours, blue above all.
  Rgb sky = Pixel({size.x * 0.5f, size.y - 3.0f});
  EXPECT_LT(sky.Distance({219, 237, 255}), 150) << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(sky.b, sky.r + 20) << sky.r << " " << sky.g << " " << sky.b;
  // A box shows its own colour: orange, lit, not the sky.
  glm::vec3 onBox = camera->WorldToScreenPoint(box->transform().position());
  Rgb boxPixel = Pixel(onBox);
  EXPECT_GT(boxPixel.r, boxPixel.b + 60) << boxPixel.r << " " << boxPixel.g << " " << boxPixel.b;
  // The ground behind the box (away from the sun) lies in its shadow; the ground in front of it
  // does not. The sun shines along its +z, so the shadow falls that way.
  glm::vec3 away = sun->transform().forward();
  away.y = 0;
  away = glm::normalize(away);
  glm::vec3 boxFoot{box->transform().position().x, 0.0f, box->transform().position().z};
  Rgb shaded = Pixel(camera->WorldToScreenPoint(boxFoot + away * 1.1f));
  Rgb sunny = Pixel(camera->WorldToScreenPoint(boxFoot - away * 1.1f + glm::vec3(0, 0, -0.3f)));
  EXPECT_LT(shaded.Brightness() + 60, sunny.Brightness())
      << "shaded " << shaded.r << " " << shaded.g << " " << shaded.b << ", sunny " << sunny.r << " " << sunny.g << " "
      << sunny.b;

  // With the light's shadows off the same spot is sunny again.
  sun->shadows = false;
  drawer.RenderFrame(1.0f / 60);
  Rgb unshaded = Pixel(camera->WorldToScreenPoint(boxFoot + away * 1.1f));
  EXPECT_GT(unshaded.Brightness(), shaded.Brightness() + 60);
  sun->shadows = true;
  drawer.RenderFrame(1.0f / 60);

  if (const char* shot = std::getenv("GLUEBOUND_RENDER_SHOT")) {
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    std::string error;
    EXPECT_TRUE(SaveFramebufferPng(size, shot, error)) << error;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneInWindow, WithoutAMainCameraOnlyTheClearColourShows) {
  rig.Shape(BuiltinShape::Cube, {0, 0, 3}, glm::vec3(1), test::RenderRig::LitMaterial({1, 0, 0, 1}));
  engine.Frame(1.0 / 60);
  GlFrameDrawer drawer(*window, &engine);
  drawer.RenderFrame(1.0f / 60);
  EXPECT_EQ(drawer.sceneDrawCalls(), 0);
  EXPECT_LT(Pixel({size.x * 0.5f, size.y * 0.5f}).Distance({135, 206, 235}), 4);
}

TEST_F(SceneInWindow, FogTintsFarSurfacesAndADissolvingSheetVanishesFromItsCentre) {
  Camera* camera = rig.MainCamera({0, 0, 0}, {0, 0, 0});
  rig.Sun({50, 30, 0})->shadows = false;
  RenderSettings& settings = RenderWorld::Of(engine).settings();
  settings.fog = true;
  settings.fogColor = {0.2f, 0.9f, 0.2f, 1};
  settings.fogStart = 5;
  settings.fogEnd = 30;
  auto far = test::RenderRig::LitMaterial({1, 0, 0, 1});
  far->EnableKeyword("FOG_ENABLED");
  MeshRenderer* box = rig.Shape(BuiltinShape::Cube, {-6, 0, 60}, glm::vec3(8), far);
  auto sheet = std::make_shared<Material>("Lit");
  sheet->twoSided = true;
  sheet->EnableKeyword(Material::kDissolve);
  sheet->SetColor({0, 0, 1, 1});
  sheet->SetVector("_DisolvePos", {0.8f, 0, 5, 0});
  MeshRenderer* tape = rig.Shape(BuiltinShape::Quad, {0.8f, 0, 5}, glm::vec3(1.5f), sheet);
  engine.Frame(1.0 / 60);
  GlFrameDrawer drawer(*window, &engine);

  glm::vec2 onBox = camera->WorldToScreenPoint(box->transform().position());
  glm::vec2 onSheet = camera->WorldToScreenPoint(tape->transform().position() + glm::vec3(0.3f, 0.3f, 0));
  drawer.RenderFrame(1.0f / 60);
  EXPECT_LT(Pixel(onBox).Distance({51, 230, 51}), 12) << "beyond the fog's end only fog shows";
  Rgb blue = Pixel(onSheet);
  EXPECT_GT(blue.b, blue.r + 40) << "the sheet is whole at first";

  far->SetFloat("_FogEnabled", 0);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  drawer.RenderFrame(1.0f / 60);
  Rgb red = Pixel(onBox);
  EXPECT_GT(red.r, red.g + 60) << "a material can leave the fog";
  EXPECT_LT(Pixel(onSheet).Distance({135, 206, 235}), 4) << "a second later the sheet is gone";
}

// Grey takes the colour out, last: an over-dragged sheet drawn flat, and a character blended
// towards red (angry) and then greyed (dead), both show no colour.
TEST_F(SceneInWindow, GreyScaleTakesTheColourOutLastInBothPrograms) {
  Camera* camera = rig.MainCamera({0, 0, 0}, {0, 0, 0});
  rig.Sun({50, 30, 0})->shadows = false;
  RenderWorld::Of(engine).settings().ambientColor = {0.5f, 0.5f, 0.5f, 1};  // white light: grey stays grey
  struct Case {
    const char* shader;
    float blend;
    float gray;
    bool grey;
  };
  const Case cases[] = {{"Unlit", 0, 0, false}, {"Unlit", 0, 1, true}, {"Lit", 1, 0, false}, {"Lit", 1, 1, true}};
  std::vector<MeshRenderer*> quads;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto m = std::make_shared<Material>(cases[i].shader);
    m->twoSided = true;
    m->SetColor({0.2f, 0.4f, 1.0f, 1});
    m->SetColor("_BlendColor", {1.0f, 0.1f, 0.1f, 1});
    m->SetFloat("_Blend", cases[i].blend);
    m->SetFloat("_GrayScale", cases[i].gray);
    quads.push_back(rig.Shape(BuiltinShape::Quad, {-1.5f + static_cast<float>(i), 0, 6}, glm::vec3(0.8f), m));
  }
  engine.Frame(1.0 / 60);
  GlFrameDrawer drawer(*window, &engine);
  drawer.RenderFrame(1.0f / 60);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Rgb p = Pixel(camera->WorldToScreenPoint(quads[i]->transform().position()));
    const int saturation = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    SCOPED_TRACE(std::string(cases[i].shader) + " blend " + std::to_string(cases[i].blend) + " gray " +
                 std::to_string(cases[i].gray) + ": " + std::to_string(p.r) + " " + std::to_string(p.g) + " " +
                 std::to_string(p.b));
    EXPECT_NE(p.Distance({135, 206, 235}), 0) << "the quad is drawn";
    if (cases[i].grey) EXPECT_LT(saturation, 8);
    else EXPECT_GT(saturation, 80);
  }
}

// A shiny quad mirrors the sky the reflection cube holds: one facing down and tipped towards
// the camera sees the sky's bottom, one facing up its top; a matte one neither.
TEST_F(SceneInWindow, AShinySurfaceMirrorsTheBakedSky) {
  Camera* camera = rig.MainCamera({0, 0, 0}, {0, 0, 0});
  rig.Sun({50, 30, 0})->shadows = false;
  RenderSettings& settings = RenderWorld::Of(engine).settings();
  settings.ambientColor = {0, 0, 0, 1};
  settings.skybox = std::make_shared<Material>("Sky");
  settings.skybox->SetColor("_Color1", {1, 0, 0, 1});  // red at the horizon and below
  settings.skybox->SetColor("_Color2", {0, 0, 1, 1});  // blue overhead
  settings.reflection = std::make_shared<ReflectionCube>();
  settings.reflection->version = 1;
  struct Case {
    const char* name;
    float tilt;  // about x: the quad faces the camera (its normal -z) tipped up (positive) or down
    float reflectivity;
    bool red, blue;
  };
  const Case cases[] = {{"tipped up, mirrors the sky above", 60, 1, false, true},
                        {"tipped down, mirrors the sky below", -60, 1, true, false},
                        {"matte", 60, 0, false, false}};
  std::vector<MeshRenderer*> quads;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto m = std::make_shared<Material>("Lit");
    m->twoSided = true;
    m->SetColor({0, 0, 0, 1});
    m->SetFloat("_Reflectivity", cases[i].reflectivity);
    quads.push_back(rig.Shape(BuiltinShape::Quad, {-1.2f + 1.2f * static_cast<float>(i), 0, 6}, glm::vec3(0.8f), m));
    quads.back()->transform().SetEulerAngles({cases[i].tilt, 0, 0});
  }
  engine.Frame(1.0 / 60);
  GlFrameDrawer drawer(*window, &engine);
  drawer.RenderFrame(1.0f / 60);
  EXPECT_EQ(drawer.sceneDrawer()->reflectionBakes(), 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Rgb p = Pixel(camera->WorldToScreenPoint(quads[i]->transform().position()));
    SCOPED_TRACE(std::string(cases[i].name) + ": " + std::to_string(p.r) + " " + std::to_string(p.g) + " " +
                 std::to_string(p.b));
    EXPECT_EQ(p.r > 150, cases[i].red);
    EXPECT_EQ(p.b > 150, cases[i].blue);
  }
  drawer.RenderFrame(1.0f / 60);
  EXPECT_EQ(drawer.sceneDrawer()->reflectionBakes(), 1) << "a cube is baked once a version";
}

// Every program also compiles as OpenGL ES 3.0, where the driver offers that dialect.
TEST_F(SceneInWindow, EveryShaderCompilesInBothDialects) {
  const bool es = epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
  for (const char* program : {"Lit", "Unlit", "Sky", "SkyCube", "Shadow"})
    for (const char* defines : {"", "#define INSTANCED\n", "#define SKINNED\n", "#define DISSOLVE\n"})
      for (GlslDialect dialect : {GlslDialect::Desktop330, GlslDialect::Es300}) {
        if (dialect == GlslDialect::Es300 && !es) continue;
        for (auto [stage, kind] : {std::pair{ShaderStage::Vertex, GL_VERTEX_SHADER}, std::pair{ShaderStage::Fragment, GL_FRAGMENT_SHADER}}) {
          std::string source = ShaderSource(program, stage, dialect, defines);
          GLuint shader = glCreateShader(kind);
          const char* text = source.c_str();
          glShaderSource(shader, 1, &text, nullptr);
          glCompileShader(shader);
          GLint ok = 0;
          glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
          char log[1024] = {};
          glGetShaderInfoLog(shader, sizeof log, nullptr, log);
          EXPECT_TRUE(ok) << program << " " << (dialect == GlslDialect::Es300 ? "ES" : "GL") << ": " << log;
          glDeleteShader(shader);
        }
      }
}

// F11 (pushed as the window system's own key event) takes the window to the display's full
// size: the picture keeps the window's portrait shape, centred between black bars, the scene
// (its sky) drawn into it. F11 again gives the window back.
//
// Without a window manager Mesa keeps the back buffer at the window's old size after SDL's
// full-screen switch (a plain resize it follows), so only the buffer's lower left part (the left
// bar and the picture's left edge) can be read back here.
TEST_F(SceneInWindow, FullScreenShowsThePortraitPictureBetweenBlackBars) {
  auto pressF11 = [&] {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = SDL_GetWindowID(window->sdlWindow());
      e.key.keysym.sym = SDLK_F11;
      SDL_PushEvent(&e);
    }
  };
  auto pumpUntil = [&](auto done) {
    for (int i = 0; i < 100 && !done(); ++i) {
      window->PumpEvents();
      SDL_Delay(10);
    }
    return done();
  };
  const glm::ivec2 windowed = window->pixelSize();
  rig.MainCamera({0, 0, 0}, {0, 0, 0});
  RenderSettings& settings = RenderWorld::Of(engine).settings();
  settings.skybox = std::make_shared<Material>("Sky");
  settings.skybox->SetColor("_Color1", kSkyBottom);
  settings.skybox->SetColor("_Color2", kSkyTop);
  GlFrameDrawer drawer(*window, &engine);

  pressF11();
  ASSERT_TRUE(pumpUntil([&] { return window->pixelSize() != windowed; })) << "the window never went full screen";
  ASSERT_TRUE(window->fullScreen());
  const glm::ivec2 pixels = window->pixelSize();
  const PictureRect picture = window->picture();
  EXPECT_EQ(picture.size.y, pixels.y);
  EXPECT_NEAR(picture.size.x, pixels.y * windowed.x / windowed.y, 1);
  EXPECT_EQ(picture.origin, glm::ivec2((pixels.x - picture.size.x) / 2, 0));
  ASSERT_LT(picture.origin.x + 2, windowed.x);
  engine.platform().screen().SetSize(picture.size);  // what the game's screen is
  engine.Frame(1.0 / 60);
  drawer.RenderFrame(1.0f / 60);
  const float middle = windowed.y * 0.5f;
  for (float x : {1.0f, picture.origin.x - 2.0f})
    EXPECT_EQ(Pixel({x, middle}).Distance({0, 0, 0}), 0) << "bar at x " << x;
  Rgb sky = Pixel({picture.origin.x + 2.0f, middle});
  EXPECT_GT(sky.b, sky.r + 20) << sky.r << " " << sky.g << " " << sky.b;

  pressF11();
  ASSERT_TRUE(pumpUntil([&] { return window->pixelSize() == windowed; })) << "the window did not come back";
  EXPECT_FALSE(window->fullScreen());
  EXPECT_EQ(window->picture(), (PictureRect{{0, 0}, windowed}));
  engine.platform().screen().SetSize(windowed);
  drawer.RenderFrame(1.0f / 60);
  drawer.Present();
  drawer.RenderFrame(1.0f / 60);
  EXPECT_GT(Pixel({2.0f, windowed.y * 0.5f}).b, 100);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace gb
