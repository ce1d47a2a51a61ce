#pragma once

#include <vector>

#include "gluebound/stages/StageRV.h"
#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace gb {
class GameObject;
class Rigidbody;
}  // namespace gb

namespace gluebound {

class Balloon;
class ChainSawRV;

/// A rescue from a chainsaw: the saw (`ChainSaw`) travels at the victim from the moment the
/// player arrives, and the balloons beneath the stage float. Each distinct tape that glues a
/// balloon to one of `StopBodies` slows the saw by 1/`SnapsToStop`; the last stops it. Saw and
/// balloons freeze while the ad plays. Registered as "ChainsawStageRV".
///
/// `SnapsToStop` below 1 (it has no built-in value) is logged at creation and taken as 1.
class ChainsawStageRV : public StageRV, public ITapeAttachListener {
public:
  float BalloonUpForce = 1;
  gb::Ref<ChainSawRV> ChainSaw;
  /// The saw's parts a balloon must be glued to.
  std::vector<gb::Ref<gb::Rigidbody>> StopBodies;
  int SnapsToStop = 0;

  int snaps() const { return _snaps; }
  bool isActive() const { return _isActive; }
  bool isBlink() const { return _blink.IsActive(); }

  void OnBeginTrigger() override;
  void OnBeginWatchingRV() override;
  void OnCompleteWatchingRV() override;

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;

  const char* HazardName() const override { return "chainsaw"; }
  int Snaps() const override;

protected:
  void Awake() override;
  void OnComplete() override;
  std::string MissingHazard() const override;

private:
  void SetPause(bool pause);
  void Blink(gb::GameObject& object);
  std::vector<Balloon*> Balloons() const;

  int _snaps = 0;
  bool _isActive = true;
  std::vector<const Tape*> _processedTapes;  // compared, never followed
  gb::Tween _blink;
};

}  // namespace gluebound
