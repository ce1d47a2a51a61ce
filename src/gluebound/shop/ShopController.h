#pragma once

#include "gluebound/shop/ItemModel.h"
#include "platform/core/Component.h"

namespace gluebound {

/// The rules about items. So far only the selected tape, which is the default one until the
/// inventory joins. Registered as "ShopController".
class ShopController : public gb::Component {
public:
  ShopController();
  /// The selected tape item, or the default tape when none is selected.
  const ItemModel& GetSelectedTape() const { return _defaultTape; }
  /// The print of the tape every player starts with, under the asset root.
  static constexpr const char* kDefaultSkinTexture = "textures/tape/stripes_sky.png";
  /// The tape every player starts with.
  static const ItemModel& DefaultTape();

private:
  ItemModel _defaultTape;
};

}  // namespace gluebound
