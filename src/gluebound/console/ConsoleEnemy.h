#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// The console's part of one enemy: when it starts, the enemy takes the console's enemy size and,
/// when "redEnemy" is set, its red. Nothing without `GameCommands`.
class ConsoleEnemy : public gb::Component {
public:
  void Start() override;
};

}  // namespace gluebound
