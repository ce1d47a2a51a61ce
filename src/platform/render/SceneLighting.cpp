/*
 * Copies its registered ambient, fog and sky fields into the engine's shared RenderSettings when
 * the component is enabled.
 */
#include "platform/render/SceneLighting.h"

#include <memory>

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace gb {
namespace {

const bool registered = RegisterType<SceneLighting>("SceneLighting")
                            .Field("ambientColor", &SceneLighting::ambientColor)
                            .Field("fog", &SceneLighting::fog)
                            .Field("fogColor", &SceneLighting::fogColor)
                            .Field("fogStart", &SceneLighting::fogStart, 0.0, 1e6)
                            .Field("fogEnd", &SceneLighting::fogEnd, 0.0, 1e6)
                            .Field("skyHorizon", &SceneLighting::skyHorizon)
                            .Field("skyTop", &SceneLighting::skyTop);

}  // namespace

void SceneLighting::OnEnable() {
  RenderSettings& settings = RenderWorld::Of(engine()).settings();
  // These are copies, so a field changed later has no effect until OnEnable runs again; of several
  // components, the last one enabled wins.
  settings.ambientColor = ambientColor;
  settings.fog = fog;
  settings.fogColor = fogColor;
  settings.fogStart = fogStart;
  settings.fogEnd = fogEnd;
  // A new material each time, so setting the colours does not alter a sky material that others
  // still hold.
  settings.skybox = std::make_shared<Material>("Sky");
  settings.skybox->SetColor("_Color1", skyHorizon);
  settings.skybox->SetColor("_Color2", skyTop);
}

}  // namespace gb
