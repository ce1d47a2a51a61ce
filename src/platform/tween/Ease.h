#pragma once

namespace gb {

/// The easing curves of tweens and of anything that eases by a time fraction. The curves are
/// Tweeny's; `Evaluate` maps a fraction in [0, 1] to the eased fraction (0 at 0, 1 at 1; back
/// and elastic curves overshoot in between).
enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

/// The ease a tween has unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction of `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

/// The ease named in a data file ("OutQuad"); false when the name is unknown.
bool EaseFromName(const char* name, Ease& out);

/// The 31 easing curves that hazards and counters name by number in scene files, in that
/// numbering (Linear 0, InSine 10, OutSine 20, InOutSine 30). The same curves as `Ease`.
enum class EaseCurve : unsigned char {
  Linear = 0,
  InBack, InBounce, InCirc, InCubic, InElastic, InExpo, InQuad, InQuart, InQuint, InSine,
  OutBack, OutBounce, OutCirc, OutCubic, OutElastic, OutExpo, OutQuad, OutQuart, OutQuint, OutSine,
  InOutBack, InOutBounce, InOutCirc, InOutCubic, InOutElastic, InOutExpo, InOutQuad, InOutQuart, InOutQuint,
  InOutSine,
};

/// The curve `curve` at time fraction `t` (clamped to [0, 1]): exactly 0 at 0 and 1 at 1, the
/// expo curves included. A number beyond the last curve is linear.
float EvaluateCurve(EaseCurve curve, float t);

}  // namespace gb
