/*
 * Feeds the shop faulty item records, catalogue entries and save files, and checks that each fault
 * is reported or mended while the remaining items keep working. A test fills a ShopRig with items,
 * writes save files into its data folder and only then calls Start, which checks the catalogue and
 * loads the saves. Snapshots of the folder from before and after show which files the shop
 * touched. The log is captured from just before Start, so that the messages counted come from the
 * shop's own run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "ShopRig.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

using test::ShopRig;

/// Save files of every record, as a player's folder might hold them.
std::map<std::string, std::string> Saves(const ShopRig& rig) {
  // Keyed by file name, so two snapshots compare equal whatever order the directory iterator gives
  // its entries in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(rig.ctx.data.Path()))
    files[entry.path().filename().string()] = rig.ctx.data.Read(entry.path().filename().string());
  return files;
}

// Takes names without the extension. The values differ from a fresh item's, so a progress of 40
// later proves that a file was read and 0 that it was not. The inventory's own save is written on
// each call as well.
void WriteSaves(ShopRig& rig, const std::vector<std::string>& names) {
  for (const std::string& name : names) rig.ctx.data.Write(name + ".save", R"({"IsPurchased":true,"UnlockProgress":40})");
  rig.ctx.data.Write("InventoryModel.save", R"({"HasNewItems":true})");
}

TEST(BadInputTest, ABadItemIsNamedWithItsFieldLeftOutAndItsSaveNeitherReadNorWritten) {
  struct Case {
    const char* what;
    ItemType type;
    // Breaks one thing in an otherwise valid item, so that a single error line is expected.
    std::function<void(ItemModel&)> spoil;
    // The field the error must name. A clash of save file names is reported under Items, the list,
    // since neither item is wrong by itself.
    const char* field;
  } cases[] = {
      {"type out of range", ItemType::Tape, [](ItemModel& m) { m.Type = static_cast<ItemType>(7); }, "Type"},
      {"rarity out of range", ItemType::Tape, [](ItemModel& m) { m.Rarity = static_cast<ItemRarity>(6); }, "Rarity"},
      {"currency out of range", ItemType::Tape, [](ItemModel& m) { m.Currency = static_cast<Currency>(-1); }, "Currency"},
      {"negative cost", ItemType::Tape, [](ItemModel& m) { m.Cost = -5; }, "Cost"},
      {"unlock amount above 100", ItemType::Tape, [](ItemModel& m) { m.UnlockAmount = 101; }, "UnlockAmount"},
      {"negative unlock amount", ItemType::Tape, [](ItemModel& m) { m.UnlockAmount = -1; }, "UnlockAmount"},
      {"discount above 100", ItemType::Tape, [](ItemModel& m) { m.RewardedDiscountPercent = 150; },
       "RewardedDiscountPercent"},
      {"no GUID", ItemType::Tape, [](ItemModel& m) { m.Id = "tape-2"; }, "Id"},
      {"a GUID with a letter too many", ItemType::Tape, [](ItemModel& m) { m.Id += "0"; }, "Id"},
      {"the Id of another item", ItemType::Tape, [](ItemModel& m) { m.Id = "00000000-0000-4000-8000-000000000001"; }, "Id"},
      {"the save file of another item", ItemType::Tape, [](ItemModel& m) { m.SetName("T0"); }, "Items"},
      {"a gun without its gun template", ItemType::Gun, [](ItemModel& m) { m.GunPrefab.clear(); }, "GunPrefab"},
      {"a gun without its tape template", ItemType::Gun, [](ItemModel& m) { m.TapePrefab.clear(); }, "TapePrefab"},
      {"on the track with amount 0", ItemType::Tape, [](ItemModel& m) { m.Unlockable = true; }, "UnlockAmount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case keeps the files and items of one case out of the next.
    ShopRig rig;
    rig.WithDefaults();
    ItemModel& bad = rig.Add("Bad", c.type, c.spoil);
    WriteSaves(rig, {"T0", "G0", "Bad"});
    // Taken before Start, so that a write during loading would show up as well as one during
    // UnlockEverything.
    const auto before = Saves(rig);
    gb::LogCapture log;
    rig.Start();

    const std::vector<std::string> errors = log.Texts(gb::LogLevel::Error);
    // Must stop the test on failure, because the next check reads errors[0]; the cases after it
    // are then not run.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    // The name is read after the item was spoiled while the part in brackets stays Bad, so the
    // case that renames the item looks for "T0 (Bad)".
    EXPECT_NE(errors[0].find("InventoryModel: " + bad.name() + " (Bad): field '" + c.field + "'"), std::string::npos)
        << errors[0];
    EXPECT_EQ(rig.inventory.Items.size(), 2u);
    // Compares with the bad item instead of expecting null, because in the case of the shared Id
    // the lookup may rightly find the other item.
    EXPECT_EQ(rig.inventory.FindById(bad.Id) == &bad, false);
    EXPECT_EQ(bad.UnlockProgress, 0) << "its save file is not read";
    EXPECT_EQ(rig.Item("T0").UnlockProgress, 40) << "the others load";
    // Changes the progress of the items and saves them, which would rewrite Bad.save if the bad
    // item were still on the list.
    rig.shop->UnlockEverything();
    EXPECT_EQ(Saves(rig)["Bad.save"], before.at("Bad.save")) << "nor written";
  }
}

TEST(BadInputTest, AnEntryNamingNoItemAndAMissingDefaultAreNamedAndPlayGoesOn) {
  ShopRig rig;
  rig.Add("T0", ItemType::Tape, [](ItemModel& m) { m.IsDefault = true; });
  // Default, but without its tape template: the gun is left out, and with it goes the only default
  // gun, so one fault gives two of the lines below.
  rig.Add("G0", ItemType::Gun, [](ItemModel& m) { m.IsDefault = true, m.TapePrefab.clear(); });
  gb::LogCapture log;
  ShopController& shop = rig.Start();
  // Entries as the catalogue file's reader leaves them for a missing and a foreign file.
  rig.inventory.Entries.push_back({"data/items/Gone.json", nullptr, "the file data/items/Gone.json does not exist"});
  rig.inventory.Entries.push_back({"data/TapeConfig.json", nullptr, "is not an item file"});
  std::vector<ItemModel*> kept;
  // The check is called again by itself, because these entries were added after Start. It returns
  // one line for each fault and puts the usable items into kept.
  const std::vector<std::string> lines = ShopController::CheckCatalogue(rig.inventory, kept);
  ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("G0 (G0): field 'TapePrefab'"), std::string::npos) << lines[0];
  // Entries are counted from 0: T0 is 0 and G0 is 1, so the added ones are 2 and 3.
  EXPECT_NE(lines[1].find("field 'Items': entry 2 (data/items/Gone.json): the file"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("entry 3 (data/TapeConfig.json): is not an item file"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("field 'Items': no default Gun item"), std::string::npos) << lines[3];
  // Only T0 is left.
  EXPECT_EQ(kept.size(), 1u);
  // No default gun: none is in use, and the tape rules still work.
  EXPECT_EQ(shop.GetDefaultGun(), nullptr);
  EXPECT_EQ(shop.GetSelectedGun(), nullptr);
  EXPECT_EQ(shop.GetSelectedTape(), &rig.Item("T0"));
}

TEST(BadInputTest, SaveFilesThatDoNotFitKeepWhatFitsAndTouchNoOtherFile) {
  struct Case {
    const char* what;
    // The text of T1.save. A key of the wrong type falls back to its default while the others in
    // the file still count, 150 is clamped to 100, and the torn text lacks its closing brace, so
    // not even its 4 is used.
    const char* text;
    int progress;
    bool purchased;
    bool warned;
    // Set for the file that cannot be parsed at all. A copy under T1.save.bad is expected for the
    // rows that only warn, too.
    bool movedAside;
  } cases[] = {
      {"a wrongly typed key", R"({"UnlockProgress":"lots","IsPurchased":true})", 0, true, true, false},
      {"progress out of range", R"({"UnlockProgress":150})", 100, false, true, false},
      {"keys that are not saved", R"({"IsDefault":true,"Cost":7,"UnlockProgress":10})", 10, false, false, false},
      {"a torn file", R"({"UnlockProgress":4)", 0, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopRig rig;
    rig.WithDefaults();
    rig.Add("T1", ItemType::Tape);
    WriteSaves(rig, {"T0", "G0"});
    rig.ctx.data.Write("T1.save", c.text);
    auto before = Saves(rig);
    gb::LogCapture log;
    rig.Start();
    EXPECT_EQ(rig.Item("T1").UnlockProgress, c.progress);
    EXPECT_EQ(rig.Item("T1").IsPurchased, c.purchased);
    // IsDefault and Cost belong to the catalogue, so a save file that carries them must not change
    // them.
    EXPECT_FALSE(rig.Item("T1").IsDefault);
    EXPECT_EQ(rig.Item("T1").Cost, 0);
    EXPECT_EQ(log.Count(gb::LogLevel::Warning) > 0, c.warned);
    auto after = Saves(rig);
    EXPECT_EQ(after.count("T1.save.bad") == 1, c.movedAside || c.warned) << "the file as it was is kept";
    if (after.count("T1.save.bad")) {
      // The copy holds the text from before the shop wrote T1.save anew.
      EXPECT_EQ(after["T1.save.bad"], c.text);
    }
    // T1's own files may change, so they are taken out of both snapshots before the rest is
    // compared.
    after.erase("T1.save");
    after.erase("T1.save.bad");
    before.erase("T1.save");
    EXPECT_EQ(after, before) << "every other save file stays byte for byte";
  }
}

TEST(BadInputTest, ASelectionNamingNoItemGivesTheDefaultAndStaysStoredUntilTheNextSelection) {
  ShopRig rig;
  rig.WithDefaults();
  rig.Add("T1", ItemType::Tape, [](ItemModel& m) { m.IsPurchased = true; });
  const std::string gone = "0badbad0-0000-4000-8000-000000000000";
  // The pieces join to {"SelectedTapeId":"0badbad0-..."}, an Id that no item in the rig has.
  rig.ctx.data.Write("InventoryModel.save", R"({"SelectedTapeId":")" + gone + R"("})");
  ShopController& shop = rig.Start();
  EXPECT_EQ(shop.GetSelectedTape(), &rig.Item("T0"));
  shop.ClearNewItems();  // a save of the inventory for another reason
  // Falling back to the default tape must not replace the stored Id, or the player's choice would
  // be lost if the item came back.
  EXPECT_NE(rig.SaveText("InventoryModel").find(gone), std::string::npos);
  rig.Item("T1").IsPurchased = true;
  // An explicit choice does overwrite the stored Id.
  shop.SaveSelectedItem(rig.Item("T1"));
  EXPECT_EQ(rig.SaveText("InventoryModel").find(gone), std::string::npos);
  EXPECT_EQ(shop.GetSelectedTape(), &rig.Item("T1"));
}

}  // namespace
}  // namespace gluebound
