#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../monetization/MonetizationRig.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "support/StandInGameModelSource.h"
#include "support/TestContext.h"

namespace gluebound::test {

/// A catalogue made in code around a shop controller, on a game model of the test's own. Items
/// are named (and saved) after `name`; their Ids are fixed GUIDs numbered in order of creation.
struct ShopRig {
  gb::test::TestContext ctx;
  GameModel game;
  GlobalsModel globals;
  InventoryModel inventory;
  std::vector<std::unique_ptr<ItemModel>> items;
  ShopController* shop = nullptr;

  ShopRig() {
    game.SetName("GameModel");
    inventory.SetName("InventoryModel");
    PutGameModel(ctx.engine, &game);
  }

  ItemModel& Add(const std::string& name, ItemType type, const std::function<void(ItemModel&)>& setup = {}) {
    auto item = std::make_unique<ItemModel>();
    item->SetName(name);
    item->ItemName = name;
    item->Type = type;
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012zu", items.size() + 1);
    item->Id = id;
    if (type == ItemType::Gun) {
      item->GunPrefab = "templates/guns/" + name + "Gun.json";
      item->TapePrefab = "templates/guns/" + name + "Tape.json";
    }
    if (setup) setup(*item);
    items.push_back(std::move(item));
    return *items.back();
  }
  /// Default tape "T0" and gun "G0" first.
  ShopRig& WithDefaults() {
    Add("T0", ItemType::Tape, [](ItemModel& m) { m.IsDefault = true; });
    Add("G0", ItemType::Gun, [](ItemModel& m) { m.IsDefault = true; });
    return *this;
  }

  /// Lists every item made so far in the inventory and wakes a shop controller on it (which
  /// loads the records from the scratch data folder).
  ShopController& Start() {
    std::vector<ItemEntry> entries;
    for (auto& item : items) entries.push_back({"data/items/" + item->name() + ".json", item.get(), ""});
    inventory.SetEntries(std::move(entries));
    shop = AddConfigured<ShopController>(ctx.engine, "shop", [this](ShopController& s) {
      s.Model = &inventory;
      s.globals = &globals;
    });
    return *shop;
  }

  ItemModel& Item(const std::string& name) {
    for (auto& item : items)
      if (item->name() == name) return *item;
    throw std::runtime_error("no item " + name);
  }
  std::string SaveText(const std::string& name) const { return ctx.data.Read(name + ".save"); }
};

}  // namespace gluebound::test
