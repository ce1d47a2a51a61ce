#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

namespace gb {
class GameObject;
}

namespace gluebound {

class GameController;
class ShopController;

/// The new-items badge on the start menu's shop button: on exactly while the inventory has new
/// items, wiggling for attention; on entering the start menu it lights up when a random tape has
/// become affordable (at full or rewarded price) since it last was not. Put it on the button, with
/// the badge `img` below it, so that it runs while the badge is off. Registered as "NotificationIcon".
class NotificationIcon : public gb::Component {
public:
  gb::Ref<gb::GameObject> img;
  ShopController* shop = nullptr;
  GameController* game = nullptr;

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  /// The endless wiggle of the badge (it lives on the badge).
  const gb::Sequence& attention() const { return _attention; }

private:
  void OnStateChanged();
  bool _enabledOnce = false;
  gb::Sequence _attention;
  gb::ScopedSubscription<> _stateChanged;
};

}  // namespace gluebound
