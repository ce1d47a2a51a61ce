#include "gluebound/ui/NotificationIcon.h"

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/shop/ShopController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<NotificationIcon>("NotificationIcon").Field("img", &NotificationIcon::img);
}  // namespace

void NotificationIcon::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  shop = engine().FindObjectOfType<ShopController>(/*includeInactive=*/true);
  if (GameModelSource* source = GameModelSource::Find(engine())) game = source->Controller();
  if (gb::GameObject* badge = img.Get()) {
    // A pause of 0.5 s, 0.5 s more, a 0.1 s turn to 34 degrees and back, repeated for ever as a
    // yoyo: played backwards the wiggle comes first, so each round trip is 1 s still, two wiggles,
    // 1 s still; sequences loop by restarting, so the round trip is laid out as one sequence.
    gb::TweenManager& tweens = gb::TweenManager::Of(engine());
    gb::Transform& t = badge->transform();
    auto wiggle = [&] {
      return tweens.DOLocalRotate(t, {0, 0, 34}, 0.1f).SetEase(gb::Ease::InOutBounce).SetLoops(2, gb::LoopType::Yoyo);
    };
    _attention = tweens.CreateSequence(*badge);
    _attention.AppendInterval(1.0f).Append(wiggle()).Append(wiggle()).AppendInterval(1.0f);
    _attention.SetLoops(-1);
  }
  GameModel* model = game ? game->gameModel : nullptr;
  if (model) {
    _stateChanged = model->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
    // First enabled by the start menu showing the button: that entry counts too.
    if (model->State == GameState::StartMenu) OnStateChanged();
  }
}

void NotificationIcon::OnDestroy() { _stateChanged.Reset(); }

void NotificationIcon::Update() {
  gb::GameObject* badge = img.Get();
  if (!badge) return;
  const bool on = shop && shop->Model && shop->Model->HasNewItems;
  if (badge->activeSelf() != on) badge->SetActive(on);
}

void NotificationIcon::OnStateChanged() {
  const GameModel* model = game ? game->gameModel : nullptr;
  if (!shop || !model || model->State != GameState::StartMenu) return;
  const GlobalsModel* globals = game->Globals();
  const bool affordable =
      shop->CanUnlockRandomTape(0) || shop->CanUnlockRandomTape(globals ? globals->TapeUnlockRewardedDiscount : 50);
  shop->NoteRandomTapeAffordable(affordable);
}

}  // namespace gluebound
