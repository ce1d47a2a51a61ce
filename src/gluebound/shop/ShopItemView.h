#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/PointerHandler.h"

namespace gb {
class GameObject;
class UiImage;
class UiText;
}  // namespace gb

namespace gluebound {

class ItemModel;

/// One tile of a shop tab: the common parts of a tile and its presses. Only tiles whose item is
/// available (both kinds: owned) react to a press: a press shrinks the tile to 0.9 of its scale,
/// the release brings it back, and a click completes the tile's action. Registered as
/// "ShopItemView" (abstract); the marks are objects switched on and off.
class ShopItemView : public gb::Component, public gb::PointerHandler {
public:
  /// The item shown; set by the tab that builds the tile. Null shows an empty locked tile.
  ItemModel* Model = nullptr;
  gb::Ref<gb::GameObject> UnlockedImage;
  gb::Ref<gb::GameObject> HiddenImage;
  gb::Ref<gb::GameObject> LockedImage;
  gb::Ref<gb::GameObject> SelectedImage;
  gb::Ref<gb::GameObject> SelectedTopImage;
  gb::Ref<gb::UiImage> ThumbImage;
  /// The item's name, when the tile has a label for it.
  gb::Ref<gb::UiText> NameText;
  /// Tint of the thumbnail of an item that is unlocked but not owned.
  gb::Color LockedColor{0.35f, 0.35f, 0.45f, 1.0f};
  /// The tile's scale at creation.
  glm::vec3 defScale{1.0f};

  void OnPointerDown(const gb::PointerEvent& e) override;
  void OnPointerClick(const gb::PointerEvent& e) override;
  void OnPointerUp(const gb::PointerEvent& e) override;
  void Awake() override;
  /// The rewarded-tab look: hidden picture while locked, lock mark while claimable, the
  /// thumbnail and its tint. `selected` may be null.
  virtual void Refresh(ItemModel* selected);
  virtual bool IsPurchaseAvailable(const ItemModel* model) const = 0;
  virtual void CompletePurchase(ItemModel& model) = 0;

  /// Marks the tile as the highlighted one (`animate` is for a tile that plays a change).
  void Select(bool animate);
  void Deselect();

protected:
  /// The thumbnail, its tint and the name label, as every tile shows them.
  void ShowThumb();
  /// The selection marks for `selected`: the frame on its tile, the top mark only when owned.
  void ShowSelection(const ItemModel* selected);
  static void SetOn(const gb::Ref<gb::GameObject>& mark, bool on);
};

}  // namespace gluebound
