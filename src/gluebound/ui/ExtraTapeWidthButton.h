#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class UiButton;
class UiImage;
}  // namespace gb

namespace gluebound {

class Analytics;
class GameController;
class HyperRewarded;

/// The wider-tape offer of the start menu ("Double Tape Width"): from level index `minLevel` on,
/// on levels whose index modulo `freq` is not 1, a wiggling button asks for a rewarded ad; once
/// it is watched every tape of the level about to be played is thicker (`TakeReward`: the level
/// controller's `hasExtraTapeReward`). `minLevel` and `freq` come from the remote keys
/// "I_EXTRA_TAPE_WIDTH_LEVEL" (6) and "I_EXTRA_TAPE_WIDTH_FREQ" (2) at creation. Presses while its
/// request waits, and after the reward, do nothing. Registered as "ExtraTapeWidthButton".
class ExtraTapeWidthButton : public gb::Component {
public:
  float rotationRate = 0.1f;  ///< seconds: the wiggle's angle follows sin(t / rotationRate)
  float rotationAmp = 10;     ///< degrees per second of wiggle left
  float interval = 2;         ///< seconds between wiggles
  gb::Ref<gb::GameObject> view;
  std::int32_t minLevel = 6;
  std::int32_t freq = 2;
  gb::Ref<gb::UiImage> img;
  gb::Ref<gb::UiImage> imgRv;
  gb::Ref<gb::UiImage> imgChecked;
  gb::Ref<gb::GameObject> fx;

  static constexpr const char* kReason = "Double Tape Width";
  /// Seconds one wiggle lasts.
  static constexpr float kWiggleSeconds = 0.8f;

  /// The offer's rule: `level` >= `minLevel` and (`level` modulo `freq`) != 1, where a `freq` of 0
  /// leaves the level itself and -1 leaves 0.
  static bool Offers(std::int32_t level, std::int32_t minLevel, std::int32_t freq);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void TryShow();
  void Show();
  void Hide();
  void Clicked();
  /// With the reward earned: the scene's level controller makes this level's tapes thicker.
  /// False without the reward or without a level controller.
  bool TakeReward();

  bool userRewarded() const { return _userRewarded; }
  /// A request went out and its result has not come yet.
  bool pending() const { return _pending; }
  /// Shown since the last entry into the start menu, and a request went out in that showing.
  bool offered() const { return _offered; }
  bool requested() const { return _requested; }

private:
  void OnStateChanged();
  void OnResult(bool shown);
  void SetBump(bool on);

  GameController* _game = nullptr;
  gb::Ref<HyperRewarded> _hyperRewarded;
  gb::Ref<Analytics> _analytics;
  bool _userRewarded = false;
  float _timeLeft = 0;
  float _acc = 0;
  bool _pending = false;
  bool _offered = false;
  bool _requested = false;
  std::uint64_t _showing = 0;
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _clicked;
};

}  // namespace gluebound
