// The remote enemy tuning ("S_ENEMY_CONFIG"). The first byte is the level played; the rest is the
// text. An accepted text gives rules in their clamped ranges that write back to a text reading to
// the same rules, and applying it at the start menu tunes the enemies as its first matching rule
// says (the boss never); a refused one says why in one line and changes no enemy.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "gluebound/enemies/ABEnemyTest.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/enemies/RemoteEnemyConfig.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"

namespace gluebound {
namespace {

constexpr int kBounds = 3, kBossBounds = 12;
constexpr float kSpeed = 1.5f, kBossSpeed = 1.1f;

class ModelSource : public gb::Component, public GameModelSource {
public:
  ::gluebound::GameModel* model = nullptr;
  GameController* Controller() override { return nullptr; }
  ::gluebound::GameModel* GameModel() const override { return model; }
  bool VibrationEnabled() const override { return false; }
};

// One level with two enemies, a boss and the tuning, kept for every input.
struct World {
  gb::Engine engine;
  GameModel model;
  Enemy* enemies[2] = {};
  EnemyBoss* boss = nullptr;

  World() {
    engine.CreateGameObject("model")->AddComponent<ModelSource>()->model = &model;
    for (Enemy*& e : enemies) e = engine.CreateGameObject("enemy")->AddComponent<Enemy>();
    boss = engine.CreateGameObject("boss")->AddComponent<EnemyBoss>();
    engine.CreateGameObject("tuning")->AddComponent<ABEnemyTest>();
    engine.Frame(1.0 / 60);
  }
  void Reset() {
    for (Enemy* e : enemies) {
      e->MaxBounds = kBounds;
      e->SetSpeed(kSpeed);
    }
    boss->MaxBounds = kBossBounds;
    boss->SetSpeed(kBossSpeed);
  }
  bool Untouched() const {
    for (const Enemy* e : enemies)
      if (e->MaxBounds != kBounds || e->MaxSpeed != kSpeed) return false;
    return true;
  }
};

void Check(World& w, int level, std::string_view text) {
  const EnemyConfigReader::Result read = EnemyConfigReader::Read(text);
  fuzz::Require(!(read.config && !read.error.empty()), "rules or an error, not both");
  if (read.config) {
    const RemoteEnemyConfig& config = *read.config;
    fuzz::Require(std::isfinite(config.speedAbs), "speedAbs is finite");
    for (const RemoteEnemyConfigLevel& rule : config.data) {
      fuzz::Require(rule.tapes >= RemoteEnemyConfig::kMinTapes && rule.tapes <= RemoteEnemyConfig::kMaxTapes,
                    "tapes in 1..8");
      fuzz::Require(std::isfinite(rule.speedMul), "speedMul is finite");
      const float speed = config.Speed(rule);
      fuzz::Require(speed >= RemoteEnemyConfig::kMinSpeed && speed <= RemoteEnemyConfig::kMaxSpeed, "speed in 0.01..100");
    }
    const EnemyConfigReader::Result again = EnemyConfigReader::Read(config.ToText());
    fuzz::Require(again.config && *again.config == config, "the written rules read back the same", again.error);
  } else if (!EnemyConfigReader::IsEmpty(text)) {
    fuzz::Require(!read.error.empty(), "a refusal says why");
    fuzz::Require(read.error.find('\n') == std::string::npos, "a refusal is one line", read.error);
  }

  w.Reset();
  w.engine.platform().remoteConfig().Set("S_ENEMY_CONFIG", std::string(text));
  w.model.Level = level;
  w.model.State = GameState::StartMenu;
  w.model.StateChangedEvent.Raise();
  fuzz::Require(w.boss->MaxBounds == kBossBounds && w.boss->MaxSpeed == kBossSpeed, "the boss keeps its own");
  const RemoteEnemyConfigLevel* rule = read.config ? read.config->Match(level) : nullptr;
  if (!rule) {
    fuzz::Require(w.Untouched(), "no rule for the level, or a refused text, changes no enemy");
    return;
  }
  for (const Enemy* e : w.enemies)
    fuzz::Require(e->MaxBounds == rule->tapes && e->MaxSpeed == read.config->Speed(*rule), "the rule tunes every enemy");
}

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  if (size == 0) return 0;
  static World* world = new World();
  gb::LogCapture log;
  // Levels -1..14: the wildcard and a few ordinary ones.
  Check(*world, static_cast<int>(data[0] % 16) - 1, fuzz::Text(data + 1, size - 1));
  return 0;
}
