#pragma once

#include <vector>

#include "gluebound/stages/StageRV.h"
#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace gb {
class Rigidbody;
}  // namespace gb

namespace gluebound {

/// A rescue from a rolling coil: held until the player arrives, then left to physics (it rolls at
/// the victim, through the crates beneath the stage), held again while the ad plays. Each
/// distinct tape that glues the coil to one of `StopBodies` adds 1 to its drag; the last one holds
/// it for good and the crates stop breaking. Registered as "CoilStageRV".
///
/// `SnapsToStop` below 1 is logged at creation and taken as 1.
class CoilStageRV : public StageRV, public ITapeAttachListener {
public:
  gb::Ref<gb::Rigidbody> Coil;
  int SnapsToStop = 5;
  std::vector<gb::Ref<gb::Rigidbody>> StopBodies;

  int snaps() const { return _snaps; }
  bool isActive() const { return _isActive; }
  bool isBlink() const { return _blink.IsActive(); }

  void OnBeginTrigger() override;
  void OnBeginWatchingRV() override;
  void OnCompleteWatchingRV() override;

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;

  const char* HazardName() const override { return "coil"; }
  int Snaps() const override;

protected:
  void Awake() override;
  void OnComplete() override;
  std::string MissingHazard() const override;

private:
  void Hold(bool held);

  int _snaps = 0;
  bool _isActive = true;
  std::vector<const Tape*> _processedTapes;  // compared, never followed
  gb::Tween _blink;
};

}  // namespace gluebound
