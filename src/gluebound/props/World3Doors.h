#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// A pair of gates that swing open `delay` seconds after the level's first cleared stage:
/// `left` to local angles (-90, 0, -`angle`), `right` to (-90, 0, `angle`), over `duration`.
/// Registered as "World3Doors".
class World3Doors : public gb::Component {
public:
  gb::Ref<gb::GameObject> left, right;
  float angle = 90;  ///< degrees
  float duration = 1;
  float delay = 0;
  gb::Ease ease = gb::Ease::OutQuad;

  bool opened() const { return _opened; }

  void Start() override;
  void OnDestroy() override;

private:
  void Open();

  gb::ScopedSubscription<int> _stageCompleted;
  bool _opened = false;
};

}  // namespace gluebound
