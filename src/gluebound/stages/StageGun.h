#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "gluebound/stages/Stage.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class GameObject;
}  // namespace gb

namespace gluebound {

class GameController;
class GunUnlockView;
class ItemModel;

/// A stage that hands the player a gun instead of a fight: when the player reaches it, the gun is
/// unlocked and the gun unlock screen offers it; the stage completes half a second after the
/// screen closes, and the floating pick-up goes when the gun was claimed. An owned gun is not
/// offered again: its pick-up is hidden from the start and the stage completes as it begins.
/// No celebration follows it. Registered as "StageGun".
///
/// Without a gun unlock screen or an `item` the stage logs an error and completes after 0.5 s,
/// so the level goes on.
class StageGun : public Stage {
public:
  /// The floating pick-up on the path.
  gb::Ref<gb::GameObject> powerUp;
  /// The gun offered (a data asset).
  ItemModel* item = nullptr;
  gb::Ref<::gluebound::GameController> GameController;

  static constexpr double kOfferDelaySeconds = 0.5;
  static constexpr double kCompleteDelaySeconds = 0.5;

  void Start() override;
  void OnBeginTrigger() override;
  std::optional<glm::vec3> GetLookPoint() const override;

protected:
  bool CheckComplete() const override { return false; }

private:
  gb::Routine unlockCo();
  void HidePowerUp();

  gb::Ref<GunUnlockView> _screen;
};

}  // namespace gluebound
