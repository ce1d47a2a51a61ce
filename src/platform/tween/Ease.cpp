/*
 * Turns a time fraction into an eased one by handing each Ease to the Tweeny function of its
 * curve. EaseValue does that work. A curve can also come in as a scene number, which EvaluateCurve
 * maps through kCurves before calling EaseValue, or as a name, which EaseFromName looks up in
 * kNames. Both tables are constant and nothing is remembered between calls.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <tweeny/tweeny.h>

namespace gb {
namespace {
using E = tweeny::easing;

struct NamedEase {
  const char* name;
  Ease ease;
};
// Searched by name from the front, so the order of rows is free. An Ease without a row here would
// still work in EaseValue but could not be found by name.
constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};
// EaseCurve's numbering, each to its Ease.
constexpr Ease kCurves[] = {
    Ease::Linear,
    Ease::InBack,    Ease::InBounce,    Ease::InCirc,    Ease::InCubic,    Ease::InElastic,    Ease::InExpo,
    Ease::InQuad,    Ease::InQuart,     Ease::InQuint,   Ease::InSine,
    Ease::OutBack,   Ease::OutBounce,   Ease::OutCirc,   Ease::OutCubic,   Ease::OutElastic,   Ease::OutExpo,
    Ease::OutQuad,   Ease::OutQuart,    Ease::OutQuint,  Ease::OutSine,
    Ease::InOutBack, Ease::InOutBounce, Ease::InOutCirc, Ease::InOutCubic, Ease::InOutElastic, Ease::InOutExpo,
    Ease::InOutQuad, Ease::InOutQuart,  Ease::InOutQuint, Ease::InOutSine,
};
// An entry's position is its number, so this catches a missing or extra entry but not two swapped
// ones. Entry 10, for example, has to be Ease::InSine to agree with EaseCurve.
static_assert(std::size(kCurves) == 31);
}  // namespace

float EvaluateCurve(EaseCurve curve, float t) {
  // Tweeny's expo curves stop 2^-10 short of their ends; a hazard eased by one must arrive.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // EaseCurve is an unsigned char underneath, so the index is never negative but can reach 255.
  // The last curve is 30; 31 and above give Linear.
  const auto index = static_cast<std::size_t>(curve);
  return EaseValue(index < std::size(kCurves) ? kCurves[index] : Ease::Linear, t);
}

float EaseValue(Ease ease, float t) {
  // Only the input is held in range: 1.3 becomes 1. The result is not clamped, so back and elastic
  // curves keep their overshoot.
  t = std::clamp(t, 0.0f, 1.0f);
  // Running each curve from 0 to 1 makes its value the eased fraction itself. With no default
  // case, a compiler that warns about unhandled enum values can point out an Ease added without
  // one.
  switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
  }
  // Reached only by a number cast to Ease that names no curve; it eases linearly.
  return t;
}

// The match is exact and case counts: "OutQuad" is found, "outquad" is not. `name` must not be
// null, since strcmp reads it.
bool EaseFromName(const char* name, Ease& out) {
  auto found = std::find_if(std::begin(kNames), std::end(kNames),
                            [name](const NamedEase& n) { return std::strcmp(n.name, name) == 0; });
  // `out` is left as it was, so a caller can set its fallback beforehand.
  if (found == std::end(kNames)) return false;
  out = found->ease;
  return true;
}

}  // namespace gb
