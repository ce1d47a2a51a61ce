#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gluebound {

class Enemy;

/// One encounter on the level's path: the enemies beneath it, begun when the player crosses its
/// trigger, complete when they are all killed. So far only what the level controller and the
/// player call. Registered as "Stage".
class Stage : public gb::Component {
public:
  /// Raised once, when the stage completes.
  gb::Event<Stage*> OnCompleteEvent;
  /// Raised when the stage begins and is not complete at that moment.
  gb::Event<Stage*> OnBeginEvent;

  bool IsComplete() const { return _isComplete; }
  std::vector<Enemy*> Enemies() const { return {}; }

  /// The player crossed the stage's trigger.
  virtual void OnBeginTrigger();
  /// The point the player looks at during battle, if any.
  virtual std::optional<glm::vec3> GetLookPoint() const { return std::nullopt; }

private:
  bool _isComplete = false;
};

}  // namespace gluebound
