#pragma once

#include "platform/anim/AnimatorIkListener.h"
#include "platform/core/Component.h"

namespace gluebound {

/// Turns the enemy's head toward the main camera, in the animator's look-at pass. Sits beside
/// the `Animator` on the model, disabled until the enemy gets angry. Registered as "EnemyIk".
class EnemyIk : public gb::Component, public gb::AnimatorIkListener {
public:
  void OnAnimatorIK(gb::Animator& animator) override;
};

}  // namespace gluebound
