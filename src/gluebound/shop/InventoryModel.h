#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gluebound/framework/saves/HyperModel.h"
#include "gluebound/shop/ItemEntry.h"
#include "platform/core/Event.h"

namespace gluebound {

class ItemModel;

/// The whole catalogue (both types, in file order) and the player's selection. A data asset
/// (`data/InventoryModel.json`); its persisted fields are saved to `InventoryModel.save`.
/// Registered as "InventoryModel". Only the shop controller writes it.
class InventoryModel : public HyperModel {
public:
  /// The catalogue, in file order: the order breaks every tie of the shop rules. Entries of the
  /// file that name no item file are kept in `Entries` only; the shop controller also takes out
  /// items that break the catalogue's rules (ShopController::CheckCatalogue).
  std::vector<ItemModel*> Items;
  /// The file's `Items` list as written, with what each entry loaded.
  std::vector<ItemEntry> Entries;

  // Persisted.
  bool HasNewItems = false;          ///< the shop button shows its new-items badge
  bool LastCanUnlockRandom = false;  ///< a random tape was affordable when last checked
  std::optional<std::string> SelectedGunId;      ///< none: nothing chosen yet
  std::optional<std::string> SelectedTapeId;     ///< none: nothing chosen yet
  std::optional<std::string> LastSelectedGunId;  ///< the gun to restore after a single-level gun

  /// Raised whenever an item becomes the selected one of its type.
  gb::Event<ItemModel*> ItemSelectedEvent;

  /// No selection, no badges.
  void Reset() override;

  /// The first item whose Id is SelectedGunId (whatever its type or ownership), or null.
  ItemModel* SelectedGun() const;
  /// The first item whose Id is SelectedTapeId, or null.
  ItemModel* SelectedTape() const;
  /// The first item whose Id is `id`, or null.
  ItemModel* FindById(const std::string& id) const;

  /// Stores `item` as the selection of its type and raises ItemSelectedEvent(item). Does not save.
  void SaveSelectItem(ItemModel& item);

  /// Items and Entries from the file's list (the registered "Items" field).
  void SetEntries(std::vector<ItemEntry> entries);
};

}  // namespace gluebound
