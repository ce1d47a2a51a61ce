/*
 * Runs a stage that offers a gun and finishes by itself, with no fight. Start hides the pick-up of
 * a gun already owned; OnBeginTrigger then either completes the stage at once or starts unlockCo,
 * which unlocks the item, shows the screen and waits until it closes. The screen hands its answer
 * back through isRewarded, which decides whether the pick-up goes.
 */
#include "gluebound/stages/StageGun.h"

#include "gluebound/flow/GameController.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/ui/UnlockView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<StageGun>("StageGun")
                            .Base<Stage>()
                            .Field("powerUp", &StageGun::powerUp)
                            .Field("item", &StageGun::item);
}  // namespace

void StageGun::Start() {
  ShowConfetti = false;
  GameController = engine().FindObjectOfType<::gluebound::GameController>();
  if (item && item->IsPurchased) HidePowerUp();
}

void StageGun::HidePowerUp() {
  if (gb::GameObject* pickUp = powerUp.Get()) pickUp->SetActive(false);
}

std::optional<glm::vec3> StageGun::GetLookPoint() const {
  if (const gb::GameObject* pickUp = powerUp.Get()) return pickUp->transform().position();
  return std::nullopt;
}

void StageGun::OnBeginTrigger() {
  Begin();
  // Ownership is read again here, so a gun bought after Start also skips the offer.
  if (item && item->IsPurchased) {
    OnComplete();
    return;
  }
  StartRoutine(unlockCo());
}

gb::Routine StageGun::unlockCo() {
  co_await gb::WaitForSeconds{kOfferDelaySeconds};
  GunUnlockView* view = engine().FindObjectOfType<GunUnlockView>(/*includeInactive=*/true);
  ShopController* shop = engine().FindObjectOfType<ShopController>();
  if (!view || !item) {
    gb::Log::Error(std::string("StageGun '") + gameObject().name() + "': " +
                   (!item ? "no gun item to offer" : "no gun unlock screen in the scenes") +
                   "; the stage completes without an offer");
  } else {
    if (shop) shop->UnlockItem(*item);
    _screen = view;
    // Cleared before Show, so a claim left from an earlier offer cannot hide this pick-up.
    view->isRewarded = false;
    view->unlock = item;
    view->Show();
    // The wait also ends if the view is destroyed, hence the second test of _screen below.
    co_await gb::WaitUntil{[this] { return !_screen || !_screen->IsViewActive(); }};
    if (_screen && _screen->isRewarded) HidePowerUp();
  }
  co_await gb::WaitForSeconds{kCompleteDelaySeconds};
  OnComplete();
}

}  // namespace gluebound
