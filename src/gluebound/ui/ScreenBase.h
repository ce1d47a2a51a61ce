#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// A screen of the screen kit: shown and hidden by switching its own object on and off.
class ScreenBase : public gb::Component {
public:
  ~ScreenBase() override = 0;

  virtual void Show();
  virtual void Hide();
};

}  // namespace gluebound
