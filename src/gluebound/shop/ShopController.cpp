/*
 * Applies the shop's rules: who owns what, which item is in use, how items unlock by progress and
 * what a random tape costs. Awake finds the game model, loads the saved state and cuts the
 * catalogue down to the items that pass CheckCatalogue; the later methods walk that list without
 * null checks. Items and inventory have separate save files, and each change is saved by the
 * method that makes it. Ownership has to be set before selection, because SaveSelectedItem ignores
 * an item that is not owned.
 */
#include "gluebound/shop/ShopController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialAsset.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneFileError.h"

namespace gluebound {

namespace {

const bool registered =
    gb::RegisterType<ShopController>("ShopController").Base<HyperController>().Field("Model", &ShopController::Model);

constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kIntMin = std::numeric_limits<int>::min();

// Overflow is possible only when neither factor is zero, so comparing the signs is enough to
// choose the end to stop at.
long long SaturatingMultiply64(long long a, long long b) {
  long long out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a < 0) == (b < 0) ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

int Saturate32(long long value) { return static_cast<int>(std::clamp(value, kIntMin, kIntMax)); }

int Saturate32(double value) {
  // NaN would pass through clamp, as its comparisons are all false, and converting it to int is
  // undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(kIntMin), static_cast<double>(kIntMax)));
}

// Accepts 36 characters with dashes at exactly positions 8, 13, 18 and 23 and hex digits of either
// case elsewhere. Braces or a form without dashes are refused.
bool IsGuid(const std::string& id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (id[i] == '-')) return false;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

std::string AssetLabel(const gb::Asset& asset) { return asset.path().empty() ? asset.name() : asset.path(); }

}  // namespace

ShopController::ShopController() = default;
ShopController::~ShopController() = default;

void ShopController::Awake() {
  if (GameModelSource* source = GameModelSource::Find(engine())) {
    gameController = source->Controller();
    gameModel = source->GameModel();
  }
  // Globals that were set beforehand are kept.
  if (gameController && !globals) globals = gameController->Globals();
  if (!gameModel) gb::Log::Error("ShopController: no game model in the loaded scenes; nothing can be bought");
  if (!Model) {
    gb::Log::Error("ShopController: no Model asset is set; an empty catalogue (InventoryModel.save) stands in");
    _ownModel = std::make_unique<InventoryModel>();
    // The name must be set before LoadMe below, as the save file is named after it.
    _ownModel->SetName("InventoryModel");
    Model = _ownModel.get();
  }
  SaveMeEx::LoadMe(*Model);
  // Item saves are loaded only after the check, so two items that share a name never read the same
  // save file.
  std::vector<ItemModel*> kept;
  for (const std::string& line : CheckCatalogue(*Model, kept)) gb::Log::Error(line);
  Model->Items = std::move(kept);
  for (ItemModel* item : Model->Items) {
    SaveMeEx::LoadMe(*item);
    if (item->Type == ItemType::Gun) PreloadTemplate(item->GunPrefab), PreloadTemplate(item->TapePrefab);
  }
}

void ShopController::PreloadTemplate(const std::string& path) {
  // Read with the boot scene, so that a gun and its tape, with their sounds, are ready before the
  // first level plays and nothing is read from disk mid-level. A template that does not build is
  // said by the gun picker when it is asked for.
  if (path.empty()) return;
  // Only a SceneFileError is swallowed; other exceptions leave Awake.
  try {
    engine().assets().LoadTemplateAndAssetsOrThrow(path);
  } catch (const gb::SceneFileError&) {
  }
}

// Fills kept in file order and returns one line per problem, so an item with three faults gives
// three lines and is left out once. The inventory itself is not changed; Awake replaces its list
// with kept.
std::vector<std::string> ShopController::CheckCatalogue(const InventoryModel& inventory,
                                                        std::vector<ItemModel*>& kept) {
  std::vector<std::string> lines;
  kept.clear();
  const std::string file = AssetLabel(inventory);
  for (std::size_t i = 0; i < inventory.Entries.size(); ++i) {
    const ItemEntry& entry = inventory.Entries[i];
    if (!entry.item) {
      lines.push_back(file + ": field 'Items': entry " + std::to_string(i) +
                      (entry.path.empty() ? "" : " (" + entry.path + ")") + ": " + entry.problem);
      continue;
    }
    const ItemModel& item = *entry.item;
    const std::string where = file + ": " + AssetLabel(item) + " (" + item.ItemName + "): field '";
    std::vector<std::string> problems;
    auto fault = [&](const char* field, const std::string& what) { problems.push_back(where + field + "': " + what); };
    auto outside = [&](const char* field, long long value, long long lo, long long hi) {
      if (value < lo || value > hi)
        fault(field, std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    };
    outside("Type", static_cast<long long>(item.Type), 0, 1);
    outside("Rarity", static_cast<long long>(item.Rarity), 0, 5);
    outside("Currency", static_cast<long long>(item.Currency), 0, 1);
    if (item.Cost < 0) fault("Cost", std::to_string(item.Cost) + " is negative");
    outside("UnlockAmount", item.UnlockAmount, 0, 100);
    outside("RewardedDiscountPercent", item.RewardedDiscountPercent, 0, 100);
    if (!IsGuid(item.Id)) fault("Id", "\"" + item.Id + "\" is not a GUID (8-4-4-4-12 hex digits)");
    if (item.Type == ItemType::Gun && item.GunPrefab.empty()) fault("GunPrefab", "a gun needs its gun template");
    if (item.Type == ItemType::Gun && item.TapePrefab.empty()) fault("TapePrefab", "a gun needs its tape template");
    if (item.Unlockable && item.UnlockAmount == 0)
      fault("UnlockAmount", "0 on an Unlockable item: the track would never move past it");
    // Compares only with items already kept: the first good one wins, and an item that was left
    // out does not block a later one. Identity is tested first, because an item listed twice also
    // matches itself by name and Id.
    for (const ItemModel* other : kept) {
      if (other == &item) {
        fault("Items", "listed twice (entry " + std::to_string(i) + ")");
      } else if (other->name() == item.name()) {
        fault("Items", "shares its save file " + item.name() + ".save with " + AssetLabel(*other));
      } else if (!item.Id.empty() && other->Id == item.Id) {
        fault("Id", "\"" + item.Id + "\" is also the Id of " + AssetLabel(*other));
      }
    }
    if (problems.empty()) {
      kept.push_back(entry.item);
    } else {
      for (std::string& p : problems) lines.push_back(std::move(p) + "; the item is left out");
    }
  }
  // A missing default is reported but removes nothing. GetDefaultGun or GetDefaultTape then
  // returns null, and so can the getters that fall back on them.
  for (ItemType type : {ItemType::Tape, ItemType::Gun}) {
    const bool hasDefault =
        std::any_of(kept.begin(), kept.end(), [type](const ItemModel* m) { return m->IsDefault && m->Type == type; });
    if (!hasDefault)
      lines.push_back(file + ": field 'Items': no default " + ToString(type) + " item (IsDefault)");
  }
  return lines;
}

const GlobalsModel& ShopController::Globals() const {
  if (globals) return *globals;
  // One shared set of default constants stands in when no globals were found, so the returned
  // reference stays valid between calls.
  static const GlobalsModel defaults;
  return defaults;
}

void ShopController::SaveItem(const ItemModel& item) const { SaveMeEx::SaveMe(item); }

void ShopController::SaveInventory() const {
  if (Model) SaveMeEx::SaveMe(*Model);
}

ItemModel* ShopController::GetDefaultGun() const {
  if (!Model) return nullptr;
  for (ItemModel* item : Model->Items)
    if (item->IsDefault && item->Type == ItemType::Gun) return item;
  return nullptr;
}

ItemModel* ShopController::GetDefaultTape() const {
  if (!Model) return nullptr;
  for (ItemModel* item : Model->Items)
    if (item->IsDefault && item->Type == ItemType::Tape) return item;
  return nullptr;
}

ItemModel* ShopController::GetSelectedGun() const {
  // A stored id of a tape, or of an item not owned (a file edited by hand, a catalogue changed
  // under it) must not put that item in the player's hand.
  ItemModel* selected = Model ? Model->SelectedGun() : nullptr;
  // The three tests guard different cases: the id is gone from the catalogue, it names a tape, or
  // the gun is not owned. Each falls back to the default gun.
  if (selected && selected->Type == ItemType::Gun && selected->IsPurchased) return selected;
  return GetDefaultGun();
}

ItemModel* ShopController::GetSelectedTape() const {
  ItemModel* selected = Model ? Model->SelectedTape() : nullptr;
  if (selected && selected->Type == ItemType::Tape && selected->IsPurchased) return selected;
  return GetDefaultTape();
}

std::vector<ItemModel*> ShopController::Select(ItemType type) const {
  std::vector<ItemModel*> items;
  if (!Model) return items;
  for (ItemModel* item : Model->Items)
    if (item->Type == type) items.push_back(item);
  // The sort is stable, so items with equal Order stay in catalogue order: orders 2, 1, 1 give the
  // two 1s as listed, then the 2.
  std::stable_sort(items.begin(), items.end(), [](const ItemModel* a, const ItemModel* b) { return a->Order < b->Order; });
  return items;
}

void ShopController::SaveSelectedItem(ItemModel& item) {
  // An item that is not owned is ignored silently, so callers that grant an item must set
  // IsPurchased first.
  if (!item.IsPurchased || !Model) return;
  Model->SaveSelectItem(item);
  SaveInventory();
}

// Picks the still locked track item with the lowest UnlockOrder. The strict comparison keeps the
// earlier one on a tie, and null means the track is finished or empty.
ItemModel* ShopController::GetCurrentUnlockableItem(ItemType type) const {
  if (!Model) return nullptr;
  ItemModel* current = nullptr;
  for (ItemModel* item : Model->Items) {
    if (item->Type != type || !item->Unlockable || item->IsUnlocked()) continue;
    if (!current || item->UnlockOrder < current->UnlockOrder) current = item;
  }
  return current;
}

// Tells whether the next IncreaseUnlockProgress will complete the current item: 80 plus 20 gives
// true, 75 plus 20 gives false. Ask before increasing, because afterwards a completed item is no
// longer the current one.
bool ShopController::WillItemUnlocked(ItemType type) const {
  const ItemModel* item = GetCurrentUnlockableItem(type);
  if (!item) return false;
  const long long next = static_cast<long long>(item->UnlockProgress) + item->UnlockAmount;
  return std::clamp(next, 0LL, 100LL) >= 100;
}

void ShopController::IncreaseUnlockProgress(ItemType type) {
  ItemModel* item = GetCurrentUnlockableItem(type);
  if (!item) return;
  const long long next = static_cast<long long>(item->UnlockProgress) + item->UnlockAmount;
  // Progress stops at 100: 90 plus 25 is stored as 100 and the surplus is not carried to the next
  // item. At 100 the item counts as unlocked, so the next call works on the following one.
  item->UnlockProgress = static_cast<int>(std::clamp(next, 0LL, 100LL));
  SaveItem(*item);
}

int ShopController::UnlockForecast(ItemType type) const {
  const ItemModel* item = GetCurrentUnlockableItem(type);
  // -100 marks that there is no forecast; it also keeps the division below from a zero amount.
  if (!item || item->UnlockAmount <= 0) return -100;
  const float wins = static_cast<float>(100 - item->UnlockProgress) / static_cast<float>(item->UnlockAmount);
  // With progress 40 and amount 20, 60 / 20 is 3 and the result is 2; with 80 and 20 it is 0.
  return static_cast<int>(std::floor(wins)) - 1;
}

void ShopController::UnlockItem(ItemModel& item) {
  item.UnlockProgress = 100;
  SaveItem(item);
}

void ShopController::SuggestUnlock(ItemModel& item) {
  item.UnlockSuggested = true;
  SaveItem(item);
}

ItemModel* ShopController::GetLastUnlockedItemToShow(ItemType type) const {
  if (!Model) return nullptr;
  // Gives the first match in catalogue order, not by UnlockOrder. SuggestUnlock or a purchase sets
  // UnlockSuggested, which takes the item out of this search so that the next call can find
  // another.
  for (ItemModel* item : Model->Items)
    if (item->Type == type && item->IsUnlocked() && !item->UnlockSuggested && !item->IsPurchased) return item;
  return nullptr;
}

bool ShopController::CanUnlockAnyGun() const {
  if (!Model) return false;
  return std::any_of(Model->Items.begin(), Model->Items.end(), [](const ItemModel* item) {
    return item->Type == ItemType::Gun && item->IsUnlocked() && !item->IsPurchased;
  });
}

// Grants an item for good and puts it in use. The flags are set before SaveSelectedItem, which
// would otherwise refuse the item; progress 100 takes it off the unlock track and UnlockSuggested
// keeps it from being offered.
void ShopController::PurchaseItem(ItemModel& item, bool notifyNewItem) {
  item.IsPurchased = true;
  item.UnlockProgress = 100;
  item.UnlockSuggested = true;
  SaveItem(item);
  SaveSelectedItem(item);
  if (notifyNewItem && Model) {
    Model->HasNewItems = true;
    SaveInventory();
  }
}

void ShopController::PurchaseItemForSingleLevel(ItemModel& item) {
  if (!Model) return;
  // The gun in use is remembered before SaveSelectedItem below overwrites SelectedGunId. With
  // nothing selected, the default gun is remembered instead, so there is a gun to go back to.
  if (Model->SelectedGunId) {
    Model->LastSelectedGunId = Model->SelectedGunId;
  } else if (const ItemModel* gun = GetDefaultGun()) {
    Model->LastSelectedGunId = gun->Id;
  }
  Model->HasNewItems = true;
  SaveInventory();
  item.IsPurchased = true;
  item.IsSingleLevel = true;
  item.UnlockProgress = 100;
  item.UnlockSuggested = true;
  SaveItem(item);
  SaveSelectedItem(item);
}

void ShopController::ClearSingleLevelPurchasedItem() {
  // Without a remembered gun there is nothing to restore, so a repeated call has no effect. An id
  // that is not in the catalogue leaves the selection and the stored id as they are.
  if (!Model || !Model->LastSelectedGunId) return;
  ItemModel* previous = Model->FindById(*Model->LastSelectedGunId);
  if (!previous) return;
  Model->LastSelectedGunId.reset();
  // Goes straight to the model, so the ownership test of SaveSelectedItem does not apply here.
  Model->SaveSelectItem(*previous);
  SaveInventory();
}

long long ShopController::OwnedTapes() const {
  if (!Model) return 0;
  return std::count_if(Model->Items.begin(), Model->Items.end(),
                       [](const ItemModel* item) { return item->Type == ItemType::Tape && item->IsPurchased; });
}

// The price grows with the number of tapes owned, default ones included: 3 owned at a
// TapeUnlockPrice of 250 cost 750. With isDiscount and a TapeUnlockRewardedDiscount of 50, 750 *
// 50 * 0.01 gives 375.
int ShopController::GetTapeUnlockPrice(bool isDiscount) const {
  const GlobalsModel& constants = Globals();
  // The product is kept in 64 bits and narrowed only at the end, so a large price stops at the int
  // limit instead of wrapping to a negative one.
  const long long full = SaturatingMultiply64(OwnedTapes(), constants.TapeUnlockPrice);
  if (!isDiscount) return Saturate32(full);
  const long long scaled = SaturatingMultiply64(full, constants.TapeUnlockRewardedDiscount);
  // Float arithmetic as the price has always been computed, rounded half to even.
  const float price = static_cast<float>(scaled) * 0.01f;
  return Saturate32(static_cast<double>(std::nearbyint(price)));
}

bool ShopController::CanUnlockRandomTape(int discountPercentage) const {
  if (!Model || !gameModel) return false;
  const bool candidate = std::any_of(Model->Items.begin(), Model->Items.end(), [](const ItemModel* item) {
    return item->Type == ItemType::Tape && !item->IsPurchased && !item->IsDefault;
  });
  if (!candidate) return false;
  // Both bounds saturate as the prices do, from the unsaturated full price, so the balance that
  // passes is never less than the price that is then charged.
  const long long full = SaturatingMultiply64(OwnedTapes(), Globals().TapeUnlockPrice);
  // A discount of 0 or less means the full price, which is what UnlockRandomTape passes for a
  // purchase without an ad.
  if (discountPercentage <= 0) return gameModel->Money >= Saturate32(full);
  const float threshold =
      (1.0f + static_cast<float>(discountPercentage) * -0.01f) * static_cast<float>(full);
  return gameModel->Money >= Saturate32(static_cast<double>(std::trunc(threshold)));
}

ItemModel* ShopController::UnlockRandomTape(bool isDiscount) {
  const int discount = isDiscount ? Globals().TapeUnlockRewardedDiscount : 0;
  // This check also covers a missing Model or gameModel, which the code below uses without
  // testing.
  if (!CanUnlockRandomTape(discount)) return nullptr;
  // Must be read before PurchaseItem, which adds one to the owned tapes: with 3 owned at 250 the
  // price is 750, while afterwards it would come out as 1000.
  const int price = GetTapeUnlockPrice(isDiscount);
  std::vector<ItemModel*> candidates;
  for (ItemModel* item : Model->Items)
    if (item->Type == ItemType::Tape && !item->IsPurchased) candidates.push_back(item);
  if (candidates.empty()) return nullptr;
  ItemModel* tape = candidates[static_cast<std::size_t>(
      engine().platform().random().Range(0, static_cast<int>(candidates.size())))];
  PurchaseItem(*tape, false);
  SaveItem(*tape);
  gameModel->RemoveMoney(price);
  return tape;
}

bool ShopController::HasUnlockableTapes() const {
  if (!Model) return false;
  return std::any_of(Model->Items.begin(), Model->Items.end(),
                     [](const ItemModel* item) { return item->Type == ItemType::Tape && !item->IsPurchased; });
}

void ShopController::ClearNewItems() {
  if (!Model) return;
  Model->HasNewItems = false;
  SaveInventory();
}

bool ShopController::NoteRandomTapeAffordable(bool affordable) {
  // Acts on a change only, so it can be called repeatedly without writing the save each time.
  if (!Model || affordable == Model->LastCanUnlockRandom) return false;
  Model->LastCanUnlockRandom = affordable;
  // The badge goes on when a tape becomes affordable. Losing that again is remembered but leaves
  // the badge on until ClearNewItems.
  if (affordable) Model->HasNewItems = true;
  SaveInventory();
  return true;
}

void ShopController::UnlockEverything() {
  if (!Model) return;
  // Works on a copy, since each purchase raises ItemSelectedEvent and a handler could change the
  // list during the loop.
  const std::vector<ItemModel*> items = Model->Items;
  for (ItemModel* item : items) {
    item->UnlockProgress = 100;
    item->UnlockSuggested = true;
    SaveItem(*item);
    // Each purchase also selects its item, so the last gun and the last tape of the catalogue end
    // up in use.
    PurchaseItem(*item, true);
  }
}

const ItemModel& ShopController::DefaultTape() {
  // The first skin of the catalogue (materials/tape/StripesSky.json and TapeBack.json), made in
  // code so that a tape template tried without a boot scene still wears it. A tape is a thin
  // sheet: each of its looks draws both faces.
  struct Look {
    gb::MaterialAsset front, back, overlay;
    ItemModel item;
    Look() {
      front.twoSided = true;
      front.mainTexture = kDefaultSkinTexture;
      back.twoSided = true;
      back.color = {0.97f, 0.96f, 0.92f, 1};
      // While aiming the sheet already shows its print, flat, so the player sees which tape comes.
      overlay.shader = "Unlit";
      overlay.twoSided = true;
      overlay.mainTexture = kDefaultSkinTexture;
      item.ItemName = "Sky Stripes";
      item.IsDefault = true;
      item.IsPurchased = true;
      item.SkinMaterial = &front;
      item.SkinBackMaterial = &back;
      item.SkinOverlayMaterial = &overlay;
    }
  };
  // Built once, on first use, and never copied. The item points at the materials beside it in the
  // same object, so a copied Look would still point into the original. Callers may keep the
  // reference while the program runs.
  static const Look look;
  return look.item;
}

int ShopController::RewardedDiscountPercent() const { return Globals().TapeUnlockRewardedDiscount; }

}  // namespace gluebound
