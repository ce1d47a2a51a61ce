#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/Ease.h"

namespace gb {
namespace {

TEST(EaseCurve, EveryCurveRunsFromZeroToOne) {
  for (int i = 0; i <= 30; ++i) {
    const auto curve = static_cast<EaseCurve>(i);
    EXPECT_NEAR(EvaluateCurve(curve, 0.0f), 0.0f, 1e-5f) << "curve " << i;
    EXPECT_NEAR(EvaluateCurve(curve, 1.0f), 1.0f, 1e-5f) << "curve " << i;
    // Outside the fraction the ends hold.
    EXPECT_NEAR(EvaluateCurve(curve, -2.0f), 0.0f, 1e-5f) << "curve " << i;
    EXPECT_NEAR(EvaluateCurve(curve, 3.0f), 1.0f, 1e-5f) << "curve " << i;
  }
}

// The numbers scene files use, checked by a value only the right curve gives.
TEST(EaseCurve, NumbersNameTheirCurves) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    int number;
    float t;
    float expected;
  };
  const Case cases[] = {
      {0, 0.25f, 0.25f},                              // Linear
      {4, 0.5f, 0.125f},                              // InCubic
      {7, 0.5f, 0.25f},                               // InQuad
      {9, 0.5f, 0.03125f},                            // InQuint
      {10, 0.5f, 1.0f - std::cos(0.5f * pi / 2)},     // InSine
      {14, 0.5f, 0.875f},                             // OutCubic
      {17, 0.5f, 0.75f},                              // OutQuad
      {20, 0.5f, std::sin(0.5f * pi / 2)},            // OutSine
      {24, 0.25f, 0.0625f},                           // InOutCubic
      {27, 0.25f, 0.125f},                            // InOutQuad
      {30, 0.25f, (1.0f - std::cos(0.25f * pi)) / 2}, // InOutSine
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EvaluateCurve(static_cast<EaseCurve>(c.number), c.t), c.expected, 1e-4f) << "curve " << c.number;
  // Back curves overshoot: In below 0 early, Out above 1 late.
  EXPECT_LT(EvaluateCurve(EaseCurve::InBack, 0.2f), 0.0f);
  EXPECT_GT(EvaluateCurve(EaseCurve::OutBack, 0.8f), 1.0f);
  // Bounce out lands first at 1/2.75 of the way.
  EXPECT_NEAR(EvaluateCurve(EaseCurve::OutBounce, 1.0f / 2.75f), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace gb
