/*
 * Mirrors the game model in a label and plays a coin burst that is only for show. Awake subscribes
 * to three model events and applies the present state: state changes show or hide the view, and
 * money changes rewrite the text. The burst routine converts screen pixels to canvas units and
 * starts the coins one after another, leaving each coin's motion and removal to its own tween
 * sequence. It then waits for the first coin alone.
 */
#include "gluebound/shop/CoinCounterView.h"

#include <algorithm>
#include <memory>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/HyperCore.h"
#include "gluebound/framework/helpers/IntEx.h"
#include "gluebound/framework/helpers/MissingPartLog.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/HapticType.h"
#include "platform/math/Random.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<CoinCounterView>("CoinCounterView")
                            .Base<HyperView>()
                            .Field("Text", &CoinCounterView::Text)
                            .Field("spawnDuration", &CoinCounterView::spawnDuration, 0, 60)
                            .Field("collectDuration", &CoinCounterView::collectDuration, 0, 60)
                            .Field("coinPrefab", &CoinCounterView::coinPrefab)
                            .References(gb::kTemplateReference);

constexpr float kSpreadUnits = 80.0f;
constexpr float kPauseSeconds = 0.2f;
constexpr float kFlightJitter = 0.2f;
constexpr float kCoinGapSeconds = 0.05f;

// A uniform random point inside the unit circle.
glm::vec2 InsideUnitCircle(gb::Random& random) {
  // Points in the square's corners are drawn again instead of being pulled inwards, which keeps
  // the spread even. About 79 percent of draws pass, the ratio of circle to square.
  for (;;) {
    const glm::vec2 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

void CoinCounterView::Awake() {
  HyperView::Awake();
  if (!GameModel) return;
  _stateSubscription = GameModel->StateChangedEvent.Subscribe([this] { ApplyState(); });
  _moneySubscription = GameModel->MoneyChangedEvent.Subscribe([this](int) { Refresh(); });
  _levelMoneySubscription = GameModel->LevelMoneyChangedEvent.Subscribe([this](int) { Refresh(); });
  // The events report changes only, so the state already in force has to be applied here.
  ApplyState();
}

void CoinCounterView::OnDestroy() {
  if (!GameModel) return;
  GameModel->StateChangedEvent.Unsubscribe(_stateSubscription);
  GameModel->MoneyChangedEvent.Unsubscribe(_moneySubscription);
  GameModel->LevelMoneyChangedEvent.Unsubscribe(_levelMoneySubscription);
}

void CoinCounterView::ApplyState() {
  const GameState state = GameModel->State;
  if ((state == GameState::Game || state == GameState::Shop) && GameModel->Level > 0)
    Show();
  else
    Hide();
}

void CoinCounterView::OnShow() { Refresh(); }

void CoinCounterView::Refresh() {
  if (!Text || !GameModel) return;
  // A plain int sum of two large balances could overflow, hence the saturating addition.
  Text->text = IntEx::KiloFormat(IntEx::SaturatingAdd(GameModel->Money, GameModel->LevelMoney));
}

gb::RoutineHandle CoinCounterView::CollectCoins(int number, glm::vec3 from) {
  return StartRoutine(CollectCoinsRoutine(number, from));
}

// The arguments are taken by value, because the routine runs on after the call that made it has
// returned.
gb::Routine CoinCounterView::CollectCoinsRoutine(int number, glm::vec3 from) {
  if (number <= 0) co_return;
  if (coinPrefab.empty()) {
    LogMissingPartOnce(engine(), "CoinCounterView: no coinPrefab, the coin burst is skipped");
    co_return;
  }
  // Screen pixels to the canvas units of coins laid out from this view's lower-left corner.
  const auto* own = gameObject().GetComponent<gb::UiRect>();
  const gb::Canvas* canvas = gb::RootCanvas(gameObject());
  // A missing canvas or a factor not above 0 counts as 1, so the division below is always defined.
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const glm::vec2 origin = own ? own->rect().min : glm::vec2(0.0f);
  // With the origin at (100, 50) and a scale of 2, the screen point (300, 250) becomes (100, 100).
  auto toUnits = [&](glm::vec2 screen) { return (screen - origin) / scale; };
  const glm::vec2 start = toUnits(glm::vec2(from));
  // The goal is the view's pivot: a rect of 200 by 80 pixels with a centred pivot and a scale of 2
  // gives (50, 20). Without a rect the coins fly back to where they started.
  const glm::vec2 goal = own ? toUnits(own->rect().min + own->rect().size() * own->pivot) : start;

  gb::Random& random = engine().platform().random();
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  gb::Sequence first;
  for (int i = 0; i < number; ++i) {
    gb::GameObject* copy = gb::Instantiate(coinPrefab, &transform());
    // Coins made before a failed copy still finish, since their sequences do not need this
    // routine.
    if (!copy) co_return;
    auto* rect = copy->GetComponent<gb::UiRect>();
    if (!rect) rect = copy->AddComponent<gb::UiRect>();
    // Both anchors sit in the parent's lower-left corner, the point from which `toUnits` measures.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = start;
    const glm::vec2 spread = start + InsideUnitCircle(random) * kSpreadUnits;
    // A `collectDuration` of 0.5 gives flights of 0.3 to 0.7 seconds. Below 0.2 the jitter could
    // make the time negative, hence the floor of 0.
    const float flight = std::max(0.0f, collectDuration + random.Range(-kFlightJitter, kFlightJitter));
    gb::Ref<gb::UiRect> moved(rect);
    // Makes a tween step that holds its end points by value, as it runs long after this loop pass
    // is over.
    auto moveBetween = [moved](glm::vec2 a, glm::vec2 b) {
      return [moved, a, b](float t) {
        if (moved) moved->anchoredPosition = glm::mix(a, b, t);
      };
    };
    gb::Ref<gb::GameObject> coin(copy);
    gb::Engine* owner = &engine();
    gb::Sequence sequence = tweens.CreateSequence(*copy);
    // With the default durations a coin spreads for 0.5 seconds, rests for 0.2 and flies for about
    // 0.5, so it arrives after roughly 1.2 seconds.
    sequence.Append(tweens.To(*copy, 0.0f, 1.0f, spawnDuration, moveBetween(start, spread)).SetEase(gb::Ease::OutQuart))
        .AppendInterval(kPauseSeconds)
        .Append(tweens.To(*copy, 0.0f, 1.0f, flight, moveBetween(spread, goal)).SetEase(gb::Ease::InCubic))
        .AppendCallback([coin, owner] {
          if (coin) owner->Destroy(coin.Get());
          HyperCore::Vibrate(gb::HapticType::LightImpact);
        });
    if (i == 0) first = sequence;
    // The gap shrinks as the number grows: 10 coins ask for 9 waits of 0.005 seconds, so the waits
    // add up to less than 0.05 seconds for any number. None follows the last coin.
    if (i + 1 < number) co_await gb::WaitForSecondsRealtime{kCoinGapSeconds / static_cast<float>(number)};
  }
  // A coin destroyed early (the view went with its scene) ends the wait as its arrival would.
  co_await first;
}

}  // namespace gluebound
