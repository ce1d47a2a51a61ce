#pragma once

#include <string>

#include <glm/glm.hpp>

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class UiText;
}

namespace gluebound {

/// The coin counter at the top of the screen: shows Money + LevelMoney (IntEx::KiloFormat) and is
/// visible in the states Game and Shop from level index 1 on. Plays the victory screen's burst of
/// screen-space coins into itself (CollectCoins), which changes no balance. Registered as
/// "CoinCounterView" (scene fields `Text`, `spawnDuration`, `collectDuration`, `coinPrefab`).
class CoinCounterView : public HyperView {
public:
  gb::Ref<gb::UiText> Text;
  float spawnDuration = 0.5f;    ///< seconds of a coin's spread out from the start point
  float collectDuration = 0.5f;  ///< seconds of its flight into the counter, +-0.2 at random
  std::string coinPrefab;        ///< template of one screen coin (a UiRect with a UiImage)

  /// Starts a burst of `number` coins from the screen point `from` (pixels, origin bottom left)
  /// into the counter; the routine ends when the first coin has arrived (or died). 0 or fewer
  /// coins end at once.
  gb::RoutineHandle CollectCoins(int number, glm::vec3 from);
  /// The burst as a routine to wait for.
  gb::Routine CollectCoinsRoutine(int number, glm::vec3 from);

  /// The label's text now.
  void Refresh();

  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;

private:
  void ApplyState();

  gb::SubscriptionId _stateSubscription = 0, _moneySubscription = 0, _levelMoneySubscription = 0;
};

}  // namespace gluebound
