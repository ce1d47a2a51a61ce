#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class Animator;
}

namespace gluebound {

class Enemy;
class LevelController;
class Tape;

/// Beside an enemy: when the level throws electric tapes, the enemy's "Additive" animator layer
/// (the twitching) is at full weight while it is bound and off otherwise. Without that layer it
/// does nothing (one log line). Registered as "Electrocuted".
class Electrocuted : public gb::Component {
public:
  static constexpr const char* kLayerName = "Additive";

  bool electric() const { return _electric; }

  void Start() override;
  void Update() override;

private:
  gb::Ref<Enemy> _enemy;
  gb::Ref<gb::Animator> _animator;
  gb::ScopedSubscription<Tape*> _tapeCreated;
  int _layer = -1;
  bool _electric = false;
};

}  // namespace gluebound
