#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/spline/Spline.h"

namespace gb {

/// Follows a `Spline`: its owner moves it from percent to percent, and each move fires the path's
/// triggers crossed on the way, in path order.
class SplineFollower : public Component {
public:
  Ref<Spline> spline;

  void SetSpline(Spline* path) { spline = path; }
  /// Builds the path from the spline's points at once (instead of on the spline's next build).
  void RebuildImmediate() {
    if (spline) spline->Rebuild();
  }
  SplineSample Evaluate(double percent) const { return spline ? spline->Evaluate(percent) : SplineSample{}; }
  double CalculateLength(double from = 0, double to = 1) const { return spline ? spline->CalculateLength(from, to) : 0; }

  /// Moves to `to`, firing the triggers crossed since `from`; the result is the sample at `to`.
  int Move(double from, double to);
  double percent() const { return _percent; }
  const SplineSample& result() const { return _result; }

private:
  double _percent = 0;
  SplineSample _result;
};

}  // namespace gb
