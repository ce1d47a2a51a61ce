#pragma once

#include <string>

#include "gluebound/framework/core/HyperView.h"
#include "gluebound/props/IGunUnlock.h"
#include "gluebound/shop/ItemType.h"
#include "gluebound/ui/RewardedOffer.h"
#include "gluebound/ui/ScreenPress.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class UiButton;
class UiImage;
}  // namespace gb

namespace gluebound {

class ItemModel;
class ShopController;

/// The unlock screen after a victory (state ItemUnlocked): offers the item of `UnlockType` that
/// has just been unlocked, to claim with a rewarded ad ("Unlock:" + its name) or to decline. Either
/// way the next level loads: without an interstitial after a claim, with one (if allowed) after a
/// decline. An item is offered once. Registered as "UnlockView"; buttons `ClaimButton`, `NoButton`.
class UnlockView : public HyperView {
public:
  ItemType UnlockType = ItemType::Tape;
  gb::Ref<gb::UiImage> UnlockImage;
  gb::Ref<gb::UiButton> ClaimButton;
  gb::Ref<gb::UiButton> NoButton;
  /// The item on offer.
  ItemModel* current = nullptr;
  gb::Ref<ShopController> shopController;

  /// An after-victory unlock screen (not a gun unlock screen) is shown.
  static bool AnyShown(const gb::Engine& engine);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;

  void onClaim_Clicked();
  void onBtnNo_Clicked();
  virtual void InstanceOnRewardedShownEvent(bool shown);
  virtual void onDecisionMade(bool rewarded, bool shownInterstitial);

protected:
  virtual void OnStateChanged();
  ShopController* Shop();
  /// The offer's reason, the suggestion event, the item marked as offered, its picture.
  void Present();

  RewardedLinks _links;
  ScreenPress _press;

private:
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _claimClicked;
  gb::ScopedSubscription<> _noClicked;
};

/// The gun unlock screen, shown by a gun stage in the middle of a level with `unlock` set: claim
/// the gun with a rewarded ad (it is owned and selected at once) or decline; the screen then hides
/// and the stage reads `isRewarded`. Only its caller shows it; any state change while it is up
/// hides it. Registered as "GunUnlockView".
///
/// It is also how a collected gun prop reaches the shop and the screen (`IGunUnlock`): it unlocks
/// the item of that id and shows itself for it.
class GunUnlockView : public UnlockView, public IGunUnlock {
public:
  /// The outcome of the last offer: claimed (watched or not).
  bool isRewarded = false;
  /// The gun to offer; set by the caller before `Show`.
  ItemModel* unlock = nullptr;

  void OnShow() override;
  void InstanceOnRewardedShownEvent(bool shown) override;
  void onDecisionMade(bool rewarded, bool shownInterstitial) override;

  bool UnlockGun(const std::string& itemId) override;
  bool ShowGunUnlocked(const std::string& itemId) override;

protected:
  void OnStateChanged() override;

private:
  ItemModel* GunById(const std::string& itemId);
};

}  // namespace gluebound
