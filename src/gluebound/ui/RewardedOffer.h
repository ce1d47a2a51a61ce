#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Ref.h"

namespace gb {
class Engine;
}  // namespace gb

namespace gluebound {

class Analytics;
class HyperRewarded;
class ScreenPress;

/// The ad front and analytics as a screen with rewarded offers reaches them: found in the loaded
/// scenes, and again at use while missing.
struct RewardedLinks {
  gb::Ref<HyperRewarded> hyperRewarded;
  gb::Ref<Analytics> analytics;

  void Find(const gb::Engine& engine);
  HyperRewarded* Front(const gb::Engine& engine);
  Analytics* Facade(const gb::Engine& engine);
};

/// One press on a rewarded button, as every end screen makes it: when no rewarded ad can be
/// requested the press does nothing (the screen stays and can take another press); otherwise it
/// takes the screen's press and asks the front, and `onResult` hears the result unless the
/// screen hid in between (its showing changed) or the screen's object is gone (`alive` false).
/// Returns whether the request went out.
bool OfferRewarded(const gb::Engine& engine, RewardedLinks& links, ScreenPress& press, const std::string& reason,
                   std::optional<int> level, std::function<bool()> alive, std::function<void(bool shown)> onResult);

}  // namespace gluebound
