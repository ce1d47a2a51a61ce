#pragma once

#include "gluebound/shop/ShopTabViewBase.h"
#include "platform/core/Event.h"

namespace gb {
class UiButton;
class UiText;
}  // namespace gb

namespace gluebound {

class Analytics;
class GameController;
class Rewarded;

/// The coins tab: the tape skins, a button that buys a random tape not yet owned for coins and
/// one that buys it at the discounted price after a rewarded ad ("Shop Random Tape"). Both show
/// their price and only while a tape is left to buy; each is pressable while the balance covers
/// its price, and re-checks that on press. A bought tape is owned and selected, and the pager
/// goes to its page. Pressing an owned tile selects it. Registered as "SoftShopTabView".
class SoftShopTabView : public ShopTabViewBase {
public:
  GameController* gameController = nullptr;  ///< found at creation
  gb::Ref<gb::UiButton> UnlockRandomButton;
  gb::Ref<gb::UiButton> UnlockRewardedButton;
  gb::Ref<gb::UiText> UnlockRandomText;
  gb::Ref<gb::UiText> UnlockRewardText;
  gb::Ref<Rewarded> rewarded;
  gb::Ref<Analytics> analytics;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void RefreshButtons();
  void ButtonUnlockRandom_Clicked();
  void ButtonUnlockRewarded_Clicked();
  void OnItemSelected_Clicked(ItemModel& item);

private:
  /// The bought tape shown: refreshed, the buttons, the pager on its page.
  void ShowBought(ItemModel* tape);
  int Money() const;

  gb::ScopedSubscription<> _randomClicked;
  gb::ScopedSubscription<> _rewardedClicked;
};

}  // namespace gluebound
