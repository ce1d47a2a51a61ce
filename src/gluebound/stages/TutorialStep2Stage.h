#pragma once

#include "gluebound/stages/Stage.h"

namespace gluebound {

/// The tutorial's second stage: when it begins the second hint shows, and the first bind of one
/// of its enemies hides it again. Registered as "TutorialStep2Stage".
class TutorialStep2Stage : public Stage {
public:
  void OnBeginTrigger() override;

protected:
  void OnEnemyBound(Enemy* enemy) override;
};

}  // namespace gluebound
