// Where tape laid across a prop would lie: loads a scene headless, lets every Finder place its
// surface slice, solves the slices and prints one JSON line per slice (the finder, the line's
// length, its points and the colliders under it). With --screenshot FILE.png it opens a window,
// draws the scene from its main camera with the lines over it, and saves the frame.
//
// Usage: slice [--assets DIR] [--screenshot FILE.png] SCENE.json
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AssetRoot.h"
#include "app/QuietScene.h"
#include "gluebound/enemies/TutorialEnemy.h"
#include "gluebound/tape/SurfaceSlice.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/DebugShapes.h"
#include "platform/render/gl/GlFrameDrawer.h"
#include "platform/window/Window.h"

namespace {

struct Options {
  std::string assets;
  std::string screenshot;
  std::string scene;
};

// Options and the scene may come in any order, and a repeated option keeps its last value. An
// unknown option, an option without a value, an empty argument, a second scene or no scene at all
// gives false, which main turns into the usage text and exit code 2.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The bound check lets `++i` take the value safely; a trailing `--screenshot` fails it, is
    // refused as a scene name for its dash, and ends in the error branch.
    if ((arg == "--assets" || arg == "--screenshot") && i + 1 < argc) {
      (arg == "--assets" ? o.assets : o.screenshot) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && o.scene.empty()) {
      o.scene = arg;
    } else {
      return false;
    }
  }
  return !o.scene.empty();
}

nlohmann::json Point(const glm::vec3& p) { return {p.x, p.y, p.z}; }

// Reads what the slice holds now, so Solve must have run first. The length is the sum of the
// segments between neighbouring points: (0,0,0), (3,0,0), (3,4,0) gives 3 + 4 = 7, and fewer than
// two points give 0.
nlohmann::json Describe(const gluebound::Finder& finder, const gluebound::SurfaceSlice& slice) {
  float length = 0;
  nlohmann::json points = nlohmann::json::array();
  for (std::size_t i = 0; i < slice.linePoints.size(); ++i) {
    if (i > 0) length += glm::distance(slice.linePoints[i - 1], slice.linePoints[i]);
    points.push_back(Point(slice.linePoints[i]));
  }
  nlohmann::json colliders = nlohmann::json::array();
  // A null collider becomes an empty name, so the array keeps one entry per hit.
  for (const gb::Collider* c : slice.HitColliders()) colliders.push_back(c ? c->gameObject().name() : "");
  return {{"finder", finder.gameObject().name()},
          {"slice", Point(slice.transform().position())},
          {"bestHitPoint", Point(slice.BestHitPoint)},
          {"solved", slice.solved},
          {"length", length},
          {"points", points},
          {"colliders", colliders}};
}

// The solved lines over the scene: the line, the outline points and the best hit point.
void DrawSlices(gb::Engine& engine, const std::vector<gluebound::SurfaceSlice*>& slices) {
  gb::DebugShapes& shapes = gb::DebugShapes::Of(engine);
  for (const gluebound::SurfaceSlice* slice : slices) {
    for (const glm::vec3& p : slice->surfacePoints) shapes.AddSphere(p, 0.05f, {1, 1, 1, 0.8f});
    // Starts at 1 because each step joins a point to the one before it; an empty or one-point line
    // draws nothing.
    for (std::size_t i = 1; i < slice->linePoints.size(); ++i)
      shapes.AddLine(slice->linePoints[i - 1], slice->linePoints[i], {1, 0.85f, 0.1f, 1});
    shapes.AddSphere(slice->BestHitPoint, 0.12f, {1, 0.2f, 0.2f, 1});
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: slice [--assets DIR] [--screenshot FILE.png] SCENE.json\n");
    return 2;
  }
  const std::string root = options.assets.empty() ? gluebound::DefaultAssetRoot() : options.assets;
  std::string scenePath = options.scene;
  // A path that exists as given wins; otherwise it is taken under the asset root, so `a.json` with
  // root `assets` becomes `assets/a.json`. If that is missing too, the load error names this
  // second path.
  if (!std::filesystem::exists(scenePath)) scenePath = root + "/" + options.scene;

  std::unique_ptr<gb::Window> window;
  // The window opens before the scene is set up because the callback below reads its picture size.
  if (!options.screenshot.empty()) {
    std::string error;
    window = gb::Window::Open(gb::WindowSettings{"Gluebound slices", {540, 960}, false}, error);
    if (!window) {
      std::fprintf(stderr, "slice: no window for --screenshot: %s\n", error.c_str());
      return 1;
    }
  }
  gluebound::QuietScene quiet(root, [&](gb::Platform& platform) {
    if (window) platform.screen().SetSize(window->picture().size);
  });
  gb::Engine& engine = quiet.engine();
  try {
    quiet.Build(scenePath, "slice");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "slice: %s: %s\n", scenePath.c_str(), e.what());
    return 1;
  }

  std::vector<gluebound::SurfaceSlice*> slices;
  int placed = 0;
  for (gluebound::Finder* finder : engine.FindObjectsOfType<gluebound::Finder>()) {
    gluebound::SurfaceSlice* slice = finder->SurfaceSlice.Get();
    if (!slice) {
      std::fprintf(stderr, "slice: finder %s names no surface slice\n", finder->gameObject().name().c_str());
      continue;
    }
    // Place comes before Solve so that the slice is solved where the finder put it. A false result
    // only lowers the count: the slice is still solved, printed and drawn.
    if (finder->Place()) ++placed;
    slice->Solve();
    slices.push_back(slice);
    std::printf("%s\n", Describe(*finder, *slice).dump().c_str());
  }
  std::fprintf(stderr, "slice: %zu finders, %d placed their slice\n", slices.size(), placed);

  if (window) {
    gb::GlFrameDrawer drawer(*window, &engine);
    drawer.SetStatsVisible(false);
    drawer.KeepEveryFrame();
    // The shapes are added anew in each Render phase, ahead of the draw that shows them. The
    // handler holds `drawer` by reference, so no engine frame may run after this block ends.
    engine.AddPhaseHandler(gb::FramePhase::Render, [&] {
      DrawSlices(engine, slices);
      drawer.RenderFrame(1.0f / 60);
    });
    for (int frame = 0; frame < 3; ++frame) {
      window->PumpEvents();
      engine.Frame(1.0 / 60);
    }
    if (!drawer.WriteKeptFrame(options.screenshot)) {
      std::fprintf(stderr, "slice: %s\n", options.screenshot.c_str());
      return 1;
    }
    std::fprintf(stderr, "slice: screenshot written to %s\n", options.screenshot.c_str());
  }
  // Success means at least one finder named a slice, even if none was placed or solved; scripts
  // should read `solved` in the JSON lines for that.
  return slices.empty() ? 1 : 0;
}
