/*
 * Starts a scale punch and a colour flash together and hands back one tween by which callers tell
 * whether the blink still runs.
 */
#include "gluebound/stages/RescueBlink.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
constexpr float kPunchSeconds = 0.1f;
constexpr float kFlashSeconds = 0.31f;
const gb::Color kFlash{1, 1, 1, 0.62f};
const gb::Color kNoFlash{0, 0, 0, 1};
}  // namespace

gb::Tween BlinkHazard(gb::GameObject& object) {
  gb::TweenManager& tweens = gb::TweenManager::Of(object.engine());
  gb::Tween longest = tweens.DOPunchScale(object.transform(), glm::vec3(0.1f), kPunchSeconds, 10, 1);
  for (gb::MeshRenderer* renderer : object.GetComponentsInChildren<gb::MeshRenderer>()) {
    gb::Material* material = renderer->material();
    if (!material) continue;
    // Set at once, so the tween's getter starts from the full flash and fades to kNoFlash.
    material->SetColor("_Color2", kFlash);
    // The tween lives on the renderer; the material is asked for each time.
    longest = tweens.ToColor(
        *renderer, [renderer] { return renderer->material()->GetColor("_Color2"); }, kNoFlash, kFlashSeconds,
        [renderer](const gb::Color& c) { renderer->material()->SetColor("_Color2", c); });
  }
  // Normally the last renderer's flash, which at 0.31 seconds outlasts the 0.1 second punch; the
  // punch itself is returned when no renderer has a material.
  return longest;
}

}  // namespace gluebound
