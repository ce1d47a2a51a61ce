#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

class GameModel;
class ItemModel;
class LevelController;
class Player;
class ShopController;

/// Puts the selected gun in the player's hand and makes the level throw that gun's tape: at start,
/// and again whenever another gun is selected. Entering the start menu ends a single-level gun. In
/// the level scene, on the player. Registered as "GunPicker".
class GunPicker : public gb::Component {
public:
  /// Where the gun is created (local placement); none: the picker's own object.
  gb::Ref<gb::GameObject> container;

  /// Makes `item`'s gun the held gun and its tape the level's tape. An item that is not a gun, or
  /// whose gun or tape template is missing or fails to load, changes nothing (logged once).
  void Spawn(const ItemModel* item);
  /// The gun item held now (null before the first spawn).
  const ItemModel* heldItem() const { return _heldItem; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  void FindParts();
  void OnStateChanged();

  GameModel* _gameModel = nullptr;
  gb::Ref<ShopController> _shop;
  gb::Ref<Player> _player;
  gb::Ref<LevelController> _levelController;
  gb::Ref<gb::GameObject> _gun;
  const ItemModel* _heldItem = nullptr;
  gb::SubscriptionId _selectedId = 0;
  gb::ScopedSubscription<> _stateChanged;
};

}  // namespace gluebound
