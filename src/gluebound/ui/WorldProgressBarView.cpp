/*
 * Shows or hides the world row as the game state changes and fills it with one marker per level of
 * the current world. A state change leads through Show to OnShow and BuildRow, which empties the
 * container, finds the current level's position among its world's levels, and places the markers
 * around that position. Shop items then replace the look of the markers whose levels they belong
 * to, and the world icons are set last. The loader is looked up in Start and again in BuildRow if
 * it was not found.
 */
#include "gluebound/ui/WorldProgressBarView.h"

#include <cmath>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/ui/WorldMarker.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<WorldProgressBarView>("WorldProgressBarView")
                            .Base<HyperView>()
                            .Field("CurrentWorldSprite", &WorldProgressBarView::CurrentWorldSprite)
                            .Field("NextWorldSprite", &WorldProgressBarView::NextWorldSprite)
                            .Field("LevelMarkerPrefab", &WorldProgressBarView::LevelMarkerPrefab)
                            .References(gb::kTemplateReference)
                            .Field("CurrentLevelText", &WorldProgressBarView::CurrentLevelText)
                            .Field("LevelsContainer", &WorldProgressBarView::LevelsContainer)
                            .Field("NumTutorialLevels", &WorldProgressBarView::NumTutorialLevels)
                            .Hidable();

constexpr float kPopScale = 1.4f;
constexpr float kPopSeconds = 0.08f;
constexpr float kPopStart = 1.0f;
constexpr float kPopStagger = 0.05f;
// Added to a position under 100 this gives a negative index, which no marker has.
constexpr int kNoForecast = -100;
}  // namespace

int WorldProgressBarView::ForecastOffset(int unlockProgress, int unlockAmount) {
  // An item that never advances has no place in the row (and no infinity to turn into an int).
  if (unlockAmount <= 0) return kNoForecast;
  // Counts the whole steps that still fit before 100. Progress 40 with amount 25 gives 60 / 25 =
  // 2.4, floored to 2, so the offset is 1, the marker after the current one. Progress 75 leaves
  // exactly one step and gives 0, the current marker itself.
  const float steps = (100.0f - static_cast<float>(unlockProgress)) / static_cast<float>(unlockAmount);
  return static_cast<int>(std::floor(steps)) - 1;
}

void WorldProgressBarView::Start() {
  levelLoader = engine().FindObjectOfType<HyperLoader>();
  if (!GameModel) return;
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  // The event reports only later changes, so the state already in force is applied once by hand.
  OnStateChanged();
}

// The subscription's callback captures this, so it must not outlive the view.
void WorldProgressBarView::OnDestroy() { _stateChanged.Reset(); }

void WorldProgressBarView::OnStateChanged() {
  // The comparison is strict: with NumTutorialLevels = 3 the row first appears at level 4.
  const bool shown = GameModel->State == GameState::StartMenu && GameModel->Level > NumTutorialLevels;
  // Acting only on a real change keeps repeated events from rebuilding a row that is already
  // showing.
  if (shown && !IsViewActive()) Show();
  if (!shown && IsViewActive()) Hide();
}

void WorldProgressBarView::OnShow() { BuildRow(); }

void WorldProgressBarView::BuildRow() {
  const int level = GameModel ? GameModel->Level : 0;
  if (gb::UiText* text = CurrentLevelText.Get()) text->text = "LEVEL " + std::to_string(level);
  gb::UiRect* container = LevelsContainer.Get();
  if (container) {
    gb::Transform& row = container->transform();
    // Runs from the last child down because detaching a child shifts the indices of those after
    // it; counting up would skip markers.
    for (int i = row.childCount() - 1; i >= 0; --i) {
      gb::GameObject& old = row.GetChild(i)->gameObject();
      // Destruction waits for the frame's end; detached now, the old markers leave the row at once.
      old.transform().SetParent(nullptr);
      engine().Destroy(&old);
    }
  }
  if (!levelLoader) levelLoader = engine().FindObjectOfType<HyperLoader>();
  const HyperLoader* loader = levelLoader.Get();
  if (!loader || !loader->CurrentLevel) {
    if (View) View->SetActive(false);
    return;
  }
  const SceneWrapper& current = *loader->CurrentLevel;
  std::vector<const SceneWrapper*> worldLevels;
  int a = -1;
  for (const SceneWrapper& entry : loader->Levels) {
    if (entry.world != current.world) continue;
    // The position counts only levels of this world, not the whole list. If an entry equal to the
    // current level occurs twice, the first one counts.
    if (a < 0 && entry == current) a = static_cast<int>(worldLevels.size());
    worldLevels.push_back(&entry);
  }
  if (a < 0) {
    // The current level is not in the list (a level loaded by build index): no row to place it in.
    if (View) View->SetActive(false);
    return;
  }

  ShopController* shop = engine().FindObjectOfType<ShopController>();
  std::vector<const ItemModel*> levelItems;
  // A negative UnlockLevel marks an item that no level hands out, so it never reaches the row.
  if (shop && shop->Model)
    for (const ItemModel* item : shop->Model->Items)
      if (item && item->UnlockLevel >= 0) levelItems.push_back(item);
  const ItemModel* trackItem = shop ? shop->GetCurrentUnlockableItem(ItemType::Tape) : nullptr;
  const int b = trackItem ? ForecastOffset(trackItem->UnlockProgress, trackItem->UnlockAmount) : kNoForecast;

  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  const int count = static_cast<int>(worldLevels.size());
  // Without a container no markers are made, but the world icons below are still set.
  for (int i = 0; container && i < count; ++i) {
    gb::GameObject* object = gb::Instantiate(LevelMarkerPrefab, &container->transform());
    WorldMarker* marker = object ? object->GetComponent<WorldMarker>() : nullptr;
    if (!marker) {
      gb::Log::Error("WorldProgressBarView: the marker template '" + LevelMarkerPrefab + "' has no WorldMarker");
      if (object) engine().Destroy(object);
      return;
    }
    if (auto* rect = object->GetComponent<gb::UiRect>()) {
      // Side by side across the container, centred.
      const float width = rect->sizeDelta.x * 1.15f;
      // With three markers and a width of 115 the positions are -115, 0 and 115.
      rect->anchoredPosition.x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * width;
    }
    // Has to precede SetHasNewItem, which reads the Current layer set here and whose icons this
    // call would clear.
    marker->SetStatus(i == a, i < a, worldLevels[static_cast<std::size_t>(i)]->boss);
    for (const ItemModel* item : levelItems)
      if (item->UnlockLevel == i + level - a) marker->SetHasNewItem(*item, false);
    // The forecast is a position relative to the current marker. One that falls outside the row
    // matches no i, and a boss marker keeps its own look.
    if (trackItem && i == a + b && !worldLevels[static_cast<std::size_t>(i)]->boss)
      marker->SetHasNewItem(*trackItem, false);
    // Two yoyo loops make one pop, up to 1.4 and back. The delay grows along the row, so marker 0
    // starts after 1.0 s and marker 3 after 1.15 s.
    tweens.DOScale(object->transform(), kPopScale, kPopSeconds)
        .SetLoops(2, gb::LoopType::Yoyo)
        .SetDelay(kPopStart + kPopStagger * static_cast<float>(i));
  }

  const std::vector<std::string>& icons = loader->WorldIcons;
  const int world = current.world;
  if (world < 0 || icons.empty() || world >= static_cast<int>(icons.size())) {
    if (gb::UiImage* image = CurrentWorldSprite.Get()) image->gameObject().SetActive(false);
    if (gb::UiImage* image = NextWorldSprite.Get()) image->gameObject().SetActive(false);
    return;
  }
  if (gb::UiImage* image = CurrentWorldSprite.Get()) {
    // An earlier build may have hidden the image for a world without an icon.
    image->gameObject().SetActive(true);
    image->sprite = icons[static_cast<std::size_t>(world)];
  }
  if (gb::UiImage* image = NextWorldSprite.Get()) {
    image->gameObject().SetActive(true);
    // Wraps around, so the last world shows the first icon as the next: with 5 icons, world 4
    // gives 5 % 5 = 0.
    image->sprite = icons[static_cast<std::size_t>(world + 1) % icons.size()];
  }
}

}  // namespace gluebound
