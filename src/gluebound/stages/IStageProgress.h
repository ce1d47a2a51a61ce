#pragma once

#include "platform/core/Event.h"

namespace gluebound {

/// The level's progress through its stages, as the things on the path hear it: the level
/// controller is one. Components that react to cleared stages look it up among the scene's
/// components and subscribe, so they need not know what runs the level.
class IStageProgress {
public:
  virtual ~IStageProgress() = default;

  /// A stage completed; the argument is the 0-based ordinal of the completion.
  gb::Event<int> OnStageCompleted;
};

}  // namespace gluebound
