#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class UiText;
}  // namespace gb

namespace gluebound {

class GameModel;

/// A label reading "{Prefix} {Level}", refreshed at every state change. Registered as
/// "LevelText".
class LevelText : public gb::Component {
public:
  std::string Prefix;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  void Refresh();

  gb::Ref<gb::UiText> textMesh;
  GameModel* model = nullptr;
  gb::ScopedSubscription<> _stateChanged;
};

}  // namespace gluebound
