/*
 * Loads the shop catalogue from its file and keeps the player's selection. The codec turns each
 * JSON entry into an ItemEntry, the registered "Items" property hands the list to SetEntries, and
 * that derives the plain item list which the lookups walk. The selection is stored as item ids, so
 * SelectedGun and SelectedTape search the list again on each call and give null once the id is no
 * longer in it.
 */
#include "gluebound/shop/InventoryModel.h"

#include "gluebound/shop/ItemModel.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

// A catalogue entry that names no loadable item keeps its path and the reason instead of failing
// the whole catalogue: one broken item file must not cost the player every other item.
template <>
struct FieldCodec<gluebound::ItemEntry> {
  static constexpr FieldType kType = FieldType::AssetRef;
  static void Read(const nlohmann::json& v, gluebound::ItemEntry& out, FieldReadContext& ctx) {
    out = {};
    if (v.is_null()) {
      out.problem = "names no item (null)";
      return;
    }
    if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string()) detail::Expected("{\"asset\": path}", v);
    // The path is stored before the asset is resolved, so an entry that fails below still names
    // its file in the error line and is written back unchanged.
    out.path = v["asset"].get<std::string>();
    try {
      Asset* asset = ctx.ResolveAsset(out.path);
      out.item = dynamic_cast<gluebound::ItemModel*>(asset);
      if (!out.item) out.problem = "is not an item file";
    } catch (const FieldError& e) {
      // Only a FieldError becomes a problem text; an exception of another type still stops the
      // load.
      out.problem = e.what();
    }
  }
  // A loaded item is written as an asset reference, a failed one as the path it came with, and an
  // entry without either as null.
  static nlohmann::json Write(const gluebound::ItemEntry& value, FieldWriteContext& ctx) {
    if (value.item) return ctx.WriteAsset(value.item);
    if (value.path.empty()) return nlohmann::json();
    return nlohmann::json{{"asset", value.path}};
  }
};

}  // namespace gb

namespace gluebound {

namespace {

// The file's "Items" maps to Entries, not to the member Items, so entries that did not load
// survive a write.
const bool registered =
    gb::RegisterType<InventoryModel>("InventoryModel")
        .Base<HyperModel>()
        .Property<std::vector<ItemEntry>>(
            "Items", [](const InventoryModel& m) { return m.Entries; },
            [](InventoryModel& m, std::vector<ItemEntry> entries) { m.SetEntries(std::move(entries)); })
        .Field("HasNewItems", &InventoryModel::HasNewItems, gb::kPersisted)
        .Field("LastCanUnlockRandom", &InventoryModel::LastCanUnlockRandom, gb::kPersisted)
        .Field("SelectedGunId", &InventoryModel::SelectedGunId, gb::kPersisted)
        .Field("SelectedTapeId", &InventoryModel::SelectedTapeId, gb::kPersisted)
        .Field("LastSelectedGunId", &InventoryModel::LastSelectedGunId, gb::kPersisted);

}  // namespace

void InventoryModel::Reset() {
  SelectedGunId.reset();
  SelectedTapeId.reset();
  LastSelectedGunId.reset();
  HasNewItems = false;
  LastCanUnlockRandom = false;
}

ItemModel* InventoryModel::FindById(const std::string& id) const {
  for (ItemModel* item : Items)
    if (item && item->Id == id) return item;
  return nullptr;
}

ItemModel* InventoryModel::SelectedGun() const { return SelectedGunId ? FindById(*SelectedGunId) : nullptr; }

ItemModel* InventoryModel::SelectedTape() const { return SelectedTapeId ? FindById(*SelectedTapeId) : nullptr; }

void InventoryModel::SaveSelectItem(ItemModel& item) {
  if (item.Type == ItemType::Gun)
    SelectedGunId = item.Id;
  else
    SelectedTapeId = item.Id;
  // Raised after the id is stored, so a handler that asks for the selection already gets the new
  // item. Ownership is not checked here but in ShopController::SaveSelectedItem.
  ItemSelectedEvent.Raise(&item);
}

// Rebuilds Items from scratch, so a later call also undoes the narrowing that
// ShopController::Awake made.
void InventoryModel::SetEntries(std::vector<ItemEntry> entries) {
  Entries = std::move(entries);
  Items.clear();
  for (const ItemEntry& entry : Entries)
    if (entry.item) Items.push_back(entry.item);
}

}  // namespace gluebound
