/*
 * Works the menus, offers and shop through the pointer, pressing one button at a time. In each
 * LateUpdate a pending release goes first, then a shown ad is waited out; after that SeenButtons
 * lists what a press would reach and the topmost screen with an answer is taken. Only when that
 * screen's Signature has held still for kStillSeconds does Choose or ChooseInShop name a button.
 * State changes feed in through OnStateChanged, whose entry count tells a screen entered anew from
 * one where the last press had no effect.
 */
#include "app/bot/ScreenBot.h"

#include <algorithm>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/HyperView.h"
#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/shop/ShopItemView.h"
#include "gluebound/ui/ExtraTapeWidthButton.h"
#include "gluebound/ui/StartScreenPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gluebound::bot {

namespace {

// An element at alpha 0.04 is passed over, while one at exactly 0.05 can still be pressed.
constexpr float kFadedOut = 0.05f;

// The screen a button belongs to: the nearest view above it, or the start menu's width offer,
// which is a widget of its own.
const gb::Component* ViewAbove(const gb::GameObject& object) {
  // The walk starts at the object itself, so a view that is its own button is found too. The
  // nearest match wins: a width offer nested in a larger view is reported as the offer, not as
  // that view.
  for (const gb::Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* view = t->gameObject().GetComponent<HyperView>()) return view;
    if (const auto* offer = t->gameObject().GetComponent<ExtraTapeWidthButton>()) return offer;
  }
  return nullptr;
}

// An object counts as being under itself. `ancestor` is only compared by address.
bool Under(const gb::GameObject& object, const gb::GameObject* ancestor) {
  for (const gb::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

// FNV-1a step: each byte is xored in before the multiplication, so the same bytes in another order
// give another hash.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

bool Has(const std::vector<std::string>& captions, const std::string& caption) {
  return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

}  // namespace

// Keeps the order of the canvas elements; LateUpdate walks the result from the back to meet the
// topmost screen first.
std::vector<SeenButton> SeenButtons(gb::Engine& engine) {
  gb::CanvasSystem& canvases = gb::CanvasSystem::Of(engine);
  // What is on screen now: since the frame's layout pass objects may have gone (a level unloaded).
  canvases.Layout();
  std::vector<SeenButton> seen;
  for (const gb::UiElement& element : canvases.elements()) {
    gb::GameObject* object = element.object;
    if (!object || !object->activeInHierarchy() || !element.interactable || element.alpha < kFadedOut) continue;
    gb::PointerHandler* handler = nullptr;
    // A disabled or non-interactable UiButton does not end the search: the object's panel, and
    // then its shop tile, may still be the handler.
    if (auto* button = object->GetComponent<gb::UiButton>(); button && button->enabled() && button->interactable)
      handler = button;
    else if (auto* panel = object->GetComponent<StartScreenPanel>(); panel && panel->enabled())
      handler = panel;
    // A shop tile takes a press only for an item it can act on (an owned one).
    auto* tile = object->GetComponent<ShopItemView>();
    if (!handler && tile && tile->enabled() && tile->IsPurchaseAvailable(tile->Model))
      handler = tile;
    if (!handler) continue;
    // Covered by something else that takes the press there: a finger would not reach it.
    if (canvases.PressHandlerAtLastLayout(element.rect.center()) != handler) continue;
    SeenButton b;
    const gb::Component* view = ViewAbove(*object);
    b.screen = view ? view->TypeName() : "";
    b.view = view ? &view->gameObject() : nullptr;
    if (const auto* text = object->GetComponentInChildren<gb::UiText>()) b.caption = text->text;
    b.rect = element.rect;
    // True only when the tile itself takes the press, not when a button or panel on the same
    // object does.
    b.tile = tile && handler == static_cast<gb::PointerHandler*>(tile);
    seen.push_back(std::move(b));
  }
  return seen;
}

// Works from its arguments alone, so LateUpdate can call it once to ask whether a screen has any
// answer and again for the real choice. No value means that nothing visible should be pressed.
std::optional<std::string> ScreenBot::Choose(const std::string& screen, const std::vector<std::string>& captions,
                                             int wonLevel, bool firstUnlockOffer, const std::string& passOver,
                                             Wishes wishes) {
  // The first pass skips the caption that had no effect last time; the second allows it again, so
  // a lone button is retried. With CLAIM passed over, CLAIM and "NO, THANKS" give "NO, THANKS",
  // but CLAIM alone gives CLAIM.
  auto pick = [&](std::initializer_list<std::string> order) -> std::optional<std::string> {
    for (const std::string& c : order)
      if (Has(captions, c) && c != passOver) return c;
    for (const std::string& c : order)
      if (Has(captions, c)) return c;
    return std::nullopt;
  };
  if (screen == "StartView") return wishes.openShop ? pick({"SHOP", ""}) : pick({""});
  if (screen == kWidthOffer) return captions.empty() ? std::nullopt : std::optional<std::string>(captions.front());
  if (screen == "VictoryView") {
    std::string multiply;
    for (const std::string& c : captions)
      if (c.rfind("GET X", 0) == 0) multiply = c;
    // Odd levels take the multiplied reward and even ones do not: level 3 presses "GET X...",
    // level 4 goes on to "NO, THANKS" or CONTINUE.
    if (wonLevel % 2 == 1 && !multiply.empty() && multiply != passOver) return multiply;
    return pick({"NO, THANKS", "CONTINUE"});
  }
  if (screen == "UnlockView") return firstUnlockOffer ? pick({"CLAIM", "NO, THANKS"}) : pick({"NO, THANKS"});
  if (screen == "GunUnlockView") return wishes.declineGuns ? pick({"NO, THANKS"}) : pick({"CLAIM", "NO, THANKS"});
  if (screen == "LoseView") return pick({"RETRY"});
  return std::nullopt;
}

// Returns one press per call and keeps its place in `visit`. The tape and selection steps are
// marked as tried before their button is looked for, so a missing button skips the step instead of
// stalling the visit. The last resort is "X"; null means that it is not visible either.
const SeenButton* ScreenBot::ChooseInShop(const std::vector<const SeenButton*>& buttons, ShopVisit& visit,
                                          const std::string& selectedTape, bool gunsToClaim) {
  auto find = [&](const std::string& caption) -> const SeenButton* {
    for (const SeenButton* b : buttons)
      if (!b->tile && b->caption == caption) return b;
    return nullptr;
  };
  // The shop opens on the tab it was left on: the tapes first.
  if (!visit.onTapes) {
    visit.onTapes = true;
    if (const SeenButton* header = find("TAPES")) return header;
  }
  if (!visit.tapeTried) {
    visit.tapeTried = true;
    if (const SeenButton* coins = find("RANDOM TAPE")) return coins;
    if (const SeenButton* rewarded = find("AD: RANDOM TAPE")) return rewarded;
  }
  if (!visit.selectTried) {
    visit.selectTried = true;
    const SeenButton* pick = nullptr;
    // Takes the first tile, but swaps it once for a different tape if it is the selected one. With
    // A selected, tiles A, B, C give B; A alone gives A.
    for (const SeenButton* b : buttons)
      if (b->tile && (!pick || (pick->caption == selectedTape && b->caption != selectedTape))) pick = b;
    if (pick) return pick;
  }
  if (gunsToClaim && visit.claims < kClaimsPerVisit) {
    // Unlike the steps above, `onGuns` is set only when the header was found, since CLAIM is
    // looked for only after the tab was pressed.
    if (!visit.onGuns) {
      if (const SeenButton* header = find("GUNS")) {
        visit.onGuns = true;
        return header;
      }
    } else if (const SeenButton* claim = find("CLAIM")) {
      ++visit.claims;
      return claim;
    }
  }
  return find("X");
}

ScreenBot::Wishes ScreenBot::WishesNow() const {
  Wishes wishes;
  const GameController* controller = _controller.Get();
  const GameModel* model = controller ? controller->GameModel() : nullptr;
  if (!model || model->Level < kShopFromLevel) return wishes;
  wishes.declineGuns = true;
  // One shop visit per level: without the level check, items still new after a visit would send
  // the bot straight back in from the start menu.
  if (model->State != GameState::StartMenu || _shoppedAtLevel == model->Level) return wishes;
  if (const ShopController* shop = engine().FindObjectOfType<ShopController>(); shop && shop->Model)
    wishes.openShop = shop->Model->HasNewItems || shop->CanUnlockAnyGun();
  return wishes;
}

void ScreenBot::Awake() {
  _controller = engine().FindObjectOfType<GameController>();
  if (GameModel* model = _controller ? _controller->GameModel() : nullptr) {
    // The handler holds a Ref and tests it, so a state change arriving after this component is
    // gone does nothing.
    gb::Ref<ScreenBot> self(this);
    _stateChanged = model->StateChangedEvent.SubscribeScoped([self] {
      if (self) self->OnStateChanged();
    });
  }
}

void ScreenBot::OnDestroy() { _stateChanged.Reset(); }

void ScreenBot::OnStateChanged() {
  // Counted before the callbacks run. LateUpdate compares this number with the one stored at its
  // last press.
  ++_stateEntries;
  if (const GameModel* model = _controller ? _controller->GameModel() : nullptr; model && model->State == GameState::Shop) {
    _visit = {};
    _shoppedAtLevel = model->Level;
  }
  if (!onStateEntered) return;
  if (const GameModel* model = _controller ? _controller->GameModel() : nullptr) onStateEntered(model->State);
}

// Covers identity, place, fade, text and image fill, so a sliding panel, a running counter or a
// filling bar all count as movement. Addresses go into the hash, so values compare only within one
// run.
std::uint64_t ScreenBot::Signature(const gb::GameObject* view) const {
  std::uint64_t h = 14695981039346656037ull;
  for (const gb::UiElement& element : gb::CanvasSystem::Of(engine()).elements()) {
    if (!element.object || !Under(*element.object, view)) continue;
    Mix(h, &element.object, sizeof element.object);
    Mix(h, &element.rect, sizeof element.rect);
    Mix(h, &element.alpha, sizeof element.alpha);
    if (const auto* text = element.object->GetComponent<gb::UiText>()) Mix(h, text->text.data(), text->text.size());
    if (const auto* image = element.object->GetComponent<gb::UiImage>()) Mix(h, &image->fillAmount, sizeof(float));
  }
  return h;
}

// True means that an ad holds the screen and LateUpdate must do nothing else, including on the
// frame that asks for the close.
bool ScreenBot::WaitForShownAd() {
  if (!ads) return false;
  const auto& shown = ads->shownAd();
  if (!shown) return false;
  if (shown->closeRequested || !closeAds) return true;
  const bool rewarded = shown->info.format == gb::AdFormat::RewardedVideo;
  // The extra quarter second lets a rewarded video run its full length first: a 5 second video is
  // closed at 5.25 seconds or later.
  const double wait = rewarded ? ads->videoSeconds() + 0.25 : kInterstitialSeconds;
  if (shown->seconds >= wait) ads->CloseShownAd();
  return true;
}

void ScreenBot::LateUpdate() {
  if (!input) return;
  const int nextFrame = engine().time().frameCount + 1;
  // Comes before the ad check, so an ad opened by the press cannot leave the pointer held down. A
  // press decided in frame 100 lands in 101 and its release in 102.
  if (_releaseNext) {
    input->Release(nextFrame);
    _releaseNext = false;
    return;
  }
  if (WaitForShownAd()) return;
  const GameController* controller = _controller.Get();
  const GameModel* model = controller ? controller->GameModel() : nullptr;
  if (!model) return;
  // Unscaled time, so a slowed or paused game does not stretch the wait for a still screen.
  const double now = engine().time().unscaledTime;

  // The topmost screen whose buttons the rules have a choice among.
  std::vector<SeenButton> seen = SeenButtons(engine());
  const Wishes wishes = WishesNow();
  const gb::GameObject* view = nullptr;
  std::string screen;
  std::vector<std::string> captions;
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
    // The width offer is taken once a level: a press that got no ad leaves it for play, and a
    // trip to the shop and back, which offers it anew, does not ask again.
    if (it->screen == kWidthOffer && _widthOfferLevel == model->Level) continue;
    std::vector<std::string> all;
    for (const SeenButton& b : seen)
      if (b.view == it->view) all.push_back(b.caption);
    // A trial call with neutral arguments. Level 0 is even, so a VictoryView counts only once "NO,
    // THANKS" or CONTINUE is visible.
    if (it->screen == "ShopView" || Choose(it->screen, all, 0, true, "", wishes)) {
      view = it->view;
      screen = it->screen;
      captions = std::move(all);
      break;
    }
  }
  if (!view) {
    // Forgets the old screen, so that one coming back must rest for the full time again.
    _lastSignature = 0;
    return;
  }
  const std::uint64_t signature = Signature(view);
  if (signature != _lastSignature) {
    _lastSignature = signature;
    _stillSince = now;
    return;
  }
  // The tiny allowance keeps rounding in the time difference from costing an extra frame.
  if (now - _stillSince < kStillSeconds - 1e-9) return;

  const SeenButton* target = nullptr;
  if (screen == "ShopView") {
    std::vector<const SeenButton*> mine;
    for (const SeenButton& b : seen)
      if (b.view == view) mine.push_back(&b);
    const ShopController* shop = engine().FindObjectOfType<ShopController>();
    const ItemModel* tape = shop ? shop->GetSelectedTape() : nullptr;
    target = ChooseInShop(mine, _visit, tape ? tape->ItemName : std::string(), shop && shop->CanUnlockAnyGun());
  } else {
    // Same view and no state entry since the last press: that press led nowhere, so another
    // caption is preferred.
    const std::string passOver =
        view == _lastView && _lastPressEntry == _stateEntries ? _lastCaption : std::string();
    const std::optional<std::string> choice =
        Choose(screen, captions, model->Level - 1, !_unlockAnswered, passOver, wishes);
    // Possible although the trial call found an answer: once an unlock offer has been answered, an
    // UnlockView showing only CLAIM is left until "NO, THANKS" appears.
    if (!choice) return;
    const auto found = std::find_if(seen.begin(), seen.end(),
                                    [&](const SeenButton& b) { return b.view == view && b.caption == *choice; });
    if (found != seen.end()) target = &*found;
  }
  if (!target) return;

  // Runs once per state entry, ahead of its first press; `_lastPressEntry` below then blocks it
  // until the next entry.
  if (_lastPressEntry != _stateEntries && beforeFirstPress) beforeFirstPress(model->State);
  input->Press(nextFrame, target->rect.center());
  _releaseNext = true;
  _presses.push_back({nextFrame, screen, target->caption});
  // Set whichever button was pressed, so later unlock offers are declined.
  if (screen == "UnlockView") _unlockAnswered = true;
  if (screen == kWidthOffer) _widthOfferLevel = model->Level;
  _lastView = view;
  _lastCaption = target->caption;
  _lastPressEntry = _stateEntries;
  // A press that changed nothing is seen as such only after the screen has rested again.
  _stillSince = now;
}

// Presses in the order made, each with the frame it was scheduled for; an empty array if there
// were none.
nlohmann::json ScreenBot::PressesJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const Press& p : _presses) out.push_back({{"frame", p.frame}, {"screen", p.screen}, {"caption", p.caption}});
  return out;
}

}  // namespace gluebound::bot
