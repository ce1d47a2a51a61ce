#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "gluebound/framework/core/HyperView.h"
#include "gluebound/shop/ItemType.h"
#include "gluebound/ui/RewardedOffer.h"
#include "gluebound/ui/ScreenPress.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace gb {
class CanvasGroup;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace gb

namespace gluebound {

class GlobalsModel;
class ShopController;

/// The victory screen (state LevelCompleted): counts up the level's coins, flies coin pictures
/// into the counter, advances the unlock track of `UnlockType` and offers to multiply the coins
/// with a rewarded ad. Registered as "VictoryView".
///
/// The victory routine (`OnShow`) reads the level's numbers once, when it starts, and ends as
/// soon as the state leaves LevelCompleted: a continue pressed early cannot be followed by the
/// routine's unlock over the next level. When its item completes it moves the state to
/// ItemUnlocked for the unlock screen of the same type; when no unlock screen shows itself
/// there, the game goes on as after a decline (and start-up logs an error when no unlock
/// screen of this type exists).
class VictoryView : public HyperView {
public:
  gb::Ref<ShopController> shopController;
  /// Economy constants (scene asset); the game controller's when not given.
  GlobalsModel* Globals = nullptr;
  ItemType UnlockType = ItemType::Tape;
  gb::Ref<gb::UiText> LevelText;
  gb::Ref<gb::UiText> MulText;
  gb::Ref<gb::UiText> LevelMoneyText;
  gb::Ref<gb::CanvasGroup> UnlockContainer;
  gb::Ref<gb::GameObject> UnlockFx;
  gb::Ref<gb::UiText> UnlockText;
  gb::Ref<gb::UiImage> EmptyImage;
  gb::Ref<gb::UiImage> UnlockImage;
  gb::Ref<gb::UiButton> ClaimButton;
  gb::Ref<gb::UiButton> ExtraButton;
  gb::Ref<gb::UiButton> NoButton;

  static constexpr float kCountSeconds = 0.4f;
  static constexpr float kCoinsWaitSeconds = 0.4f;
  static constexpr float kUnlockFadeSeconds = 0.2f;
  static constexpr float kUnlockFillSeconds = 1.0f;
  static constexpr float kUnlockShakeDelay = 1.5f;
  static constexpr float kUnlockWaitSeconds = 0.5f;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeStrength = 0.85f;
  static constexpr int kShakeVibrato = 8;
  static constexpr int kMinCoins = 10;
  static constexpr int kMaxCoins = 20;

  /// The coin amount as the screen writes it: the coin icon, then the amount rounded to the
  /// nearest integer.
  static std::string CoinText(float amount);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;

  void onClaim_Clicked();
  void onBtnExtraMul_Clicked();
  void onBtnNo_Clicked();

  /// Where the count-up ended in the current or last showing (the coins the player saw).
  float shownCoins() const { return _shownCoins; }

private:
  void OnStateChanged();
  gb::Routine VictoryRoutine(std::uint64_t run);
  /// The routine `run` is no longer the screen's: it hid or the state moved on.
  bool Stale(std::uint64_t run) const;
  void SetCoins(float value);
  void SetFill(float value, bool ceilText);
  const GlobalsModel* EconomyConstants() const;
  void ShakeBlock(gb::CanvasGroup& block);
  /// The coin counter's burst of `number` coin pictures from the amount's place.
  void FlyCoins(int number, const gb::UiText* from);
  void RestoreBlockSize();

  RewardedLinks _links;
  ScreenPress _press;
  std::uint64_t _run = 0;
  float _shownCoins = 0;
  gb::Tween _tween;
  gb::Ref<gb::UiRect> _shakenRect;
  glm::vec2 _shakenSize{0.0f};
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _claimClicked;
  gb::ScopedSubscription<> _extraClicked;
  gb::ScopedSubscription<> _noClicked;
};

}  // namespace gluebound
