#pragma once

#include "gluebound/stages/StageRV.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class PressRV;

/// A rescue from a press (`PressRV` beneath it): the stopped press completes the rescue.
/// Registered as "PressStageRV".
class PressStageRV : public StageRV {
public:
  gb::Ref<PressRV> press;

  const char* HazardName() const override { return "press"; }
  int Snaps() const override;

protected:
  void Awake() override;
  std::string MissingHazard() const override;

private:
  gb::ScopedSubscription<> _neutralized;
};

}  // namespace gluebound
