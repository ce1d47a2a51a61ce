#pragma once

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class Transform;
class UiButton;
}  // namespace gb

namespace gluebound {

/// The start menu's view (state StartMenu): the tap-to-start panel, the tutorial hint on the
/// first levels and the shop button once a level has been won. Registered as "StartView".
///
/// The shop button shows only when a shop view is in the loaded scenes: without one, opening the
/// shop would leave the player on an empty screen.
class StartView : public HyperView {
public:
  /// The tutorial hint is on while `GameModel.Level` <= this.
  int TutorialLevels = 6;
  gb::Ref<gb::UiButton> ShopButton;
  /// The tutorial hint object.
  gb::Ref<gb::GameObject> Tutorial;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnShow() override;
  void ShopButton_Clicked();

  /// The shop screen's type name; a view of this type in the loaded scenes enables the button.
  static constexpr const char* kShopViewType = "ShopView";

private:
  void OnStateChanged();
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _shopClicked;
};

}  // namespace gluebound
