/*
 * Sends at most one rewarded request per press and returns its result only to the showing that
 * asked. The number of the showing is noted before the request and compared when the answer
 * arrives.
 */
#include "gluebound/ui/RewardedOffer.h"

#include <utility>

#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/ui/ScreenPress.h"
#include "platform/core/Engine.h"

namespace gluebound {

void RewardedLinks::Find(const gb::Engine& engine) {
  hyperRewarded = engine.FindObjectOfType<HyperRewarded>();
  analytics = engine.FindObjectOfType<Analytics>();
}

// Searches again only while the reference is empty, so a front that appears after `Find` is still
// picked up.
HyperRewarded* RewardedLinks::Front(const gb::Engine& engine) {
  if (!hyperRewarded) hyperRewarded = engine.FindObjectOfType<HyperRewarded>();
  return hyperRewarded.Get();
}

Analytics* RewardedLinks::Facade(const gb::Engine& engine) {
  if (!analytics) analytics = engine.FindObjectOfType<Analytics>();
  return analytics.Get();
}

bool OfferRewarded(const gb::Engine& engine, RewardedLinks& links, ScreenPress& press, const std::string& reason,
                   std::optional<int> level, std::function<bool()> alive, std::function<void(bool shown)> onResult) {
  if (press.taken()) return false;
  HyperRewarded* front = links.Front(engine);
  if (!front || !front->IsRewardedAvailable()) return false;
  press.Take();
  const std::uint64_t showing = press.showing();
  ScreenPress* pressOfScreen = &press;
  // The front hands the result to this one request; the screen may be hidden or gone by then.
  return front->ShowRewarded(
      reason,
      [alive = std::move(alive), onResult = std::move(onResult), pressOfScreen, showing](bool shown) {
        // `alive` must be asked first: `pressOfScreen` is a plain pointer into the screen and may
        // be read only while the screen exists.
        if (!alive() || !pressOfScreen->IsCurrent(showing)) return;
        onResult(shown);
      },
      level);
}

}  // namespace gluebound
