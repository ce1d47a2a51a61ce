#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class Canvas;
class UiImage;
}  // namespace gb

namespace gluebound {

class Enemy;

/// A small bar over the enemy's head, hidden until the first bind, that drains with each bind and
/// goes with the killing one. Sits on a world canvas beneath the enemy. Registered as
/// "EnemyHealthBar".
class EnemyHealthBar : public gb::Component {
public:
  gb::Ref<gb::UiImage> Fill;

  void Awake() override;
  void OnDestroy() override;

private:
  void OnBound(Enemy* enemy);

  gb::Ref<gb::Canvas> _canvas;
  gb::Ref<Enemy> _enemy;
  gb::SubscriptionId _boundId = 0;
};

}  // namespace gluebound
