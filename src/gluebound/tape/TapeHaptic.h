#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Tape;

/// The vibration of one tape: a pulse when it appears, a tick every `TapePeriod` of stretch (stronger
/// for long tapes), a distinct pulse when it reaches its longest length, one at the throw and one at
/// its first hit (the haptic types and periods of `HapticConfigManager::Config()`). Sits beside `Tape`.
/// Registered as "TapeHaptic".
class TapeHaptic : public gb::Component {
public:
  bool isCompleted() const { return _isCompleted; }
  float lastHapticValue() const { return _lastHapticValue; }

  /// One size report (change of length, length / longest length); public for the tick rules' tests.
  void OnSizeChanged(float diff, float sizePercent);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  bool _isCompleted = false;
  float _lastHapticValue = 0;
  gb::Ref<Tape> _tape;
  gb::SubscriptionId _sizeId = 0, _throwId = 0, _hitId = 0;
};

}  // namespace gluebound
