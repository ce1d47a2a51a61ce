#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Enemy;
class GameModel;

/// Applies the remote enemy tuning ("S_ENEMY_CONFIG", read by `EnemyConfigReader`) to the
/// enemies of the level being played: each time the game waits on the start menu, the first rule
/// for the model's level sets every enemy's `MaxBounds` and walking speed. Bosses keep their own.
/// A text that cannot be read changes nothing and says why in one error line. One per level
/// scene. Registered as "ABEnemyTest".
class ABEnemyTest : public gb::Component {
public:
  /// What the last application did, for the run report.
  struct Applied {
    int level = 0;
    int rule = 0;  ///< index of the matching rule in `data`
    int tapes = 0;
    float speed = 0;
    int enemies = 0;  ///< enemies tuned
    int bosses = 0;   ///< bosses left alone
  };

  void Start() override;
  void OnDestroy() override;

  /// The tuning last applied; none when no rule matched, the text was empty or refused.
  const std::optional<Applied>& applied() const { return _applied; }
  /// Why the last text was refused; empty when it was not.
  const std::string& refusal() const { return _refusal; }

  /// The game state changed: acts when it is the start menu.
  void OnStateChanged();

private:
  void Apply();

  GameModel* _model = nullptr;
  gb::ScopedSubscription<> _stateChanged;
  int _level = 0;
  std::vector<gb::Ref<Enemy>> _enemies;
  std::optional<Applied> _applied;
  std::string _refusal;
};

}  // namespace gluebound
