#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gluebound/flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/ScreenRect.h"

namespace gb {
class Engine;
class GameObject;
class PublisherAds;
class ScriptedInputSource;
}  // namespace gb

namespace gluebound {

class GameController;

namespace bot {

/// One thing on the screen a finger could press: a visible, interactable button (or a tap
/// panel), with the caption written on it and the class of the screen it belongs to.
struct SeenButton {
  std::string screen;   ///< type name of the nearest view above it ("VictoryView"); "" for none
  std::string caption;  ///< the first text beneath it; "" for a panel without one
  gb::ScreenRect rect;  ///< where the last layout pass put it, screen pixels
  const gb::GameObject* view = nullptr;  ///< the view's object, to tell one showing from another
  bool tile = false;    ///< a shop tile (its caption is the item's name), not a button
};

/// What a player sees to press, in draw order: buttons that are active, interactable (their own
/// switch and their canvas groups'), not faded out, and not covered at their centre by another
/// element that takes the press.
std::vector<SeenButton> SeenButtons(gb::Engine& engine);

/// What the screen bot wants beyond each screen's own rules.
struct BotWishes {
  bool declineGuns = false;  ///< a gun offer is declined (to be claimed in the shop)
  bool openShop = false;     ///< the start menu's shop button is pressed
};

/// One visit of the screen bot to the shop: what it has tried so far.
struct BotShopVisit {
  bool onTapes = false;
  bool tapeTried = false;
  bool selectTried = false;
  bool onGuns = false;
  int claims = 0;
};

/// Taps through the screens like a finger: when the screen it looks at has been still for
/// `kStillSeconds` of real time (its rectangles, texts, fills and fades unchanged), it presses the
/// button its rule picks and releases it the next frame. Rules: the start panel; on the victory
/// screen the multiply offer after odd level indexes, else the decline or the continue; on the
/// unlock screen the first offer of the run is claimed and every later one declined; the gun offer
/// is claimed; the lose screen retries; the start menu's wider-tape offer is taken, once a level,
/// before anything else there. A button that did nothing (a rewarded offer without an ad)
/// is passed over for the screen's other choice. It sees only what `SeenButtons` lists.
///
/// From level index `kShopFromLevel` on it shops: it declines gun offers, and in the start menu,
/// once a level, when the new-items badge is on or a declined gun waits, it opens the shop, goes to
/// the tapes tab, buys a random tape (with coins when it can, else after a rewarded ad), selects an owned tape other
/// than the one in use, claims each unlocked gun on the guns tab and closes the shop.
///
/// In a window the ads stay up until closed: it closes a shown interstitial after a second and a
/// rewarded video once its reward is earned, as a player presses the ad's close button.
class ScreenBot : public gb::Component {
public:
  struct Press {
    int frame = 0;
    std::string screen;
    std::string caption;
  };

  gb::ScriptedInputSource* input = nullptr;
  /// The ad SDK: nothing is pressed while an ad is on screen.
  gb::PublisherAds* ads = nullptr;
  /// Set in a window, where shown ads stay until closed: the bot closes them.
  bool closeAds = false;
  /// Called in the frame before the first press of each entry into a state, before that press.
  std::function<void(GameState)> beforeFirstPress;
  /// Called at every entry into a state.
  std::function<void(GameState)> onStateEntered;

  /// The screen name of the start menu's wider-tape offer, which the bot takes once per entry.
  static constexpr const char* kWidthOffer = "ExtraTapeWidthButton";
  /// Real seconds the screen must rest before a press: longer than the victory routine's longest
  /// pause (0.8 s between the coin count and the unlock block), so the bot sees the whole screen.
  static constexpr double kStillSeconds = 1.0;
  /// Real seconds before a shown interstitial is closed; a rewarded video waits for its reward.
  static constexpr double kInterstitialSeconds = 1.0;
  /// The first level index at which the bot shops (the first eight play as before).
  static constexpr int kShopFromLevel = 8;
  /// Claim presses on one visit at most (a claim without an ad stays on the tile).
  static constexpr int kClaimsPerVisit = 4;

  using Wishes = BotWishes;
  using ShopVisit = BotShopVisit;

  const std::vector<Press>& presses() const { return _presses; }
  nlohmann::json PressesJson() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// The caption the rules pick among `captions` of a `screen` (a panel's is ""), none when they
  /// pick nothing. `wonLevel` is the
  /// index of the level just won; `firstUnlockOffer` whether no unlock offer was answered yet;
  /// `passOver` a caption pressed before on this showing that did nothing.
  static std::optional<std::string> Choose(const std::string& screen, const std::vector<std::string>& captions,
                                           int wonLevel, bool firstUnlockOffer, const std::string& passOver,
                                           Wishes wishes = {});
  /// The press in the shop among `buttons` (the shop's, in draw order), advancing `visit`; null
  /// when nothing is left (never: the close button ends every visit). `selectedTape` is the
  /// name of the tape in use; `gunsToClaim` whether an unlocked gun is not owned.
  static const SeenButton* ChooseInShop(const std::vector<const SeenButton*>& buttons, ShopVisit& visit,
                                        const std::string& selectedTape, bool gunsToClaim);

private:
  void OnStateChanged();
  Wishes WishesNow() const;
  /// An ad is on screen (closed here once it may be); true: nothing else to do this frame.
  bool WaitForShownAd();
  std::uint64_t Signature(const gb::GameObject* view) const;

  gb::Ref<GameController> _controller;
  gb::ScopedSubscription<> _stateChanged;
  std::vector<Press> _presses;
  std::uint64_t _lastSignature = 0;
  double _stillSince = 0;
  bool _releaseNext = false;
  bool _pressedInState = false;
  bool _unlockAnswered = false;
  const gb::GameObject* _lastView = nullptr;
  std::string _lastCaption;
  int _stateEntries = 0;
  int _lastPressEntry = -1;
  int _widthOfferLevel = -1;  // the level counter when the width offer was last pressed
  ShopVisit _visit;
  int _shoppedAtLevel = -1;  // the level counter at the last shop visit: one visit a level
};

}  // namespace bot
}  // namespace gluebound
