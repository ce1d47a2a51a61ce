/*
 * Opens the shop from the start menu and, in a later LateUpdate, clicks the header of the wanted
 * tab; `_opened` and `_done` mark the two steps of that sequence.
 */
#include "app/dev/ShopOpener.h"

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/shop/RvShopTabView.h"
#include "gluebound/shop/SoftShopTabView.h"
#include "gluebound/shop/TabView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace gluebound {

void ShopOpener::LateUpdate() {
  if (_done) return;
  GameController* controller = engine().FindObjectOfType<GameController>();
  const GameModel* model = controller ? controller->GameModel() : nullptr;
  if (!model) return;
  if (!_opened) {
    if (model->State != GameState::StartMenu) return;
    controller->Shop();
    _opened = true;
    return;
  }
  // Set before the search, so the switch is tried once: when no view or header matches, the shop
  // stays on the tab it opened with.
  _done = true;
  const gb::Component* wanted = nullptr;
  if (tab == 1) wanted = engine().FindObjectOfType<RvShopTabView>(/*includeInactive=*/true);
  else wanted = engine().FindObjectOfType<SoftShopTabView>(/*includeInactive=*/true);
  for (TabView* header : engine().FindObjectsOfType<TabView>())
    if (wanted && header->Tab.Get() == &wanted->gameObject()) header->OnButton_Clicked();
}

}  // namespace gluebound
