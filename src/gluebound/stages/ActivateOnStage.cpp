#include "gluebound/stages/ActivateOnStage.h"

#include "gluebound/stages/IStageProgress.h"
#include <string_view>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ActivateOnStage>("ActivateOnStage")
                            .Field("stage", &ActivateOnStage::stage)
                            .Field("delay", &ActivateOnStage::delay, 0.0, 3600.0)
                            .Field("objects", &ActivateOnStage::objects);

// Components written as game code, as opposed to the engine's own (renderers, colliders, ...),
// which a designer switches through their objects instead. Game code lives in the gluebound
// namespace, which leads the type's mangled name on the compilers of every platform we ship.
bool IsGameComponent(const gb::Component& component) {
  return std::string_view(typeid(component).name()).starts_with("N9gluebound");
}
}  // namespace

void ActivateOnStage::Awake() {
  // Subscribed at creation rather than at start: a component switched off in the scene never
  // starts, and switching itself on is what it is for when it has no objects.
  if (IStageProgress* progress = engine().FindObjectOfTypePreferActive<IStageProgress>())
    _stageCompleted = progress->OnStageCompleted.SubscribeScoped([this](int n) { OnStageCompleted(n); });
}

void ActivateOnStage::OnStageCompleted(int completed) {
  if (completed != stage) return;
  gb::TweenManager::Of(engine()).DelayedCall(*this, delay, [this] { Activate(); });
}

void ActivateOnStage::Activate() {
  if (objects.empty()) SetEnabled(true);
  for (const gb::Ref<gb::Object>& entry : objects) {
    gb::Object* target = entry.Get();
    if (auto* object = dynamic_cast<gb::GameObject*>(target)) {
      object->SetActive(true);
    } else if (auto* component = dynamic_cast<gb::Component*>(target); component && IsGameComponent(*component)) {
      component->SetEnabled(true);
    }
  }
}

}  // namespace gluebound
