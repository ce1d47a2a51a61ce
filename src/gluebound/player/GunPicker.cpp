/*
 * Keeps three things in step with the selected shop item: the gun object in the scene, the
 * player's TapeGun and the level's tape template. Start spawns the current selection, and later
 * selections arrive through the shop model's event; both paths end in Spawn. FindParts runs from
 * Awake and Start and fills only what is still unset.
 */
#include "gluebound/player/GunPicker.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/helpers/MissingPartLog.h"
#include "gluebound/level/LevelController.h"
#include "gluebound/player/Player.h"
#include "gluebound/player/TapeGun.h"
#include "gluebound/shop/ShopController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneFileError.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<GunPicker>("GunPicker").Field("container", &GunPicker::container);

// A template that cannot be built: its file's own message, once per file and engine.
bool LoadsOrLogs(gb::Engine& engine, const std::string& path) {
  try {
    engine.assets().LoadTemplateAndAssetsOrThrow(path);
    return true;
  } catch (const gb::SceneFileError& error) {
    LogMissingPartOnce(engine, std::string("GunPicker: ") + error.what() + "; the gun in hand stays");
    return false;
  }
}
}  // namespace

void GunPicker::Awake() { FindParts(); }

// At creation, and again when first enabled: a picker made before its level's other objects (in
// code, not by a scene load) finds them then.
void GunPicker::FindParts() {
  // A player above this object in the hierarchy wins over any other in the scene.
  if (!_player) _player = gameObject().GetComponentInParent<Player>();
  if (!_player) _player = engine().FindObjectOfType<Player>();
  if (!_levelController) _levelController = engine().FindObjectOfType<LevelController>();
  // The check on _shop also keeps the second call from subscribing again, which would spawn each
  // selected gun twice.
  if (!_shop) {
    ShopController* shop = engine().FindObjectOfType<ShopController>();
    _shop = shop;
    if (shop && shop->Model)
      _selectedId = shop->Model->ItemSelectedEvent.Subscribe([this](ItemModel* item) {
        if (item && item->Type == ItemType::Gun) Spawn(item);
      });
  }
  // A model found earlier already has its subscription, so it is left alone.
  if (_gameModel) return;
  const GameModelSource* source = GameModelSource::Find(engine());
  _gameModel = source ? source->GameModel() : nullptr;
  if (GameModel* model = _gameModel) _stateChanged = model->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
}

void GunPicker::OnDestroy() {
  // The handler captures this picker, so it must not stay subscribed after the picker is gone.
  if (ShopController* shop = _shop.Get(); shop && shop->Model) shop->Model->ItemSelectedEvent.Unsubscribe(_selectedId);
  _stateChanged.Reset();
}

void GunPicker::Start() {
  FindParts();
  const ShopController* shop = _shop.Get();
  if (!shop) return LogMissingPartOnce(engine(), "GunPicker: no ShopController; the level keeps its own tape and no gun");
  Spawn(shop->GetSelectedGun());
}

void GunPicker::OnStateChanged() {
  if (_gameModel && _gameModel->State == GameState::StartMenu)
    if (ShopController* shop = _shop.Get()) shop->ClearSingleLevelPurchasedItem();
}

void GunPicker::Spawn(const ItemModel* item) {
  if (!item) return LogMissingPartOnce(engine(), "GunPicker: no gun item to spawn; the level keeps its own tape");
  if (item->Type != ItemType::Gun) return;
  if (item->GunPrefab.empty() || item->TapePrefab.empty())
    return LogMissingPartOnce(engine(), "GunPicker: the gun item '" + item->ItemName +
                                            "' names no gun or no tape template; the gun in hand stays");
  // Both templates are tested before anything changes: if the gun loads and the tape fails, the
  // old gun and its tape stay together.
  if (!LoadsOrLogs(engine(), item->GunPrefab) || !LoadsOrLogs(engine(), item->TapePrefab)) return;

  // The item is not compared with _heldItem, so spawning the held item again replaces its gun with
  // a new one.
  if (gb::GameObject* old = _gun.Get()) engine().Destroy(old);
  gb::GameObject* parent = container ? container.Get() : &gameObject();
  gb::GameObject* gun = gb::Instantiate(item->GunPrefab, &parent->transform(), false);
  _gun = gun;
  // Kept as a plain pointer, so the item must outlive its use here.
  _heldItem = item;
  // The old gun is going away, so the player's reference has to move to the new one, or to null if
  // there is none.
  if (Player* player = _player.Get()) player->TapeGun = gun ? gun->GetComponent<TapeGun>() : nullptr;
  if (LevelController* level = _levelController.Get()) level->TapePrefab = item->TapePrefab;
}

}  // namespace gluebound
