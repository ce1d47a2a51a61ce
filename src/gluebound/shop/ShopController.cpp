#include "gluebound/shop/ShopController.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ShopController>("ShopController");
}  // namespace

ShopController::ShopController() : _defaultTape(DefaultTape()) {}

const ItemModel& ShopController::DefaultTape() {
  static const ItemModel tape = [] {
    ItemModel item;
    item.Id = "default-tape";
    // The first skin of the catalogue (materials/tape/StripesSky.json and TapeBack.json).
    // A tape is a thin sheet: each of its looks draws both faces.
    item.SkinMaterial = std::make_shared<gb::Material>("Lit");
    item.SkinMaterial->twoSided = true;
    item.SkinMaterial->SetTexture("_MainTex", kDefaultSkinTexture);
    item.SkinBackMaterial = std::make_shared<gb::Material>("Lit");
    item.SkinBackMaterial->twoSided = true;
    item.SkinBackMaterial->SetColor({0.97f, 0.96f, 0.92f, 1});
    // While aiming the sheet already shows its print, flat, so the player sees which tape comes.
    item.SkinOverlayMaterial = std::make_shared<gb::Material>("Unlit");
    item.SkinOverlayMaterial->twoSided = true;
    item.SkinOverlayMaterial->SetTexture("_MainTex", kDefaultSkinTexture);
    return item;
  }();
  return tape;
}

}  // namespace gluebound
