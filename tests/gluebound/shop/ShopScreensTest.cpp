/*
 * Plays through the shop screen by pressing its buttons and tiles, then checks what is shown
 * against the models behind it. ShopWorld builds the scene and waits in the start menu; a test
 * sets up money, progress or paging, calls Open, and presses. Rewarded offers take two steps: a
 * press sends a request to the fake ad network, and the reward follows when the test calls Finish.
 * Tiles, tabs, inventory and balance share the one world, so each table row builds a new one when
 * its presses or settings would carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gluebound/shop/RvShopItemView.h"
#include "gluebound/shop/RvShopTabView.h"
#include "gluebound/shop/ShopView.h"
#include "gluebound/shop/SoftShopItemView.h"
#include "gluebound/shop/SoftShopTabView.h"
#include "gluebound/shop/TabView.h"
#include "gluebound/ui/ScreensWorld.h"
#include "platform/analytics/RecordingAnalyticsBackend.h"
#include "platform/core/Transform.h"
#include "platform/ui/PagedScroll.h"
#include "platform/ui/UiImage.h"

namespace gluebound {
namespace {

using test::ScreensWorld;

/// The boot scene's screens and the shop screen over the small catalogue, in the start menu of
/// level index 2.
struct ShopWorld : ScreensWorld {
  ShopView* view = nullptr;
  // The shop template must be instantiated before the view is looked up. The check uses EXPECT
  // because gtest's ASSERT macros return from the function and cannot be used in a constructor.
  explicit ShopWorld(int level = 2) : ScreensWorld(level) {
    gb::Instantiate("templates/ui/Shop.json");
    view = View<ShopView>();
    EXPECT_TRUE(RunUntil(GameState::StartMenu));
  }
  template <typename T>
  T* Tab() const {
    // Inactive objects are included because the tab behind the current one is switched off and
    // would otherwise not be found.
    return engine.FindObjectOfType<T>(/*includeInactive=*/true);
  }
  // A frame runs after the request so the screen can settle before a test reads it.
  void Open() {
    controller->Shop();
    Frames(1);
  }
  void Close() { ScreensWorld::Click(view->CloseButton); }
  // Finds the header through the tab object it points to, so the order of the headers does not
  // matter.
  void ShowGuns() {
    for (TabView* header : engine.FindObjectsOfType<TabView>())
      if (header->Tab.Get() == &Tab<RvShopTabView>()->gameObject()) ScreensWorld::Click(header->TabButton);
    Frames(1);
  }
  template <typename Tile>
  Tile* TileOf(const ItemModel* item) const {
    // Tiles are matched by item pointer, on hidden tabs too. The result is null when no tile shows
    // the item, so callers that are not sure of it assert first.
    for (Tile* tile : engine.FindObjectsOfType<Tile>(/*includeInactive=*/true))
      if (tile->Model == item) return tile;
    return nullptr;
  }
  // An unset reference counts as off. Only the object's own flag is read, so a mark inside a
  // hidden tab can still report on.
  static bool On(const gb::Ref<gb::GameObject>& mark) { return mark && mark->activeSelf(); }
  static bool ButtonOn(const gb::Ref<gb::UiButton>& b) { return b && b->gameObject().activeSelf(); }
  int OwnedTapes() const {
    int n = 0;
    // Each comparison adds 0 or 1. The default tape is counted, so a new world starts at 1.
    for (const ItemModel* item : inventory.Items) n += item->Type == ItemType::Tape && item->IsPurchased;
    return n;
  }
};

TEST(ShopScreens, TilesShowOwnedClaimableAndLockedItemsPerTab) {
  ShopWorld w;
  // Progress is set before Open, so the first drawing of the tiles already reflects it.
  w.trackTape->UnlockProgress = 100;  // claimable
  w.stageGun->UnlockProgress = 100;
  w.Open();
  struct Case {
    const char* name;
    ItemModel* item;
    bool hidden, lockMark, tinted, claim, lockedButton;
  };
  // The coins tab hides every tape not owned; the rewarded tab shows a claimable gun under its
  // lock mark with the claim button.
  const Case soft[] = {
      {"owned tape", w.defaultTape, false, false, false, false, false},
      {"claimable tape", w.trackTape, true, false, true, false, false},
      {"locked tape", w.secondTape, true, false, false, false, false},
  };
  for (const Case& c : soft) {
    SCOPED_TRACE(c.name);
    SoftShopItemView* tile = w.TileOf<SoftShopItemView>(c.item);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(ShopWorld::On(tile->HiddenImage), c.hidden);
    EXPECT_EQ(ShopWorld::On(tile->LockedImage), c.lockMark);
    // Compares two booleans, so a row with tinted false fails if the thumbnail does have the
    // locked colour.
    EXPECT_EQ(tile->ThumbImage->color == tile->LockedColor, c.tinted);
    EXPECT_EQ(tile->ThumbImage->sprite, c.item->Thumb);
  }
  w.ShowGuns();
  ASSERT_TRUE(w.Tab<RvShopTabView>()->gameObject().activeInHierarchy());
  EXPECT_FALSE(w.Tab<SoftShopTabView>()->gameObject().activeInHierarchy());
  // Changing the model does not count on the open tab noticing; Refresh redraws the tiles from the
  // new progress.
  w.stageGun->UnlockProgress = 0;
  w.Tab<RvShopTabView>()->Refresh(nullptr);
  const Case rv[] = {
      {"owned gun", w.defaultGun, false, false, false, false, false},
      {"locked gun", w.stageGun, true, false, false, false, true},
  };
  for (const Case& c : rv) {
    SCOPED_TRACE(c.name);
    RvShopItemView* tile = w.TileOf<RvShopItemView>(c.item);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(ShopWorld::On(tile->HiddenImage), c.hidden);
    EXPECT_EQ(ShopWorld::On(tile->LockedImage), c.lockMark);
    EXPECT_EQ(ShopWorld::ButtonOn(tile->UnlockButton), c.claim);
    EXPECT_EQ(ShopWorld::ButtonOn(tile->LockedButton), c.lockedButton);
  }
  // The same gun goes back to full progress: the cover is lifted, the lock mark and tint stay, and
  // the claim button takes the place of the locked one.
  w.stageGun->UnlockProgress = 100;
  w.Tab<RvShopTabView>()->Refresh(nullptr);
  RvShopItemView* gun = w.TileOf<RvShopItemView>(w.stageGun);
  EXPECT_FALSE(ShopWorld::On(gun->HiddenImage));
  EXPECT_TRUE(ShopWorld::On(gun->LockedImage));
  EXPECT_TRUE(gun->ThumbImage->color == gun->LockedColor);
  EXPECT_TRUE(ShopWorld::ButtonOn(gun->UnlockButton));
  EXPECT_FALSE(ShopWorld::ButtonOn(gun->LockedButton));
}

// One tape is owned, so the price is 500 and the rewarded half is 250. 499 covers only the
// rewarded offer, 500 covers both and 249 neither. With all tapes owned both buttons disappear,
// even with 100000 coins.
TEST(ShopScreens, RandomTapeButtonsShowPricesAndArePressableWhenAffordable) {
  struct Case {
    const char* name;
    int money;
    bool allOwned;
    bool shown, coinPressable, rewardedPressable;
  };
  const Case cases[] = {
      {"499 coins", 499, false, true, false, true},
      {"500 coins", 500, false, true, true, true},
      {"249 coins", 249, false, true, false, false},
      {"every tape owned", 100000, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopWorld w;
    w.model.Money = c.money;
    // These two are the tapes the small catalogue leaves unowned, so marking them leaves nothing
    // to buy.
    if (c.allOwned) w.trackTape->IsPurchased = w.secondTape->IsPurchased = true;
    w.Open();
    SoftShopTabView* tab = w.Tab<SoftShopTabView>();
    EXPECT_EQ(ShopWorld::ButtonOn(tab->UnlockRandomButton), c.shown);
    EXPECT_EQ(ShopWorld::ButtonOn(tab->UnlockRewardedButton), c.shown);
    // Hidden buttons have no price or pressable state worth checking.
    if (!c.shown) continue;
    EXPECT_EQ(tab->UnlockRandomButton->interactable, c.coinPressable);
    EXPECT_EQ(tab->UnlockRewardedButton->interactable, c.rewardedPressable);
    EXPECT_EQ(ScreensWorld::Text(tab->UnlockRandomText), "500");
    EXPECT_EQ(ScreensWorld::Text(tab->UnlockRewardText), "250");
    // A press the balance does not cover does nothing, pressable or not.
    if (!c.coinPressable) {
      ScreensWorld::Click(tab->UnlockRandomButton);
      EXPECT_EQ(w.OwnedTapes(), 1);
      EXPECT_EQ(w.model.Money, c.money);
    }
  }
}

TEST(ShopScreens, BuyingATapeForCoinsSelectsItScrollsToItAndChargesThePriceShown) {
  ShopWorld w;
  w.model.Money = 700;
  w.Tab<SoftShopTabView>()->ItemsPerPage = 1;  // a page per tape, so the bought one is on a later page
  w.Open();
  SoftShopTabView* tab = w.Tab<SoftShopTabView>();
  // The price is read before the press, because the purchase raises the label to 1000.
  const int shown = std::stoi(ScreensWorld::Text(tab->UnlockRandomText));
  ScreensWorld::Click(tab->UnlockRandomButton);
  // The pick is random, so the bought tape is found through the selection it causes.
  ItemModel* bought = w.shop->GetSelectedTape();
  ASSERT_NE(bought, w.defaultTape);
  EXPECT_TRUE(bought->IsPurchased);
  EXPECT_EQ(w.model.Money, 700 - shown);
  // The parent of a tile is its page, so that page's sibling index is the page number the scroll
  // should have reached.
  EXPECT_EQ(tab->ScrollContainer->currentPage(), w.TileOf<SoftShopItemView>(bought)->transform().parent()->GetSiblingIndex());
  EXPECT_NE(tab->ScrollContainer->currentPage(), 0);
  EXPECT_TRUE(ShopWorld::On(w.TileOf<SoftShopItemView>(bought)->SelectedTopImage));
  EXPECT_FALSE(ShopWorld::On(w.TileOf<SoftShopItemView>(w.defaultTape)->SelectedImage));
  EXPECT_EQ(ScreensWorld::Text(tab->UnlockRandomText), "1000");
  // 700 - 500 leaves 200, below the next price of 1000 for two owned tapes.
  EXPECT_FALSE(tab->UnlockRandomButton->interactable) << "200 coins left";
  // A purchase is logged as one action; the selection that comes with it adds no separate "select"
  // entry.
  ASSERT_EQ(w.view->actions().size(), 1u);
  const ShopView::Action& a = w.view->actions()[0];
  EXPECT_EQ(a.action, "randomTape");
  EXPECT_EQ(a.item, bought->ItemName);
  EXPECT_EQ(a.price, 500);
  EXPECT_EQ(a.moneyBefore, 700);
  EXPECT_EQ(a.moneyAfter, 200);
  int design = 0;
  for (const gb::AnalyticsEvent& e : w.ctx.analytics->events)
    design += e.kind == gb::AnalyticsEvent::Kind::Design && e.id == "Shop Random Tape";
  // Exactly one analytics event, so one press is not reported twice.
  EXPECT_EQ(design, 1);

  // Pressing an owned tile selects it; a tile not owned takes no press.
  SoftShopItemView* plain = w.TileOf<SoftShopItemView>(w.defaultTape);
  // Picks whichever of the two tapes was not bought, which keeps the check valid for either random
  // result.
  SoftShopItemView* other = w.TileOf<SoftShopItemView>(bought == w.trackTape ? w.secondTape : w.trackTape);
  other->OnPointerDown({});
  other->OnPointerClick({});
  // An unowned tile does not even shrink under the finger, while the owned one below goes to 0.9
  // of its default scale.
  EXPECT_EQ(other->transform().localScale(), other->defScale);
  EXPECT_EQ(w.shop->GetSelectedTape(), bought);
  plain->OnPointerDown({});
  EXPECT_EQ(plain->transform().localScale().x, 0.9f * plain->defScale.x);
  plain->OnPointerUp({});
  plain->OnPointerClick({});
  EXPECT_EQ(w.shop->GetSelectedTape(), w.defaultTape);
  EXPECT_TRUE(ShopWorld::On(plain->SelectedImage));
  EXPECT_FALSE(ShopWorld::On(w.TileOf<SoftShopItemView>(bought)->SelectedImage));
  EXPECT_EQ(w.view->actions().back().action, "select");
}

// Three catalogue tapes plus 4 extra make 7. At 6 a page that is 2 pages, the last holding 1 real
// tile and 5 placeholders. Zero a page counts as 1, which gives 3 pages of one tile and a log
// line.
TEST(ShopScreens, PagesHoldItemsPerPageTilesWithPlaceholdersAndADotEach) {
  struct Case {
    const char* name;
    int extraTapes, perPage, fakes;
    int pages, tilesOnLastPage, realOnLastPage;
    bool logged;
  };
  const Case cases[] = {
      {"7 tapes, 6 a page, 5 placeholders", 4, 6, 5, 2, 6, 1, false},
      {"3 tapes, 0 a page is taken as 1", 0, 0, 0, 3, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopWorld w;
    // The index becomes the last digit of the id, so the ids keep their length for up to ten extra
    // tapes.
    for (int i = 0; i < c.extraTapes; ++i)
      w.Item("ExtraTape" + std::to_string(i), ItemType::Tape, "00000000-0000-4000-8000-00000000010" + std::to_string(i));
    SoftShopTabView* tab = w.Tab<SoftShopTabView>();
    // Paging is set before Open, which lays out the pages from these values.
    tab->ItemsPerPage = c.perPage;
    tab->NumFakeItems = c.fakes;
    w.Open();
    gb::Transform& pages = tab->Content->transform();
    // Asserted, not just expected, because the last page is fetched by this count further down.
    ASSERT_EQ(pages.childCount(), c.pages);
    EXPECT_EQ(tab->PaginatorContainer->transform().childCount(), c.pages);
    EXPECT_EQ(tab->ScrollContainer->pageCount(), c.pages);
    const std::vector<SoftShopItemView*> last =
        pages.GetChild(c.pages - 1)->gameObject().GetComponentsInChildren<SoftShopItemView>(true);
    ASSERT_EQ(static_cast<int>(last.size()), c.tilesOnLastPage);
    // A placeholder's Model is not among the inventory's items, which is how it is told apart from
    // a real tile.
    const int real = static_cast<int>(std::count_if(last.begin(), last.end(), [&](const SoftShopItemView* t) {
      return std::find(w.inventory.Items.begin(), w.inventory.Items.end(), t->Model) != w.inventory.Items.end();
    }));
    EXPECT_EQ(real, c.realOnLastPage);
    const bool logged = std::any_of(w.log.Lines().begin(), w.log.Lines().end(), [](const gb::LogLine& l) {
      return l.text.find("ItemsPerPage 0 is taken as 1") != std::string::npos;
    });
    EXPECT_EQ(logged, c.logged);
  }
}

TEST(ShopScreens, AClaimedGunIsOwnedSelectedAndPlaysItsEffectOnceWhateverThePresses) {
  ShopWorld w;
  w.stageGun->UnlockProgress = 100;
  w.Open();
  w.ShowGuns();
  RvShopTabView* tab = w.Tab<RvShopTabView>();
  RvShopItemView* tile = w.TileOf<RvShopItemView>(w.stageGun);
  ScreensWorld::Click(tile->UnlockButton);
  ScreensWorld::Click(tile->UnlockButton);  // a double press while the ad runs
  // A press on another tile during the ad must not change the selection either; the single logged
  // action below confirms that it was ignored.
  w.TileOf<RvShopItemView>(w.defaultGun)->OnPointerClick({});
  EXPECT_EQ(w.network->requests, 1);
  EXPECT_TRUE(tab->RequestPending());
  // The claim has to go to the gun the request was made for, not to whatever Selected holds when
  // the result arrives.
  tab->Selected = w.defaultGun;  // whatever names another tile by the time the ad ends
  w.network->Finish(true);
  // The second result arrives after the request was settled, so it must neither take the gun back
  // nor start anything new.
  w.network->Finish(false);  // the same video's close
  EXPECT_TRUE(w.stageGun->IsPurchased);
  EXPECT_EQ(w.shop->GetSelectedGun(), w.stageGun);
  EXPECT_TRUE(tile->UnlockFx->activeSelf());
  EXPECT_FALSE(ShopWorld::ButtonOn(tile->UnlockButton));
  EXPECT_TRUE(ShopWorld::On(tile->SelectedTopImage));
  ASSERT_EQ(w.view->actions().size(), 1u);
  EXPECT_EQ(w.view->actions()[0].action, "claimGun");
  EXPECT_EQ(w.view->actions()[0].item, w.stageGun->ItemName);
  w.Seconds(1);
  EXPECT_FALSE(tile->UnlockFx->activeSelf()) << "the effect ends by itself";
}

// Watching to the end costs the discounted 250, so 499 becomes 249 with a second tape. Closing the
// ad early or leaving the shop costs nothing and gives nothing.
TEST(ShopScreens, ARewardedRequestPaysOnlyWhenWatchedAndNeverAfterTheShopClosed) {
  struct Case {
    const char* name;
    bool closeFirst, watched;
    int tapesAfter, moneyAfter;
  };
  const Case cases[] = {
      {"watched", false, true, 2, 249},
      {"closed early", false, false, 1, 499},
      {"shop closed before the result", true, true, 1, 499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopWorld w;
    w.model.Money = 499;
    w.Open();
    SoftShopTabView* tab = w.Tab<SoftShopTabView>();
    ScreensWorld::Click(tab->UnlockRewardedButton);
    // The repeated press and the coin press fall while the request is open, and the network must
    // still see one request.
    ScreensWorld::Click(tab->UnlockRewardedButton);
    ScreensWorld::Click(tab->UnlockRandomButton);
    EXPECT_EQ(w.network->requests, 1);
    if (c.closeFirst) {
      w.Close();
      EXPECT_EQ(w.model.State, GameState::StartMenu);
    }
    // In the last case the result is a success, but the shop is already closed, so it must be
    // discarded without touching tapes or money.
    w.network->Finish(c.watched);
    EXPECT_EQ(w.OwnedTapes(), c.tapesAfter);
    EXPECT_EQ(w.model.Money, c.moneyAfter);
    EXPECT_FALSE(tab->RequestPending());
    if (c.closeFirst) {
      // Opened again, the tab takes a press at once.
      w.Open();
      // A pending mark left over from the closed shop would swallow this press, and the request
      // count would stay at 1.
      ScreensWorld::Click(tab->UnlockRewardedButton);
      EXPECT_EQ(w.network->requests, 2);
      w.network->Finish(true);
      EXPECT_EQ(w.OwnedTapes(), 2);
    }
  }
}

TEST(ShopScreens, OpeningTheShopClearsTheBadgeAndTheHeadersSwitchTabs) {
  ShopWorld w;
  w.inventory.HasNewItems = true;
  w.Open();
  EXPECT_TRUE(w.view->IsViewActive());
  EXPECT_FALSE(w.inventory.HasNewItems);
  std::vector<TabView*> headers = w.engine.FindObjectsOfType<TabView>();
  ASSERT_EQ(headers.size(), 2u);
  // The search result is not assumed to be in screen order; the sibling index decides which header
  // is first.
  TabView* first = headers[0]->transform().GetSiblingIndex() == 0 ? headers[0] : headers[1];
  TabView* second = first == headers[0] ? headers[1] : headers[0];
  ScreensWorld::Click(second->TabButton);
  EXPECT_TRUE(second->Tab->activeSelf());
  EXPECT_FALSE(first->Tab->activeSelf());
  // With two headers, index 1 is the last sibling, so a press moves its header to the end and the
  // other one drops to 0.
  EXPECT_EQ(second->transform().GetSiblingIndex(), 1) << "the pressed header is drawn over the other";
  ScreensWorld::Click(first->TabButton);
  EXPECT_TRUE(first->Tab->activeSelf());
  EXPECT_FALSE(second->Tab->activeSelf());
  EXPECT_EQ(first->transform().GetSiblingIndex(), 1);
  // Closing must undo both halves of opening: the game state returns to the start menu and the
  // view becomes inactive.
  w.Close();
  EXPECT_EQ(w.model.State, GameState::StartMenu);
  EXPECT_FALSE(w.view->IsViewActive());
}

}  // namespace
}  // namespace gluebound
