#include "gluebound/effects/WorldToUi.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

struct WorldToUiFields {
  static bool Register() {
    return gb::RegisterType<WorldToUi>("WorldToUi")
        .Field("id", &WorldToUi::id)
        .Field("uiElement", &WorldToUi::uiElement)
        .Field("forwardOffset", &WorldToUi::forwardOffset)
        .Field("duration", &WorldToUi::duration, 0, 3600)
        .Field("autoDestroy", &WorldToUi::autoDestroy)
        .Field("ease", &WorldToUi::ease)
        .Field("_startScale", &WorldToUi::_startScale, gb::kNotInScene)
        .Field("_cam", &WorldToUi::_cam, gb::kNotInScene);
  }
};

namespace {
const bool registered = WorldToUiFields::Register();

constexpr float kArrivalDistance = 1.0f;
constexpr float kBumpScale = 1.25f;
constexpr float kBumpSeconds = 0.1f;

// The share of the remaining way a flight covers this frame. A flight of no duration is there
// at once; a curve that gives no number falls back to the plain time fraction.
float Share(gb::Ease ease, float t, float duration) {
  if (!(duration > 0)) return 1.0f;
  const float fraction = t / duration;
  float e = gb::EaseValue(ease, fraction);
  if (std::isnan(e)) e = fraction;
  return std::isnan(e) ? 1.0f : std::clamp(e, 0.0f, 1.0f);
}
}  // namespace

WorldToUi* WorldToUi::GetWorldToUI(const std::string& id) {
  gb::Engine* engine = gb::Engine::TryCurrent();
  if (!engine) return nullptr;
  // Every coin asks when it starts to fly: the visit makes no list.
  WorldToUi* found = nullptr;
  engine->ForEachObjectOfType<WorldToUi>([&](WorldToUi& candidate) {
    if (!found && candidate.id == id) found = &candidate;
  });
  return found;
}

gb::Camera* WorldToUi::Cam() {
  if (!_cam) _cam = gb::Camera::main(engine());
  return _cam.Get();
}

void WorldToUi::MoveObject(gb::GameObject& obj, std::function<void(gb::GameObject*)> callback) {
  _tweens.push_back({&obj, std::move(callback), 0.0f, duration});
  if (gb::Camera* camera = Cam()) obj.transform().SetParent(&camera->transform(), /*worldPositionStays=*/true);
}

void WorldToUi::Start() {
  if (uiElement) _startScale = uiElement->transform().localScale();
}

glm::vec3 WorldToUi::Goal(const gb::Camera& camera) const {
  // The element's own point (its pivot) in screen pixels, pushed out in front of the camera.
  const gb::ScreenRect& rect = uiElement->rect();
  const glm::vec2 pivot = rect.min + rect.size() * uiElement->pivot;
  return camera.ScreenToWorldPoint({pivot.x, pivot.y, forwardOffset});
}

void WorldToUi::Update() {
  if (_tweens.empty() || !uiElement) return;
  gb::Camera* camera = Cam();
  if (!camera) return;
  const glm::vec3 goal = Goal(*camera);
  const float dt = engine().time().deltaTime;
  // By index over the flights there were at the start: a callback may start new flights (they
  // fly from the next frame, and may move the list, so no reference into it outlives a callback),
  // destroy any target, or destroy this component, whose memory stays until the frame ends, so
  // every flight that arrives this frame still gets its callback.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    UiTween& tween = _tweens[i];
    tween.t += dt;
    gb::GameObject* target = tween.target.Get();
    if (!target) {
      _recycle.push_back({tween.target, {}, tween.t, tween.duration});
      continue;
    }
    gb::Transform& moved = target->transform();
    const glm::vec3 from = moved.position();
    moved.SetPosition(from + (goal - from) * Share(ease, tween.t, tween.duration));
    if (glm::distance(moved.position(), goal) >= kArrivalDistance) continue;
    std::function<void(gb::GameObject*)> callback = std::move(tween.callback);
    _recycle.push_back({tween.target, {}, tween.t, tween.duration});
    Bump();
    if (callback) callback(target);
    if (autoDestroy && target->IsAlive()) engine().Destroy(target);
  }
  std::erase_if(_tweens, [this](const UiTween& tween) {
    return std::find(_recycle.begin(), _recycle.end(), tween) != _recycle.end();
  });
  _recycle.clear();
}

void WorldToUi::Bump() {
  if (!uiElement) return;
  gb::GameObject& element = uiElement->gameObject();
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  tweens.Kill(element);
  gb::Transform& scaled = element.transform();
  scaled.SetLocalScale(_startScale);
  tweens.DOScale(scaled, _startScale * kBumpScale, kBumpSeconds).SetLoops(2, gb::LoopType::Yoyo);
}

}  // namespace gluebound
