/*
 * Hides its canvas until the enemy above it reports a first bind, then copies the enemy's health
 * to the fill on each bind. Health of zero or less destroys the bar's whole object.
 */
#include "gluebound/enemies/EnemyHealthBar.h"

#include <algorithm>

#include "gluebound/enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<EnemyHealthBar>("EnemyHealthBar").Field("Fill", &EnemyHealthBar::Fill);
}  // namespace

void EnemyHealthBar::Awake() {
  _canvas = gameObject().GetComponent<gb::Canvas>();
  if (_canvas) _canvas->SetEnabled(false);
  _enemy = gameObject().GetComponentInParent<Enemy>();
  if (_enemy) _boundId = _enemy->OnBound.Subscribe([this](Enemy* enemy) { OnBound(enemy); });
}

void EnemyHealthBar::OnDestroy() {
  // The subscribed callback captures this component, so the subscription must end with it.
  if (_enemy) _enemy->OnBound.Unsubscribe(_boundId);
}

void EnemyHealthBar::OnBound(Enemy* enemy) {
  if (_canvas) _canvas->SetEnabled(true);
  const float health = enemy->Health();
  if (Fill) Fill->fillAmount = std::clamp(health, 0.0f, 1.0f);
  if (health <= 0) engine().Destroy(&gameObject());
}

}  // namespace gluebound
