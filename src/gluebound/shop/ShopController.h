#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gluebound/framework/core/HyperController.h"
#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ItemModel.h"

namespace gluebound {

class GameController;
class GameModel;
class GlobalsModel;

/// Every rule about items: which gun and tape are in use, the progress-unlock track of each type,
/// prices and the random tape purchase, claiming unlocked items and the new-items badge. The only
/// writer of the item and inventory records; it saves each record as soon as it changes it. One
/// instance lives in the boot scene (registered as "ShopController", scene field `Model`).
///
/// At creation it takes the game controller's game model, loads the inventory, checks the
/// catalogue (CheckCatalogue: an item that breaks a rule is logged and left out for the run, its
/// save file neither read nor written) and loads every item that is left, in catalogue order.
/// Nothing is reloaded afterwards.
///
/// Prices are computed in 64 bits and saturate at the 32-bit limit.
class ShopController : public HyperController {
public:
  GameController* gameController = nullptr;  ///< found at creation; null with a stand-in source
  ::gluebound::GameModel* gameModel = nullptr;  ///< the coin balance; found at creation
  InventoryModel* Model = nullptr;              ///< the catalogue and the selection (scene asset)
  /// The economy constants: the game controller's at creation; the defaults when null.
  const GlobalsModel* globals = nullptr;

  ShopController();
  ~ShopController() override;

  // Lookup and selection.
  ItemModel* GetDefaultGun() const;
  ItemModel* GetDefaultTape() const;
  /// The stored selection when it names an owned item of the right type, else the default.
  ItemModel* GetSelectedGun() const;
  ItemModel* GetSelectedTape() const;
  /// The items of `type` by Order, ascending; equal Order keeps catalogue order.
  std::vector<ItemModel*> Select(ItemType type) const;
  /// Selects an owned item (ItemSelectedEvent) and saves the inventory; ignores any other.
  void SaveSelectedItem(ItemModel& item);

  // Unlock track.
  /// The track item of `type` with the smallest UnlockOrder that is not unlocked (catalogue order
  /// breaks ties), or null when the track is done.
  ItemModel* GetCurrentUnlockableItem(ItemType type) const;
  /// Whether the next advance completes the current track item; false without one.
  bool WillItemUnlocked(ItemType type) const;
  /// Adds the current track item's UnlockAmount to its progress, clamped to 0..100, and saves it;
  /// nothing without a current item.
  void IncreaseUnlockProgress(ItemType type);
  /// Progress 100 (unlocked, not owned); saves the item.
  void UnlockItem(ItemModel& item);
  void SuggestUnlock(ItemModel& item);
  /// The first item of `type` in catalogue order that is unlocked, not suggested and not owned.
  ItemModel* GetLastUnlockedItemToShow(ItemType type) const;
  bool CanUnlockAnyGun() const;
  /// Won levels after the next one before the current track item of `type` completes:
  /// floor((100 - UnlockProgress) / UnlockAmount) - 1 in 32-bit floats (0: the next win completes
  /// it). -100 when there is no current item or its UnlockAmount is 0 or less (it never completes).
  int UnlockForecast(ItemType type) const;

  // Purchase.
  void PurchaseItem(ItemModel& item, bool notifyNewItem);
  void PurchaseItemForSingleLevel(ItemModel& item);
  void ClearSingleLevelPurchasedItem();
  /// Owned tapes x TapeUnlockPrice; with `isDiscount` that times TapeUnlockRewardedDiscount %,
  /// rounded half to even.
  int GetTapeUnlockPrice(bool isDiscount) const;
  bool CanUnlockRandomTape(int discountPercentage) const;
  /// Buys a random tape that is not owned; null (nothing changes) when not affordable.
  ItemModel* UnlockRandomTape(bool isDiscount);
  bool HasUnlockableTapes() const;
  /// The economy's rewarded discount in percent (GlobalsModel::TapeUnlockRewardedDiscount).
  int RewardedDiscountPercent() const;
  void ClearNewItems();
  /// The new-items badge's rule, run on entering the start menu: when `affordable` (a random tape
  /// at full or rewarded price) differs from `LastCanUnlockRandom`, stores it, lights the badge
  /// (`HasNewItems`) when it rose, and saves the inventory. False when nothing changed.
  bool NoteRandomTapeAffordable(bool affordable);
  void UnlockEverything();

  /// What is wrong with the catalogue: one line per defect, "<inventory file>: <item file> (<item
  /// name>): field '<Field>': <what>" (defects of the list itself name field 'Items'). Fills
  /// `kept` with the items that may be used, in catalogue order. Used at creation and by --check.
  static std::vector<std::string> CheckCatalogue(const InventoryModel& inventory, std::vector<ItemModel*>& kept);

  /// The tape look in use when no shop controller is in the scene (a tape template tried alone).
  static const ItemModel& DefaultTape();
  /// The print of that tape, under the asset root.
  static constexpr const char* kDefaultSkinTexture = "textures/tape/stripes_sky.png";

  void Awake() override;

private:
  const GlobalsModel& Globals() const;
  long long OwnedTapes() const;
  void SaveItem(const ItemModel& item) const;
  void SaveInventory() const;
  void PreloadTemplate(const std::string& path);

  std::unique_ptr<InventoryModel> _ownModel;
  std::unique_ptr<::gluebound::GameModel> _ownGameModel;
  std::unique_ptr<GlobalsModel> _ownGlobals;
};

}  // namespace gluebound
