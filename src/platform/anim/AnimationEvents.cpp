#include "platform/anim/AnimationEvents.h"

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gb {
namespace {
// Filled by static registrations, like the type registry; read-only once the game runs.
std::map<std::string, std::vector<AnimationEventHandler>>& Handlers() {
  static std::map<std::string, std::vector<AnimationEventHandler>> handlers;
  return handlers;
}
}  // namespace

void AddAnimationEventHandler(std::string name, AnimationEventHandler handler) {
  Handlers()[std::move(name)].push_back(std::move(handler));
}

int DispatchAnimationEvent(GameObject& object, const std::string& name) {
  auto found = Handlers().find(name);
  if (found == Handlers().end()) return 0;
  // A handler may add or destroy components: walk handles taken before the first call.
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  int calls = 0;
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    for (const auto& handler : found->second)
      if (handler(*c)) ++calls;
  }
  return calls;
}

}  // namespace gb
