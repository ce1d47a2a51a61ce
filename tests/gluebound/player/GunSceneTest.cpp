// A gun claimed in the middle of a level: the hand and the next throw change at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gluebound/level/LevelWorld.h"
#include "gluebound/player/TapeGun.h"
#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/tape/TapeSounds.h"
#include "platform/scene/Instantiate.h"

namespace gluebound {
namespace {

/// The shipped guns and one tape, made in code, with a shop controller in the "boot scene".
struct Catalogue {
  InventoryModel inventory;
  std::vector<std::unique_ptr<ItemModel>> items;
  ShopController* shop = nullptr;

  // The template paths are built from the name, so "Balloon" gives templates/guns/BalloonGun.json
  // and BalloonTape.json; a gun name without such files has nothing to load. The returned
  // reference stays good while the list grows, because the vector holds pointers and the items
  // themselves do not move.
  ItemModel& Add(const std::string& name, ItemType type, bool isDefault) {
    auto item = std::make_unique<ItemModel>();
    item->SetName(name);
    item->ItemName = name;
    item->Type = type;
    item->IsDefault = isDefault;
    // The last digit is the item's place counted from one, so Sky ends in 1 and Balloon in 3.
    // Beyond nine items the id would grow a character longer.
    item->Id = "00000000-0000-4000-8000-00000000000" + std::to_string(items.size() + 1);
    if (type == ItemType::Gun) {
      item->GunPrefab = "templates/guns/" + name + "Gun.json";
      item->TapePrefab = "templates/guns/" + name + "Tape.json";
    }
    items.push_back(std::move(item));
    return *items.back();
  }
  // The order of the Add calls matters: the test picks Balloon as items[2].
  void Boot(gb::Engine& engine) {
    inventory.SetName("InventoryModel");
    Add("Sky", ItemType::Tape, true);
    Add("Default", ItemType::Gun, true);
    Add("Balloon", ItemType::Gun, false);
    std::vector<ItemEntry> entries;
    // The entries get plain pointers; the catalogue stays the owner.
    for (auto& item : items) entries.push_back({"data/items/" + item->name() + ".json", item.get(), ""});
    inventory.SetEntries(std::move(entries));
    shop = AddConfigured<ShopController>(engine, "shop", [this](ShopController& s) { s.Model = &inventory; });
  }
};

TEST(GunScene, AGunClaimedMidLevelSwapsGunAndTape) {
  // Declared before the world, so it is destroyed after it: the shop in that world points at this
  // inventory.
  Catalogue catalogue;
  test::LevelWorld w({.stageCount = 1,
                      .playerTemplate = true,
                      .boot = [&](gb::Engine& engine) { catalogue.Boot(engine); }});
  w.model.Level = 2;
  ASSERT_NE(w.player, nullptr);
  w.Frames(1);
  TapeGun* first = w.player->TapeGun.Get();
  ASSERT_NE(first, nullptr) << "the default gun is in hand";
  EXPECT_EQ(first->gameObject().name(), "DefaultGun");
  EXPECT_TRUE(first->transform().IsChildOf(&w.player->gunObject->transform()));

  w.Play();
  std::vector<std::string> tapes;
  // Subscribed before the first throw, so the list holds one name for each tape made from here on.
  w.level->OnTapeCreated.Subscribe([&](Tape* tape) { tapes.push_back(tape->gameObject().name()); });
  w.ThrowOne();
  std::vector<std::string> sounds;
  for (const auto& p : w.ctx.audio.played()) sounds.push_back(p.clip);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Throw"), sounds.end()) << "the throw sounds";

  // The gun unlock screen's claim: the gun is owned and becomes the selected one.
  const gb::Ref<TapeGun> old = first;
  catalogue.shop->PurchaseItem(*catalogue.items[2], false);
  // No frame has run since the purchase, so the old gun has to be gone by the time the call
  // returns.
  EXPECT_FALSE(old);
  ASSERT_NE(w.player->TapeGun.Get(), nullptr);
  EXPECT_EQ(w.player->TapeGun->gameObject().name(), "BalloonGun");
  w.Frames(2);
  w.ThrowOne();
  // The first throw used the default tape and the second the balloon's, with no tape made by the
  // swap itself.
  EXPECT_EQ(tapes, (std::vector<std::string>{"DefaultTape", "BalloonTape"}));
  EXPECT_EQ(w.thrown, 2);
}

}  // namespace
}  // namespace gluebound
