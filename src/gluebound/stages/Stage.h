#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class Transform;
}

namespace gluebound {

class Enemy;
class IStageChangeListener;
class Player;

/// One encounter on the level's path: the enemies beneath it, begun when the player crosses its
/// trigger, complete when they are all killed. Completion is final and may come before the
/// stage has begun (its enemies killed from afar). Registered as "Stage".
///
/// Special stages derive from it and override the virtual operations, declared here in their
/// slot order.
class Stage : public gb::Component {
public:
  /// Raised once, when the stage completes.
  gb::Event<Stage*> OnCompleteEvent;
  /// Raised when the stage begins and is not complete at that moment.
  gb::Event<Stage*> OnBeginEvent;

  /// Whether the level's celebration plays when this stage is cleared.
  bool ShowConfetti = true;

  bool IsComplete() const { return _isComplete; }
  bool isBegin() const { return _isBegin; }
  /// The enemies gathered at creation that still exist, in hierarchy order.
  std::vector<Enemy*> Enemies() const;

  /// The player crossed the stage's trigger.
  virtual void OnBeginTrigger();

protected:
  /// The player died while this stage was running.
  virtual void OnFail() {}

public:
  /// The point the player looks at during battle: the middle of the living enemies, if any.
  virtual std::optional<glm::vec3> GetLookPoint() const;

protected:
  /// True when every enemy is killed (so a stage without enemies is complete at once).
  virtual bool CheckComplete() const;
  virtual void OnComplete();
  /// Finds the player, gathers the enemies and listeners beneath and follows the enemies.
  void Awake() override;
  virtual void OnEnemyKilled(Enemy* enemy);
  /// Binding one enemy wakes all its stage mates.
  virtual void OnEnemyBound(Enemy* enemy);

  void Begin();
  /// Lists and follows an enemy that the at-creation step did not gather (one outside the
  /// stage); an enemy already listed is not listed twice.
  void AddEnemy(Enemy* enemy);
  /// The position of a single object, or the centre of the box around several (not their
  /// average: enemies at x = 0, 1 and 10 give 5).
  static glm::vec3 GetCentroid(const std::vector<const gb::Transform*>& objects);

  gb::Ref<Player> player;

private:
  struct Listener {
    gb::Ref<gb::Component> component;
    IStageChangeListener* callback;
  };

  // Absent until the at-creation step has gathered it.
  std::optional<std::vector<gb::Ref<Enemy>>> _enemies;
  std::vector<Listener> _stageChangeListeners;
  std::vector<gb::ScopedSubscription<Enemy*>> _enemyEvents;
  gb::ScopedSubscription<> _playerDead;
  bool _isComplete = false;
  bool _isBegin = false;
};

}  // namespace gluebound
