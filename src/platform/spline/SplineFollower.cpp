/*
 * Moves a follower along its spline, storing the new percent and sample before triggers fire, so
 * callbacks already see them.
 */
#include "platform/spline/SplineFollower.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<SplineFollower>("SplineFollower").Field("spline", &SplineFollower::spline);
}

int SplineFollower::Move(double from, double to) {
  _percent = to;
  _result = Evaluate(to);
  return spline ? spline->CheckTriggers(from, to) : 0;
}

}  // namespace gb
