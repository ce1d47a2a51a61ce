/*
 * Turns a move along the spline into trigger callbacks: CheckTriggers collects what Crosses
 * accepts, orders it along the move and fires it. The `worked` flag on each shared trigger carries
 * the fire-once state from one move to the next.
 */
#include "platform/spline/Spline.h"

#include <algorithm>

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<Spline>("Spline").Field("points", &Spline::points);

// Leaving out the start keeps consecutive moves from firing a trigger twice: 0.2 to 0.5 crosses
// one at 0.5, and 0.5 to 0.8 does not.
bool Crosses(const SplineTrigger& t, double from, double to) {
  bool forward = from < t.percent && t.percent <= to;
  bool backward = to <= t.percent && t.percent < from;
  switch (t.kind) {
    case SplineTrigger::Kind::Forward: return forward;
    case SplineTrigger::Kind::Backward: return backward;
    case SplineTrigger::Kind::Double: return forward || backward;
  }
  return false;
}
}  // namespace

void Spline::SetTriggerGroups(std::vector<SplineTriggerGroup> groups) {
  for (SplineTriggerGroup& g : groups)
    std::stable_sort(g.triggers.begin(), g.triggers.end(),
                     [](const auto& a, const auto& b) { return a->percent < b->percent; });
  _triggerGroups = std::move(groups);
}

int Spline::CheckTriggers(double from, double to) {
  if (from == to) return 0;
  // Gathered first: a callback may change the groups, and the ones crossed still fire in order.
  std::vector<std::shared_ptr<SplineTrigger>> crossed;
  for (const SplineTriggerGroup& g : _triggerGroups) {
    if (!g.enabled) continue;
    for (const auto& t : g.triggers)
      if (t && Crosses(*t, from, to) && !(t->workOnce && t->worked)) crossed.push_back(t);
  }
  const bool forward = to > from;
  // Merges the groups into one order along the move; triggers at the same percent keep their
  // gathered order.
  std::stable_sort(crossed.begin(), crossed.end(), [forward](const auto& a, const auto& b) {
    return forward ? a->percent < b->percent : a->percent > b->percent;
  });
  int fired = 0;
  for (const auto& t : crossed) {
    // Tested again because an earlier callback may have fired this trigger through a nested call,
    // or it may sit in two groups. The flag is set before the callback for the same reason.
    if (t->workOnce && t->worked) continue;
    t->worked = true;
    ++fired;
    if (t->onCross) t->onCross();
  }
  return fired;
}

}  // namespace gb
