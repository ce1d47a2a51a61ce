/*
 * Applies the console's enemy settings to its own object once, at start, so later changes reach
 * only enemies that start afterwards; without a GameCommands component the object keeps its look
 * and scale.
 */
#include "gluebound/console/ConsoleEnemy.h"

#include "gluebound/console/GameCommands.h"
#include "gluebound/enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

void ConsoleEnemy::Start() {
  const GameCommands* commands = engine().FindObjectOfType<GameCommands>();
  if (!commands) return;
  Enemy* enemy = gameObject().GetComponent<Enemy>();
  if (commands->redEnemy && enemy) GameCommands::MakeRed(*enemy);
  transform().SetLocalScale(glm::vec3(commands->enemySize));
}

static const bool registered = gb::RegisterType<ConsoleEnemy>("ConsoleEnemy");

}  // namespace gluebound
