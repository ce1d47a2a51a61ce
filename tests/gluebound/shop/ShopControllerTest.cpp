/*
 * Runs items, the inventory and the shop controller against a small catalogue built in code, with
 * no screens involved. A test fills a ShopRig with items, calls Start to list them and wake the
 * controller, then sets progress, ownership or money and calls the controller. Start comes after
 * the last Add, because it builds the inventory from the items made so far. Results are read from
 * return values, model fields, the selection event and the text of the saved records. The rig owns
 * the models, so they outlive a controller, which the restart test relies on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ShopRig.h"
#include "gluebound/framework/saves/SaveMeEx.h"

namespace gluebound {
namespace {

using test::ShopRig;

// A null pointer becomes "none", so a list with a gap compares and prints as text instead of
// crashing.
std::vector<std::string> Names(const std::vector<ItemModel*>& items) {
  std::vector<std::string> names;
  for (const ItemModel* item : items) names.push_back(item ? item->name() : "none");
  return names;
}

// Reset takes ownership from IsDefault and leaves that flag alone, so the flag is set before each
// call. The second Reset also proves that ownership is withdrawn, not just granted.
TEST(ItemModelTest, ResetOwnsExactlyTheDefaultsAndUnlockingNeedsAFullHundred) {
  ItemModel item;
  item.IsDefault = true;
  item.Reset();
  EXPECT_TRUE(item.IsUnlocked());
  EXPECT_TRUE(item.IsPurchased);
  item.IsDefault = false;
  item.Reset();
  EXPECT_FALSE(item.IsPurchased);
  // 99 and 100 sit on either side of the boundary: the last percent decides.
  item.UnlockProgress = 99;
  EXPECT_FALSE(item.IsUnlocked());
  item.UnlockProgress = 100;
  EXPECT_TRUE(item.IsUnlocked());
}

TEST(InventoryModelTest, SelectingATapeChangesOnlyTheTapeIdAndRaisesOnceWithIt) {
  ShopRig rig;
  rig.WithDefaults();
  ItemModel& tape = rig.Add("T1", ItemType::Tape);
  rig.inventory.SetEntries({{"", &rig.Item("T0"), ""}, {"", &rig.Item("G0"), ""}, {"", &tape, ""}});
  rig.inventory.SaveSelectItem(tape);  // no handler: the id changes all the same
  EXPECT_EQ(rig.inventory.SelectedTapeId, tape.Id);
  // The handler joins after the first selection, so the list can hold only what the second one
  // raises. Comparing the whole list checks both which item was raised and that it was raised
  // once.
  std::vector<ItemModel*> raised;
  rig.inventory.ItemSelectedEvent.Subscribe([&](ItemModel* item) { raised.push_back(item); });
  rig.inventory.SaveSelectItem(rig.Item("T0"));
  EXPECT_EQ(Names(raised), std::vector<std::string>{"T0"});
  // The inventory reports just what is stored. Falling back to a default item is left to the
  // controller's GetSelectedGun and GetSelectedTape.
  EXPECT_FALSE(rig.inventory.SelectedGunId.has_value());
  EXPECT_EQ(rig.inventory.SelectedGun(), nullptr);  // a default gun exists, but none is selected
}

// Three decoys come first: Plain has the lowest order but is not Unlockable, DefaultOnTrack is
// owned from the start, and Done is complete. FirstA is added after LaterB, so picking it shows
// that UnlockOrder outranks catalogue position.
TEST(ShopControllerTest, TheTrackTakesTheLowestOrderNotYetUnlockedAndClampsTheAdvance) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("Plain", ItemType::Tape, [](ItemModel& m) { m.UnlockOrder = -5; });  // not on the track
  rig.Add("DefaultOnTrack", ItemType::Tape, [](ItemModel& m) { m.Unlockable = m.IsDefault = true, m.UnlockAmount = 5; });
  rig.Add("Done", ItemType::Tape, [](ItemModel& m) { m.Unlockable = true, m.UnlockAmount = 5; });
  rig.Add("LaterB", ItemType::Tape, [](ItemModel& m) { m.Unlockable = true, m.UnlockOrder = 2, m.UnlockAmount = 25; });
  rig.Add("FirstA", ItemType::Tape, [](ItemModel& m) { m.Unlockable = true, m.UnlockOrder = 1, m.UnlockAmount = 25; });
  rig.Add("TieA", ItemType::Tape, [](ItemModel& m) { m.Unlockable = true, m.UnlockOrder = 2, m.UnlockAmount = 50; });
  ShopController& shop = rig.Start();
  rig.Item("Done").UnlockProgress = 100;
  // One win adds 25, so 90 becomes 115. That passes 100, which makes the forecast true and the
  // stored value clamp.
  rig.Item("FirstA").UnlockProgress = 90;

  EXPECT_EQ(shop.GetCurrentUnlockableItem(ItemType::Tape), &rig.Item("FirstA"));
  EXPECT_EQ(shop.GetCurrentUnlockableItem(ItemType::Gun), nullptr);
  EXPECT_TRUE(shop.WillItemUnlocked(ItemType::Tape));
  shop.IncreaseUnlockProgress(ItemType::Tape);
  EXPECT_EQ(rig.Item("FirstA").UnlockProgress, 100);  // not 115
  // The advance is written to the item's own record within the same call, with no separate save
  // step.
  EXPECT_NE(rig.SaveText("FirstA").find("\"UnlockProgress\":100"), std::string::npos);

  // Equal UnlockOrder: the earlier catalogue entry; progress never carries over.
  EXPECT_EQ(shop.GetCurrentUnlockableItem(ItemType::Tape), &rig.Item("LaterB"));
  EXPECT_FALSE(shop.WillItemUnlocked(ItemType::Tape));
  shop.IncreaseUnlockProgress(ItemType::Tape);
  // A result of 25 proves two things: the 15 left over from FirstA was dropped, since it would
  // give 40, and WillItemUnlocked did not advance the item itself, since that would give 50.
  EXPECT_EQ(rig.Item("LaterB").UnlockProgress, 25);

  // A gun without a track: both calls are harmless.
  EXPECT_FALSE(shop.WillItemUnlocked(ItemType::Gun));
  // Nothing is asserted here; the call passes by returning without a track item to work on.
  shop.IncreaseUnlockProgress(ItemType::Gun);
}

// The rows with a positive amount fit (100 - progress) / amount in whole numbers, less one. 50 and
// 25 give 50 / 25 = 2, so 1; 0 and 34 give 100 / 34 = 2, so 1 again. The value -100 means no
// forecast, both for an amount of zero or less and for a type with no track item.
TEST(ShopControllerTest, TheForecastCountsWinsAndGivesNoneForAnAmountThatNeverCompletes) {
  struct Case {
    int progress, amount, forecast;
  } cases[] = {
      {60, 25, 0}, {50, 25, 1}, {0, 34, 1}, {99, 1, 0}, {0, 1, 99}, {10, 0, -100}, {10, -20, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " + " << c.amount);
    ShopRig rig;
    rig.WithDefaults();
    rig.Add("Next", ItemType::Tape, [&](ItemModel& m) { m.Unlockable = true, m.UnlockAmount = 1; });
    ShopController& shop = rig.Start();
    // Set after the catalogue check, which would leave an item with such an amount out.
    rig.Item("Next").UnlockAmount = c.amount;
    rig.Item("Next").UnlockProgress = c.progress;
    EXPECT_EQ(shop.UnlockForecast(ItemType::Tape), c.forecast);
    EXPECT_EQ(shop.UnlockForecast(ItemType::Gun), -100);  // no track item
  }
}

// The full price is the base price times the number of owned tapes, 500 x 2 = 1000. The discount
// applies to that product before it is capped: 1,000,000,000 x 3 caps at INT_MAX, yet half of the
// uncapped product still fits and gives 1,500,000,000.
TEST(ShopControllerTest, PricesAndAffordabilityFollowOwnedTapesAndSaturate) {
  struct Case {
    int price, discount, ownedTapes, money;
    int full, discounted;
    bool canFull, canDiscount;
  } cases[] = {
      {500, 50, 1, 499, 500, 250, false, true},
      {500, 50, 1, 500, 500, 250, true, true},
      {500, 50, 1, 249, 500, 250, false, false},
      {500, 50, 2, 999, 1000, 500, false, true},
      {500, 50, 3, 1500, 1500, 750, true, true},
      {500, 30, 1, 349, 500, 150, false, false},  // threshold keeps 70 %, the charge is 30 %
      {500, 30, 1, 350, 500, 150, false, true},
      {5, 50, 1, 0, 5, 2, false, false},  // 2.5 rounds half to even
      {7, 50, 1, 3, 7, 4, false, true},   // 3.5 rounds to 4; the threshold 3.5 truncates to 3
      // n x price beyond the 32-bit range saturates instead of wrapping to a negative price.
      {INT_MAX, 50, 3, INT_MAX - 1, INT_MAX, INT_MAX, false, false},
      {INT_MAX, 50, 3, INT_MAX, INT_MAX, INT_MAX, true, true},
      {1'000'000'000, 50, 3, 0, INT_MAX, 1'500'000'000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.price << " x " << c.ownedTapes << " at " << c.discount << "%, money "
                                    << c.money);
    ShopRig rig;
    rig.globals.TapeUnlockPrice = c.price;
    rig.globals.TapeUnlockRewardedDiscount = c.discount;
    rig.WithDefaults();
    // Four extra tapes leave some unowned even with three owned. With none left to buy,
    // CanUnlockRandomTape would be false whatever the money.
    for (int i = 0; i < 4; ++i) rig.Add("T" + std::to_string(i + 1), ItemType::Tape);
    ShopController& shop = rig.Start();
    // Starts at 1 because the default T0 is already the first owned tape; for three owned, T1 and
    // T2 are marked.
    for (int i = 1; i < c.ownedTapes; ++i) rig.Item("T" + std::to_string(i)).IsPurchased = true;
    rig.game.Money = c.money;
    EXPECT_EQ(shop.GetTapeUnlockPrice(false), c.full);
    // The tolerance is a millionth of the price. For 250 that is far below 1, so the match must be
    // exact; for 1,500,000,000 it allows a difference of 1500.
    EXPECT_NEAR(shop.GetTapeUnlockPrice(true), c.discounted, c.discounted / 1e6);
    EXPECT_EQ(shop.CanUnlockRandomTape(0), c.canFull);
    EXPECT_EQ(shop.CanUnlockRandomTape(c.discount), c.canDiscount);
  }
}

// With only T0 owned the price is 500 x 1. Starting from exactly 500 and ending at 0 shows that
// the charge uses the count before the purchase; counting the new tape first would make it 1000.
TEST(ShopControllerTest, ARandomTapeIsBoughtAtThePriceBeforeThePurchaseAndSelected) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("T1", ItemType::Tape);
  rig.Add("T2", ItemType::Tape);
  ShopController& shop = rig.Start();
  std::vector<ItemModel*> selected;
  rig.inventory.ItemSelectedEvent.Subscribe([&](ItemModel* item) { selected.push_back(item); });

  rig.game.Money = 499;
  // One coin short: the call returns null and leaves the balance as it was.
  EXPECT_EQ(shop.UnlockRandomTape(false), nullptr);
  EXPECT_EQ(rig.game.Money, 499);

  rig.game.Money = 500;
  // Either T1 or T2 may come back, so the checks below use the returned pointer and not a name.
  ItemModel* first = shop.UnlockRandomTape(false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rig.game.Money, 0);
  // Buying also completes the progress and marks the tape as suggested, although it was never on
  // the unlock track.
  EXPECT_TRUE(first->IsPurchased && first->UnlockSuggested);
  EXPECT_EQ(first->UnlockProgress, 100);
  EXPECT_EQ(shop.GetSelectedTape(), first);
  EXPECT_EQ(Names(selected), std::vector<std::string>{first->name()});
  EXPECT_EQ(shop.GetTapeUnlockPrice(false), 1000);
  EXPECT_FALSE(rig.inventory.HasNewItems);

  rig.game.Money = 500;  // the discounted half of 1000
  ItemModel* second = shop.UnlockRandomTape(true);
  ASSERT_NE(second, nullptr);
  // Only one unowned tape was left, so the random pick has a single possible result.
  EXPECT_NE(second, first);
  EXPECT_EQ(rig.game.Money, 0);
  EXPECT_NE(rig.SaveText("GameModel").find("\"Money\":0"), std::string::npos);

  // Every tape owned: nothing to buy whatever the balance.
  rig.game.Money = 1'000'000;
  // Owning everything is a separate refusal from lacking money, so the balance is set far above
  // any price.
  EXPECT_FALSE(shop.HasUnlockableTapes());
  EXPECT_FALSE(shop.CanUnlockRandomTape(0));
  EXPECT_FALSE(shop.CanUnlockRandomTape(50));
  EXPECT_EQ(shop.UnlockRandomTape(false), nullptr);
  EXPECT_EQ(rig.game.Money, 1'000'000);
}

TEST(ShopControllerTest, TheSelectionFallsBackToTheDefaultForAnUnknownForeignOrUnownedId) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("G1", ItemType::Gun);
  rig.Add("T1", ItemType::Tape, [](ItemModel& m) { m.IsDefault = true; });  // a second default: not the one in use
  ShopController& shop = rig.Start();
  struct Case {
    const char* what;
    std::string gunId;
  } cases[] = {
      {"an id of no item", "ffffffff-0000-4000-8000-000000000000"},
      {"a tape's id", rig.Item("T0").Id},
      {"an unowned gun", rig.Item("G1").Id},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.inventory.SelectedGunId = c.gunId;
    // The tape side gets a gun's id in every case, so an id of the wrong type is checked for tapes
    // as well as guns.
    rig.inventory.SelectedTapeId = rig.Item("G0").Id;
    EXPECT_EQ(shop.GetSelectedGun(), &rig.Item("G0"));
    EXPECT_EQ(shop.GetSelectedTape(), &rig.Item("T0"));
    EXPECT_EQ(rig.inventory.SelectedGunId, c.gunId);  // kept until the player selects again
  }
  // The same id was refused in the last case; ownership alone makes it resolve.
  rig.Item("G1").IsPurchased = true;
  rig.inventory.SelectedGunId = rig.Item("G1").Id;
  EXPECT_EQ(shop.GetSelectedGun(), &rig.Item("G1"));
}

// Selecting an unowned item is refused before the event is raised. PurchaseItem then owns and
// selects the tape in one step, which accounts for the single event.
TEST(ShopControllerTest, OnlyOwnedItemsAreSelectedAndBuyingATapeLeavesTheGunAlone) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("T1", ItemType::Tape);
  ShopController& shop = rig.Start();
  int raised = 0;
  rig.inventory.ItemSelectedEvent.Subscribe([&](ItemModel*) { ++raised; });
  shop.SaveSelectedItem(rig.Item("T1"));
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(rig.SaveText("InventoryModel"), "");

  shop.PurchaseItem(rig.Item("T1"), false);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(rig.inventory.SelectedTapeId, rig.Item("T1").Id);
  EXPECT_FALSE(rig.inventory.SelectedGunId.has_value());
  EXPECT_FALSE(rig.inventory.HasNewItems);
  EXPECT_NE(rig.SaveText("InventoryModel").find(rig.Item("T1").Id), std::string::npos);
}

// G2 precedes G1 on the track but follows it in the catalogue, so the two orders give different
// answers and the test can tell which one is used.
TEST(ShopControllerTest, TheUnlockScreenOffersTheFirstCatalogueItemOnceAndAGunPickUpSkipsTheTrack) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("G1", ItemType::Gun, [](ItemModel& m) { m.Unlockable = true, m.UnlockOrder = 5, m.UnlockAmount = 50; });
  rig.Add("G2", ItemType::Gun, [](ItemModel& m) { m.Unlockable = true, m.UnlockOrder = 1, m.UnlockAmount = 50; });
  ShopController& shop = rig.Start();
  EXPECT_FALSE(shop.CanUnlockAnyGun());
  EXPECT_EQ(shop.GetLastUnlockedItemToShow(ItemType::Gun), nullptr);
  // UnlockItem completes an item directly, whatever its track position or progress, but does not
  // make it owned.
  shop.UnlockItem(rig.Item("G2"));
  shop.UnlockItem(rig.Item("G1"));
  EXPECT_EQ(shop.GetCurrentUnlockableItem(ItemType::Gun), nullptr);
  EXPECT_TRUE(shop.CanUnlockAnyGun());
  EXPECT_EQ(shop.GetLastUnlockedItemToShow(ItemType::Gun), &rig.Item("G1"));  // catalogue order, not track order
  // Marking G1 as suggested takes it off the offer, and the next unlocked, unowned gun moves up.
  shop.SuggestUnlock(rig.Item("G1"));
  EXPECT_EQ(shop.GetLastUnlockedItemToShow(ItemType::Gun), &rig.Item("G2"));
  shop.PurchaseItem(rig.Item("G2"), false);
  EXPECT_EQ(shop.GetLastUnlockedItemToShow(ItemType::Gun), nullptr);
  // CanUnlockAnyGun disregards the suggested mark and looks for a gun that is unlocked but not
  // owned.
  EXPECT_TRUE(shop.CanUnlockAnyGun());  // G1 was offered, declined, and can still be claimed
}

TEST(ShopControllerTest, ASingleLevelGunIsUndoneByTheClearAndAClearWithNothingPendingSavesNothing) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("G1", ItemType::Gun);
  ShopController& shop = rig.Start();
  shop.ClearSingleLevelPurchasedItem();
  EXPECT_EQ(rig.SaveText("InventoryModel"), "");

  shop.PurchaseItemForSingleLevel(rig.Item("G1"));
  EXPECT_EQ(shop.GetSelectedGun(), &rig.Item("G1"));
  EXPECT_TRUE(rig.Item("G1").IsSingleLevel);
  EXPECT_TRUE(rig.inventory.HasNewItems);
  // No gun had been selected before, yet G0 is remembered: the gun in use is stored, including one
  // that came from the default fallback.
  EXPECT_EQ(rig.inventory.LastSelectedGunId, rig.Item("G0").Id);
  shop.ClearSingleLevelPurchasedItem();
  EXPECT_EQ(shop.GetSelectedGun(), &rig.Item("G0"));
  // Dropping the remembered id is what leaves nothing pending for a later clear.
  EXPECT_FALSE(rig.inventory.LastSelectedGunId.has_value());
  EXPECT_TRUE(rig.Item("G1").IsPurchased);  // nothing is taken away
}

// The catalogue runs T0, G0, T1, G1, T2, so the last tape is T2 and the last gun is G1, even
// though G1 is not the final entry.
TEST(ShopControllerTest, UnlockEverythingOwnsAllAndSelectsTheLastOfEachType) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("T1", ItemType::Tape);
  rig.Add("G1", ItemType::Gun);
  rig.Add("T2", ItemType::Tape);
  ShopController& shop = rig.Start();
  shop.UnlockEverything();
  for (auto& item : rig.items) EXPECT_TRUE(item->IsPurchased) << item->name();
  EXPECT_EQ(shop.GetSelectedTape(), &rig.Item("T2"));
  EXPECT_EQ(shop.GetSelectedGun(), &rig.Item("G1"));
  EXPECT_TRUE(rig.inventory.HasNewItems);
  shop.ClearNewItems();
  EXPECT_FALSE(rig.inventory.HasNewItems);
}

TEST(ShopControllerTest, SelectSortsByOrderAndKeepsCatalogueOrderOnTies) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("B", ItemType::Tape, [](ItemModel& m) { m.Order = 1; });
  rig.Add("A", ItemType::Tape, [](ItemModel& m) { m.Order = -1; });
  rig.Add("C", ItemType::Tape, [](ItemModel& m) { m.Order = 1; });
  ShopController& shop = rig.Start();
  // The inner parentheses are needed because the preprocessor would split the braced list at its
  // commas into extra macro arguments. The one-name list below has no comma and needs none.
  EXPECT_EQ(Names(shop.Select(ItemType::Tape)), (std::vector<std::string>{"A", "T0", "B", "C"}));
  EXPECT_EQ(Names(shop.Select(ItemType::Gun)), std::vector<std::string>{"G0"});
}

// Progress, the suggestion, ownership, the selection and the new-item flag must come back from the
// records; ViewSelected belongs to the running screen and must not.
TEST(ShopControllerTest, ARestartKeepsWhatWasSavedAndForgetsTheHighlightedTile) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("T1", ItemType::Tape, [](ItemModel& m) { m.Unlockable = true, m.UnlockAmount = 40; });
  rig.Add("T2", ItemType::Tape);
  ShopController& shop = rig.Start();
  shop.IncreaseUnlockProgress(ItemType::Tape);
  shop.SuggestUnlock(rig.Item("T1"));
  shop.PurchaseItemForSingleLevel(rig.Item("T2"));
  rig.Item("T2").ViewSelected = true;
  rig.ctx.engine.Destroy(&shop.gameObject());
  rig.ctx.engine.Frame(1.0 / 60);

  // The models survive the controller, so they are wiped by hand. Without this the old values in
  // memory would satisfy the checks even if nothing were loaded.
  for (auto& item : rig.items) item->Reset();
  rig.inventory.Reset();
  // The second Start uses the same rig and therefore the same scratch folder, where the first
  // controller left its records.
  rig.Start();
  EXPECT_EQ(rig.Item("T1").UnlockProgress, 40);
  EXPECT_TRUE(rig.Item("T1").UnlockSuggested);
  EXPECT_TRUE(rig.Item("T2").IsPurchased && rig.Item("T2").IsSingleLevel);
  EXPECT_FALSE(rig.Item("T2").ViewSelected);
  EXPECT_EQ(rig.inventory.SelectedTapeId, rig.Item("T2").Id);
  EXPECT_TRUE(rig.inventory.HasNewItems);
}

}  // namespace
}  // namespace gluebound
