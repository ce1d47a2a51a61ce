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
    item.SkinMaterial = std::make_shared<gb::Material>("TapeSkin");
    item.SkinBackMaterial = std::make_shared<gb::Material>("TapeSkinBack");
    item.SkinOverlayMaterial = std::make_shared<gb::Material>("TapeOverlay");
    return item;
  }();
  return tape;
}

}  // namespace gluebound
