#pragma once

namespace gb {

class Animator;

/// A component beside an `Animator` that steers its look-at pass: called every frame after the
/// pose is sampled, it sets the look-at target and weights (they last for that frame only).
class AnimatorIkListener {
public:
  virtual ~AnimatorIkListener() = default;
  virtual void OnAnimatorIK(Animator& animator) = 0;
};

}  // namespace gb
