#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Development only (`--open-shop TAB`): opens the shop at the first start menu and switches to
/// tab `tab` (0 tapes, 1 guns), as a player's presses would, so a screenshot can show it.
class ShopOpener : public gb::Component {
public:
  int tab = 0;

  void LateUpdate() override;

private:
  bool _opened = false;
  bool _done = false;
};

}  // namespace gluebound
