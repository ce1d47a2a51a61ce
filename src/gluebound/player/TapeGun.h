#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class MeshRenderer;
}  // namespace gb

namespace gluebound {

class ItemModel;
class ShopController;

/// The gun in the player's hand: its wheel turns as tape is pulled off it, and its skin renderer wears
/// the selected tape's gun material. Hidden in the first level (`GameModel::Level` 0), which is played
/// without it. On the root of every gun template. Registered as "TapeGun".
class TapeGun : public gb::Component {
public:
  /// The wheel model; it turns about its local z.
  gb::Ref<gb::GameObject> TapeWheel;
  /// Degrees of wheel turn per unit of tape length, smoothed over a few frames.
  float RotationSpeed = 360;
  /// The renderer that wears the tape skin's gun material.
  gb::Ref<gb::MeshRenderer> Skinable;

  glm::vec3 targetWheelRotation() const { return _targetWheelRotation; }

  /// One drag frame: `usedDistance` is the previous tape length minus the new one.
  void Rotate(float usedDistance);
  /// The skin renderer takes `item`'s gun material.
  void SetTape(const ItemModel& item);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  void FindShop();

  glm::vec3 _targetWheelRotation{0.0f};
  gb::Ref<ShopController> _shopController;
  gb::SubscriptionId _selectedId = 0;
};

}  // namespace gluebound
