/*
 * Describes an item file to the type registry and puts an item's progress back to its starting
 * state. The design fields are registered plainly, while ownership, the single-level mark, the
 * suggestion mark and the unlock progress carry the persisted flag. Reset touches those four and
 * the tile highlight, and leaves the design fields alone.
 */
#include "gluebound/shop/ItemModel.h"

#include "platform/render/MaterialAsset.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"

namespace gluebound {

namespace {

// References takes no field name: it belongs to the field registered just before it, so a new
// field must not be put between the two. The strings it marks are paths of textures or templates.
// UnlockProgress is registered with the bounds 0 and 100, the same range that ShopController
// clamps to.
const bool registered = gb::RegisterType<ItemModel>("ItemModel")
                            .Base<HyperModel>()
                            .Field("ItemName", &ItemModel::ItemName)
                            .Field("Rarity", &ItemModel::Rarity)
                            .Field("Type", &ItemModel::Type)
                            .Field("Thumb", &ItemModel::Thumb)
                            .References(gb::kTextureReference)
                            .Field("UnlockEmpty", &ItemModel::UnlockEmpty)
                            .References(gb::kTextureReference)
                            .Field("UnlockFull", &ItemModel::UnlockFull)
                            .References(gb::kTextureReference)
                            .Field("SkinMaterial", &ItemModel::SkinMaterial)
                            .Field("SkinBackMaterial", &ItemModel::SkinBackMaterial)
                            .Field("SkinOverlayMaterial", &ItemModel::SkinOverlayMaterial)
                            .Field("SkinGunMaterial", &ItemModel::SkinGunMaterial)
                            .Field("GunPrefab", &ItemModel::GunPrefab)
                            .References(gb::kTemplateReference)
                            .Field("TapePrefab", &ItemModel::TapePrefab)
                            .References(gb::kTemplateReference)
                            .Field("Cost", &ItemModel::Cost)
                            .Field("Currency", &ItemModel::Currency)
                            .Field("RewardedDiscountPercent", &ItemModel::RewardedDiscountPercent)
                            .Field("Order", &ItemModel::Order)
                            .Field("IsDefault", &ItemModel::IsDefault)
                            .Field("Unlockable", &ItemModel::Unlockable)
                            .Field("UnlockOrder", &ItemModel::UnlockOrder)
                            .Field("UnlockAmount", &ItemModel::UnlockAmount)
                            .Field("UnlockLevel", &ItemModel::UnlockLevel)
                            .Field("IsPurchased", &ItemModel::IsPurchased, gb::kPersisted)
                            .Field("IsSingleLevel", &ItemModel::IsSingleLevel, gb::kPersisted)
                            .Field("UnlockSuggested", &ItemModel::UnlockSuggested, gb::kPersisted)
                            .Field("UnlockProgress", &ItemModel::UnlockProgress, 0, 100, gb::kPersisted)
                            .Field("ViewSelected", &ItemModel::ViewSelected, gb::kNotInScene);

}  // namespace

// Works in memory only; nothing is saved here.
void ItemModel::Reset() {
  // A default item stays unlocked even at 0, because IsUnlocked also accepts IsDefault.
  UnlockProgress = 0;
  IsSingleLevel = false;
  UnlockSuggested = false;
  ViewSelected = false;
  // Ownership follows the design flag: a starting item is owned again after a reset, and an item
  // that was bought is locked until its progress reaches 100 or it is bought once more.
  IsPurchased = IsDefault;
}

}  // namespace gluebound
