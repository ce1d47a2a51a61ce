#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"

namespace gb {
class AudioSource;
class Rigidbody;
}  // namespace gb

namespace gluebound {

/// The saw of a chainsaw rescue: once started it travels to the world height `TargetHeight` over
/// `MoveDuration` seconds at `Speed` 1, holding still while paused; its stage lowers `Speed` with
/// each snap, and at 0 it stops where it is. Its sound plays while it moves. Registered as
/// "ChainSawRV".
class ChainSawRV : public gb::Component {
public:
  /// Rate of progress (1: full speed; 0 or less: stopped).
  float Speed = 1;
  float TargetHeight = 0;
  float MoveDuration = 10;
  gb::EaseCurve MoveEase = gb::EaseCurve::Linear;

  static constexpr float kFadeSeconds = 0.2f;

  gb::Rigidbody* Body() const { return _body.Get(); }
  bool isPause() const { return _isPause; }
  bool Moving() const { return _moving; }

  /// Paused: holds still and silent.
  void SetPause(bool pause);
  /// Starts the move (once).
  void Move();
  /// Fades the saw's sound out.
  void FadeSound();

  void Awake() override;

private:
  gb::Routine MoveRoutine();

  bool _isPause = false;
  bool _moving = false;
  bool _started = false;
  float defaultVolume = 1;
  gb::Ref<gb::AudioSource> audioSource;
  gb::Ref<gb::Rigidbody> _body;
};

}  // namespace gluebound
