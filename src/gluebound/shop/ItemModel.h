#pragma once

#include <string>

#include "gluebound/framework/saves/HyperModel.h"
#include "gluebound/shop/Currency.h"
#include "gluebound/shop/ItemRarity.h"
#include "gluebound/shop/ItemType.h"

namespace gb {
class MaterialAsset;
}

namespace gluebound {

/// One item of the catalogue: a tape skin or a gun. A data asset (`data/items/<Name>.json`) whose
/// design fields never change in play; its persisted fields (IsPurchased, IsSingleLevel,
/// UnlockSuggested, UnlockProgress) are saved to `<Name>.save`. Only the shop controller writes
/// them. Registered as "ItemModel".
///
/// States: locked (neither IsUnlocked nor IsPurchased), unlocked but not owned (claimable with a
/// rewarded ad), owned (IsPurchased: selectable). An item only moves forward through them.
class ItemModel : public HyperModel {
public:
  std::string ItemName;  ///< display name; also the ad reason "Unlock:" + ItemName
  ItemRarity Rarity = ItemRarity::Common;
  ItemType Type = ItemType::Tape;
  /// Pictures: texture paths under the asset root (empty: none). Thumb is the shop tile; the
  /// victory screen fills UnlockFull over UnlockEmpty with unlock progress, and the unlock
  /// screens show UnlockFull.
  std::string Thumb;
  std::string UnlockEmpty;
  std::string UnlockFull;
  /// Tape items: the tape's front and back faces, its overlay while aiming, and the gun's
  /// skinnable renderer while this tape is selected.
  gb::MaterialAsset* SkinMaterial = nullptr;
  gb::MaterialAsset* SkinBackMaterial = nullptr;
  gb::MaterialAsset* SkinOverlayMaterial = nullptr;
  gb::MaterialAsset* SkinGunMaterial = nullptr;
  /// Gun items: the gun template spawned in the player's hand and the tape template it fires.
  std::string GunPrefab;
  std::string TapePrefab;
  int Cost = 0;  ///< nominal price; descriptive only
  ::gluebound::Currency Currency = ::gluebound::Currency::Soft;
  int RewardedDiscountPercent = 0;  ///< nominal, 0..100; the discount applied is GlobalsModel's
  int Order = 0;                    ///< shop tab order, ascending
  /// A starting item: always unlocked, owned after every reset; the first of its type in catalogue
  /// order is the one in use while nothing is selected.
  bool IsDefault = false;
  bool Unlockable = false;  ///< on the progress-unlock track of its type
  int UnlockOrder = 0;      ///< position on that track, ascending
  int UnlockAmount = 0;     ///< percentage points per won level while this is the track's current item
  int UnlockLevel = -1;     ///< level index (as GameModel::Level) that hands this item out; -1 none

  // Persisted.
  bool IsPurchased = false;      ///< owned
  bool IsSingleLevel = false;    ///< owned for one level only
  bool UnlockSuggested = false;  ///< the unlock screen offered it once, or it is owned
  int UnlockProgress = 0;        ///< percent, 0..100

  bool ViewSelected = false;  ///< its shop tile is the highlighted one; run-time only

  /// UnlockProgress >= 100, or a default item.
  bool IsUnlocked() const { return UnlockProgress >= 100 || IsDefault; }

  /// Progress 0, not suggested, not single-level, not view-selected; owned exactly when default.
  void Reset() override;
};

}  // namespace gluebound
