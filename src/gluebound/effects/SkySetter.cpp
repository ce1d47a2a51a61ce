/*
 * Writes the sky material, ambient colour and reflection cube into the render settings, on each
 * enable and whenever the scene manager reports a change of active scene. One listener serves the
 * component's whole life, so changes are also answered while it is disabled. The cube object is
 * made once and reused.
 */
#include "gluebound/effects/SkySetter.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneManager.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<SkySetter>("SkySetter")
                            .Field("SkyCacheMat", &SkySetter::SkyCacheMat)
                            .Field("SkyCacheCube", &SkySetter::SkyCacheCube, 1, 1024)
                            .Field("Top", &SkySetter::Top)
                            .Field("Bottom", &SkySetter::Bottom)
                            .Field("Ambient", &SkySetter::Ambient)
                            .Field("Realtime", &SkySetter::Realtime);

}  // namespace

SkySetter::~SkySetter() {
  // The listener captures `this`, so it must be gone before the object is.
  if (_subscribed) engine().scenes().RemoveActiveSceneListener(_listener);
}

void SkySetter::OnEnable() {
  // Enabling again must not add a second listener, since only one id is kept for removal.
  if (!_subscribed) {
    _subscribed = true;
    _listener = engine().scenes().AddActiveSceneListener([this] { UpdateSky(); });
  }
  UpdateSky();
}

void SkySetter::UpdateSky() {
  const auto start = std::chrono::steady_clock::now();
  gb::RenderSettings& settings = gb::RenderWorld::Of(engine()).settings();
  if (SkyCacheMat) {
    const std::shared_ptr<gb::Material>& sky = SkyCacheMat->material();
    sky->SetColor("_Color1", Bottom);
    sky->SetColor("_Color2", Top);
    settings.skybox = sky;
  } else {
    // Only the skybox is skipped: ambient light and the cube are still updated.
    gb::Log::Warning("SkySetter " + gameObject().name() + ": no sky material; the sky stays as it was");
  }
  settings.ambientColor = Ambient;

  // The cube is baked from the origin, with no turn, seeing only the sky: the drawer renders its
  // faces when it meets a version it has not drawn.
  if (!_cube) _cube = std::make_shared<gb::ReflectionCube>();
  // Code can set the field outside its registered range: 0 becomes 1 and 4096 becomes 1024.
  _cube->faceSize = std::clamp(SkyCacheCube, 1, 1024);
  _cube->bakedFrom = glm::vec3(0.0f);
  // The settings keep the same cube pointer between updates, so the raised version is what tells
  // the drawer to render again.
  ++_cube->version;
  settings.reflection = _cube;

  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  gb::Log::Info("Bake time " + std::to_string(ms) + " ms");
}

}  // namespace gluebound
