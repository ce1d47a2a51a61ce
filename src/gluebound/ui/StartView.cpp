/*
 * Shows the start menu while the game state is StartMenu and hides it in other states. Awake wires
 * the shop button, and Start subscribes to state changes. Each showing goes through OnShow, which
 * sets the hint and the shop button from the current level.
 */
#include "gluebound/ui/StartView.h"

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<StartView>("StartView")
                            .Base<HyperView>()
                            .Field("TutorialLevels", &StartView::TutorialLevels)
                            .Field("ShopButton", &StartView::ShopButton)
                            .Field("Tutorial", &StartView::Tutorial);

bool ShopViewInScene(const gb::Engine& engine) {
  // Inactive views count too, since a shop screen that is switched off can still be opened.
  for (const HyperView* view : engine.FindObjectsOfType<HyperView>(/*includeInactive=*/true))
    if (view->TypeName() == StartView::kShopViewType) return true;
  return false;
}
}  // namespace

void StartView::Awake() {
  HyperView::Awake();
  if (gb::UiButton* button = ShopButton.Get())
    _shopClicked = button->onClick.SubscribeScoped([this] { ShopButton_Clicked(); });
}

void StartView::Start() {
  // Without a model there is no subscription, so OnStateChanged can use GameModel unchecked. The
  // direct call below catches up with a state that was set before this view subscribed.
  if (!GameModel) return;
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  OnStateChanged();
}

void StartView::OnDestroy() {
  _stateChanged.Reset();
  _shopClicked.Reset();
}

void StartView::OnStateChanged() {
  const bool menu = GameModel->State == GameState::StartMenu;
  if (menu && !IsViewActive()) Show();
  if (!menu && IsViewActive()) Hide();
}

void StartView::OnShow() {
  // No model counts as level 0: the hint shows with the default limit of 6 and the shop button
  // stays hidden.
  const int level = GameModel ? GameModel->Level : 0;
  if (gb::GameObject* hint = Tutorial.Get()) hint->SetActive(level <= TutorialLevels);
  if (gb::UiButton* button = ShopButton.Get()) button->SetVisible(level > 0 && ShopViewInScene(engine()));
}

void StartView::ShopButton_Clicked() {
  Click();
  if (GameController) GameController->Shop();
}

}  // namespace gluebound
