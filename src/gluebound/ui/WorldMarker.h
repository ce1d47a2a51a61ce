#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class UiImage;
}  // namespace gb

namespace gluebound {

class ItemModel;

/// One level marker of the world row: ten layer images switched on and off. Registered as
/// "WorldMarker" (a template of the world progress bar).
class WorldMarker : public gb::Component {
public:
  gb::Ref<gb::UiImage> Future, Current, CurrentPin, Completed, Tape, TapePin, Gun, GunPin, Boss, BossPin;

  /// Rise of the current level's pin (canvas units) and the time of one way, seconds.
  static constexpr float kPinBob = 10.0f;
  static constexpr float kPinBobSeconds = 0.34f;

  void SetStatus(bool active, bool finished, bool isBoss);
  /// The level hands out `item`: its icon, with a pin unless the marker is current or `hidePin`.
  void SetHasNewItem(const ItemModel& item, bool hidePin);
  /// A gun pin never stands beside a tape pin; the current pin bobs.
  void Start() override;

  static bool IsOn(const gb::Ref<gb::UiImage>& layer);
  static void Set(const gb::Ref<gb::UiImage>& layer, bool on);
};

}  // namespace gluebound
