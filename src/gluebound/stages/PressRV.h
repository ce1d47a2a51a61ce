#pragma once

#include <vector>

#include "gluebound/stages/IRVStageChangeListener.h"
#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace gb {
class GameObject;
}  // namespace gb

namespace gluebound {

class Tape;

/// The press of a press rescue: its head (`Kernel`) comes down `MoveDistance` over `Duration`
/// seconds from the moment the player arrives, paused while the ad plays. Each distinct tape that
/// glues the head to something else slows it by 1/`SnapsToStop` of its speed; the last one stops
/// it and raises `OnNeutralized`. Tapes that land while it is not counting (before the stage
/// begins, during the ad, after it stopped) or while the head still blinks from the last one do
/// not count. Its audio source, if any, plays while it comes down. Registered as "PressRV".
///
/// `SnapsToStop` below 1 is logged at creation and taken as 1.
class PressRV : public gb::Component, public IRVStageChangeListener, public ITapeAttachListener {
public:
  gb::Event<> OnNeutralized;
  /// Seconds to come fully down at full speed.
  float Duration = 10;
  /// The moving head; carries a rigid body and a mesh renderer.
  gb::Ref<gb::GameObject> Kernel;
  /// How far the head descends along its parent's vertical axis.
  float MoveDistance = 1;
  gb::EaseCurve MoveEase = gb::EaseCurve::Linear;
  int SnapsToStop = 5;

  int snaps() const { return _snaps; }
  bool active() const { return _active; }
  bool isBlink() const { return _blink.IsActive(); }
  /// The share of full speed the press moves at now: 1 - snaps / SnapsToStop.
  float Rate() const;
  /// The press routine is running.
  bool Moving() const { return _moving; }

  void OnStageComplete(Stage*) override {}
  void OnEnterStage(Stage* stage) override;
  void OnPlayerAgreedToHelp(Stage*) override {}
  void OnPlayerRefusedToHelp(Stage*) override {}
  void OnBeginWatchingRV() override { _active = false; }
  void OnCompleteWatchingRV() override { _active = true; }

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;

  void Awake() override;

private:
  gb::Routine Process();

  int _snaps = 0;
  bool _active = false;
  bool _moving = false;
  float _volume = 1;  // the sound's volume in the scene
  std::vector<const Tape*> _processedTapes;  // compared, never followed
  gb::Tween _blink;
};

}  // namespace gluebound
