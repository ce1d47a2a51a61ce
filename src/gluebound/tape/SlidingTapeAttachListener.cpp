/*
 * Reacts to a tape's attach reports: when the bodies it holds include the partner `otherSlider`,
 * the `MoveLeftRight` on this object and the one on the partner's each get a longer `duration`.
 * Every such report adds again, since nothing here remembers earlier ones or takes the time back.
 */
#include "gluebound/tape/SlidingTapeAttachListener.h"

#include <algorithm>

#include "gluebound/props/MoveLeftRight.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<SlidingTapeAttachListener>("SlidingTapeAttachListener")
                            .Field("otherSlider", &SlidingTapeAttachListener::otherSlider);

// How much slower each slider gets per attach batch, in seconds of its sweep.
constexpr float kSlowdownSeconds = 1;
}  // namespace

void SlidingTapeAttachListener::OnTapeConnected(gb::Rigidbody*, Tape*) {}

void SlidingTapeAttachListener::OnTapeAttached(const std::vector<gb::Rigidbody*>& all,
                                               const std::vector<gb::Rigidbody*>&, Tape*) {
  gb::Rigidbody* other = otherSlider.Get();
  // Only the partner is looked for, because `Tape` finds its listeners starting from bodies it
  // already holds.
  if (!other || std::find(all.begin(), all.end(), other) == all.end()) return;
  if (auto* own = gameObject().GetComponent<MoveLeftRight>()) own->duration += kSlowdownSeconds;
  if (auto* partner = other->gameObject().GetComponent<MoveLeftRight>()) partner->duration += kSlowdownSeconds;
}

}  // namespace gluebound
