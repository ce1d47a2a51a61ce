/*
 * Keeps the shop screen in step with the game state. Start subscribes to the model's state event,
 * and OnStateChanged shows or hides the view to match. The close button does not hide the view
 * itself: it asks the game controller for the start menu and leaves the hiding to OnStateChanged.
 */
#include "gluebound/shop/ShopView.h"

#include <utility>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/shop/ShopTabViewBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<ShopView>("ShopView").Base<HyperView>().Field("CloseButton", &ShopView::CloseButton);
}  // namespace

void ShopView::Awake() {
  HyperView::Awake();
  if (gb::UiButton* button = CloseButton.Get())
    _closeClicked = button->onClick.SubscribeScoped([this] { ButtonClose_Clicked(); });
}

void ShopView::OnEnable() {
  if (!shop) shop = engine().FindObjectOfType<ShopController>();
}

void ShopView::Start() {
  if (!GameModel) return;
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  // Applies the state the model already has, without waiting for a change event.
  OnStateChanged();
}

void ShopView::OnDestroy() {
  _stateChanged.Reset();
  _closeClicked.Reset();
}

void ShopView::OnStateChanged() {
  const bool open = GameModel->State == GameState::Shop;
  if (open && !IsViewActive()) Show();
  if (!open && IsViewActive()) Hide();
}

void ShopView::OnShow() {
  if (!shop) shop = engine().FindObjectOfType<ShopController>();
  if (ShopController* controller = shop.Get()) controller->ClearNewItems();
}

void ShopView::OnHide() {
  // Inactive tabs count too: TabView switches off the tabs not in front, and one of them may hold
  // a pending request.
  for (ShopTabViewBase* tab : gameObject().GetComponentsInChildren<ShopTabViewBase>(/*includeInactive=*/true))
    tab->DropPending();
}

void ShopView::ButtonClose_Clicked() {
  Click();
  if (GameController) GameController->StartMenu();
}

void ShopView::Record(Action action) {
  // Overwrites the 0 that the coins tab passes as the frame.
  action.frame = engine().time().frameCount;
  _actions.push_back(std::move(action));
}

}  // namespace gluebound
