#pragma once

#include <string>
#include <vector>

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class UiButton;
}  // namespace gb

namespace gluebound {

class ShopController;

/// The shop screen (state Shop): two tabs of tiles and a close button. Opening it clears the
/// new-items badge; closing it goes back to the start menu, and a rewarded request of a tab that
/// still waits for its result is dropped (its reward buys nothing). Registered as "ShopView".
///
/// It keeps a record of what was done in it, for the run report.
class ShopView : public HyperView {
public:
  /// One purchase, claim or selection made in the shop.
  struct Action {
    int frame = 0;
    std::string action;  ///< "randomTape", "randomTapeRewarded", "claimGun" or "select"
    std::string item;    ///< the item's ItemName
    int price = 0;       ///< coins charged (0 for a claim or a selection)
    int moneyBefore = 0;
    int moneyAfter = 0;
  };

  gb::Ref<ShopController> shop;  ///< found when first enabled
  gb::Ref<gb::UiButton> CloseButton;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;
  void ButtonClose_Clicked();

  const std::vector<Action>& actions() const { return _actions; }
  void Record(Action action);

private:
  void OnStateChanged();
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _closeClicked;
  std::vector<Action> _actions;
};

}  // namespace gluebound
