/*
 * Turns the size, throw and first-hit events of a tape into vibrations. Awake subscribes to the
 * `Tape` on the same object and OnDestroy drops those subscriptions. Size reports are rounded to
 * steps, and the last step and a completion flag carry over between reports, so a vibration comes
 * on a change of step rather than on every report.
 */
#include "gluebound/tape/TapeHaptic.h"

#include <cmath>

#include "gluebound/framework/core/HapticConfigManager.h"
#include "gluebound/framework/core/HyperCore.h"
#include "gluebound/tape/Tape.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TapeHaptic>("TapeHaptic");

// `value` to the nearest multiple of `period`, halves to even (0.45 of 0.1 gives 0.4, 0.55 gives 0.6).
float RoundToPeriod(float value, float period) {
  // Written as a negation so that NaN, like zero and negative periods, leaves the value unrounded.
  if (!(period > 0)) return value;
  return std::nearbyint(value / period) * period;
}
}  // namespace

void TapeHaptic::Awake() {
  _tape = gameObject().GetComponent<Tape>();
  if (Tape* tape = _tape.Get()) {
    _sizeId = tape->OnSizeChanged.Subscribe([this](float diff, float percent) { OnSizeChanged(diff, percent); });
    _throwId = tape->OnThrow.Subscribe([] {
      gb::Log::Info("haptic TapeThrow");
      HyperCore::Vibrate(HapticConfigManager::Config().TapeThrow);
    });
    _hitId = tape->OnFirstHit.Subscribe([] {
      gb::Log::Info("haptic hit");
      HyperCore::Vibrate(HapticConfigManager::Config().TapeHit);
    });
  }
}

void TapeHaptic::Start() {
  gb::Log::Info("haptic TapeCreated");
  HyperCore::Vibrate(HapticConfigManager::Config().TapeCreated);
}

void TapeHaptic::OnDestroy() {
  if (Tape* tape = _tape.Get()) {
    tape->OnSizeChanged.Unsubscribe(_sizeId);
    tape->OnThrow.Unsubscribe(_throwId);
    tape->OnFirstHit.Unsubscribe(_hitId);
  }
}

void TapeHaptic::OnSizeChanged(float diff, float sizePercent) {
  const HapticConfig& config = HapticConfigManager::Config();
  const float p = RoundToPeriod(sizePercent, config.TapePeriod);
  // With a period of 0.1, growing to 0.97 rounds to 1, so the completion pulse comes slightly
  // before full length; growing further stays silent.
  if (diff > 0 && p >= 1 && !_isCompleted) {
    _isCompleted = true;
    gb::Log::Info("haptic: complete");
    HyperCore::Vibrate(config.TapeComplete);
  } else {
    // Rearming comes before the tick test, so shrinking from step 1 to 0.9 ticks in the same
    // report.
    if (diff < 0 && p < 1) _isCompleted = false;
    if (!_isCompleted && p != _lastHapticValue) HyperCore::Vibrate(p < config.TapeLongLength ? config.TapeShort : config.TapeLong);
  }
  _lastHapticValue = p;
}

}  // namespace gluebound
