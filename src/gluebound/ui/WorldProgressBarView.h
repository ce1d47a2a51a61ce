#pragma once

#include <string>

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class UiImage;
class UiRect;
class UiText;
}  // namespace gb

namespace gluebound {

class HyperLoader;

/// The start menu's world row (state StartMenu, past the tutorial levels): one marker per level of
/// the current world, completed ones before the current one, with icons of the items levels hand
/// out and of the tape the unlock track is filling, and the icons of this world and the next.
/// Rebuilt from scratch at each showing. Registered as "WorldProgressBarView".
///
/// A `world` with no icon (negative, beyond `WorldIcons`, or no icons at all) shows no world
/// icons; a current level that is not in the list leaves the whole row hidden.
class WorldProgressBarView : public HyperView {
public:
  gb::Ref<gb::UiImage> CurrentWorldSprite;
  gb::Ref<gb::UiImage> NextWorldSprite;
  /// Template of one marker (a `WorldMarker` at its root), under the asset root.
  std::string LevelMarkerPrefab;
  gb::Ref<gb::UiText> CurrentLevelText;
  gb::Ref<gb::UiRect> LevelsContainer;
  gb::Ref<HyperLoader> levelLoader;
  int NumTutorialLevels = 0;

  /// The row position of the tape forecast relative to the current level: floor((100 -
  /// progress) / amount) - 1 in 32-bit floats; -100 (no icon) when `amount` <= 0.
  static int ForecastOffset(int unlockProgress, int unlockAmount);

  void Start() override;
  void OnDestroy() override;
  void OnShow() override;

private:
  void OnStateChanged();
  void BuildRow();

  gb::ScopedSubscription<> _stateChanged;
};

}  // namespace gluebound
