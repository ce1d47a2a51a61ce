/*
 * Draws one shop tile from the state of its item and turns presses into the action a derived tile
 * supplies. The item is read again on each call, so a change to it shows only after the next
 * Refresh, ShowThumb or ShowSelection. Press feedback rests on the scale captured in Awake, which
 * must run before the first press.
 */
#include "gluebound/shop/ShopItemView.h"

#include "gluebound/shop/ItemModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ShopItemView>("ShopItemView")
                            .Field("UnlockedImage", &ShopItemView::UnlockedImage)
                            .Field("HiddenImage", &ShopItemView::HiddenImage)
                            .Field("LockedImage", &ShopItemView::LockedImage)
                            .Field("SelectedImage", &ShopItemView::SelectedImage)
                            .Field("SelectedTopImage", &ShopItemView::SelectedTopImage)
                            .Field("ThumbImage", &ShopItemView::ThumbImage)
                            .Field("NameText", &ShopItemView::NameText)
                            .Field("LockedColor", &ShopItemView::LockedColor);

constexpr float kPressedScale = 0.9f;
}  // namespace

void ShopItemView::Awake() { defScale = transform().localScale(); }

void ShopItemView::OnPointerDown(const gb::PointerEvent&) {
  // Scaling from defScale rather than from the current scale keeps repeated downs from
  // compounding: two in a row give 0.9, not 0.81.
  if (IsPurchaseAvailable(Model)) transform().SetLocalScale(defScale * kPressedScale);
}

// There is no availability test here, so a tile whose item changed during the press still gets its
// scale back.
void ShopItemView::OnPointerUp(const gb::PointerEvent&) { transform().SetLocalScale(defScale); }

void ShopItemView::OnPointerClick(const gb::PointerEvent&) {
  if (Model && IsPurchaseAvailable(Model)) CompletePurchase(*Model);
}

void ShopItemView::SetOn(const gb::Ref<gb::GameObject>& mark, bool on) {
  if (gb::GameObject* object = mark.Get()) object->SetActive(on);
}

void ShopItemView::ShowThumb() {
  const bool claimable = Model && Model->IsUnlocked() && !Model->IsPurchased;
  if (gb::UiImage* thumb = ThumbImage.Get()) {
    thumb->sprite = Model ? Model->Thumb : std::string();
    thumb->color = claimable ? LockedColor : gb::Color{1, 1, 1, 1};
  }
  if (gb::UiText* name = NameText.Get()) name->text = Model ? Model->ItemName : std::string();
}

void ShopItemView::ShowSelection(const ItemModel* selected) {
  // Testing Model first keeps an empty tile unmarked when `selected` is null too, and makes the
  // dereference two lines below valid.
  const bool isSelected = Model && selected == Model;
  SetOn(SelectedImage, isSelected);
  SetOn(SelectedTopImage, isSelected && Model->IsPurchased);
}

// The base look ignores `selected` and leaves the selection marks alone; they change through
// ShowSelection, Select and Deselect.
void ShopItemView::Refresh(ItemModel*) {
  const bool owned = Model && Model->IsPurchased;
  const bool unlocked = Model && Model->IsUnlocked();
  // An item that is not owned shows one of these two marks, and an owned one shows neither,
  // whatever its unlock progress.
  SetOn(HiddenImage, !owned && !unlocked);
  SetOn(LockedImage, !owned && unlocked);
  ShowThumb();
}

void ShopItemView::Select(bool) {
  if (Model) Model->ViewSelected = true;
  SetOn(SelectedImage, true);
  SetOn(SelectedTopImage, true);
}

void ShopItemView::Deselect() {
  if (Model) Model->ViewSelected = false;
  SetOn(SelectedImage, false);
  SetOn(SelectedTopImage, false);
}

}  // namespace gluebound
