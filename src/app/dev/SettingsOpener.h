#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Development only (`--open-settings`): opens the settings panel the first time the start menu
/// shows, so a window run can show it (and shoot it) without a finger.
class SettingsOpener : public gb::Component {
public:
  void Update() override;

private:
  bool _opened = false;
};

}  // namespace gluebound
