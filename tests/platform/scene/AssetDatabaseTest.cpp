/*
 * Writes small JSON files to a temporary asset root and loads them through AssetDatabase, to fix
 * its rules on caching, references between assets, defective files and mismatched types. Each test
 * has its own root, so cached assets cannot leak between tests. Failures come back in two ways:
 * the untyped Load fills an error string, while the typed one returns null and writes to the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetDatabase.h"
#include "support/TempAssetRoot.h"
#include "support/TestTypes.h"

namespace gb {
namespace {

using test::TestAsset;

TEST(AssetDatabase, LoadsEachFileOnceWithItsStemAsNameAndFollowsAssetReferences) {
  test::TempAssetRoot files;
  files.WriteAll({{"data/Base.json", R"({"type": "TestAsset", "fields": {"Number": 1.5, "Label": "base"}})"},
                  {"data/Top.json", R"({"type": "TestAsset", "fields": {"Other": {"asset": "data/Base.json"}}})"}});
  AssetDatabase assets(files.path());
  // Only Top is asked for; Base is loaded because Top's field refers to it.
  auto* top = assets.Load<TestAsset>("data/Top.json");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name(), "Top");
  EXPECT_EQ(top->path(), "data/Top.json");
  ASSERT_NE(top->Other, nullptr);
  EXPECT_EQ(top->Other->Label, "base");
  EXPECT_FLOAT_EQ(top->Other->Number, 1.5f);
  // One instance per file, however the path is spelt.
  EXPECT_EQ(assets.Load<TestAsset>("data/Base.json"), top->Other);
  // The dots cancel out to data/Base.json, so the lookup must compare cleaned paths, not the text
  // as given.
  EXPECT_EQ(assets.Load<TestAsset>("data/../data/./Base.json"), top->Other);
  // Top and Base: the referenced asset counts like a requested one, and the repeated loads add
  // nothing.
  EXPECT_EQ(assets.assetCount(), 2u);
}

TEST(AssetDatabase, EveryEngineHasItsOwnDatabaseOnTheSceneRoot) {
  test::TempAssetRoot files;
  files.Write("data/A.json", R"({"type": "TestAsset", "fields": {"Number": 1}})");
  Engine first;
  // The root is set before the first load, since asset paths are relative to it.
  first.scenes().SetAssetRoot(files.path());
  TestAsset* a = first.assets().Load<TestAsset>("data/A.json");
  ASSERT_NE(a, nullptr);
  // The file now says 2, so a stale value and a fresh read can be told apart: the first engine
  // keeps its asset, the second reads 2.
  files.Write("data/A.json", R"({"type": "TestAsset", "fields": {"Number": 2}})");
  EXPECT_EQ(first.assets().Load<TestAsset>("data/A.json"), a);  // kept for the run, not re-read
  Engine second;
  second.scenes().SetAssetRoot(files.path());
  TestAsset* b = second.assets().Load<TestAsset>("data/A.json");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_FLOAT_EQ(b->Number, 2);
}

TEST(AssetDatabase, DefectiveFileGivesOneMessageAndIsNotRemembered) {
  struct Case {
    const char* name;
    const char* text;  // of data/X.json; null: no such file
    std::vector<std::string> fragments;
  };
  const std::vector<Case> cases = {
      {"Missing", nullptr, {"data/X.json: does not exist"}},
      {"Syntax", "{\"type\": \"TestAsset\",\n \"fields\": {]}", {"data/X.json", "line 2"}},
      {"NotAnAssetShape", R"({"objects": []})", {"data/X.json", "expected {\"type\""}},
      {"UnknownType", R"({"type": "Nope"})", {"unknown data asset type 'Nope'"}},
      {"ComponentTypeIsNoAsset", R"({"type": "TestTarget"})", {"unknown data asset type 'TestTarget'"}},
      {"UnknownField", R"({"type": "TestAsset", "fields": {"Nomber": 1}})", {"field 'Nomber'", "no field"}},
      {"WrongValue", R"({"type": "TestAsset", "fields": {"Number": [1]}})", {"field 'Number'", "expected a number"}},
      {"MissingNestedAsset", R"({"type": "TestAsset", "fields": {"Other": {"asset": "data/Gone.json"}}})",
       {"data/X.json: field 'Other'", "data/Gone.json: does not exist"}},
      {"Cycle", R"({"type": "TestAsset", "fields": {"Other": {"asset": "data/X.json"}}})", {"cycle"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempAssetRoot files;
    if (c.text) files.Write("data/X.json", c.text);
    // A new database for each case, so the count below starts from zero.
    AssetDatabase assets(files.path());
    std::string error;
    EXPECT_EQ(assets.Load("data/X.json", error), nullptr);
    for (const std::string& fragment : c.fragments) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    // Holds for the nested and cyclic cases too: an asset whose loading had begun must be dropped
    // again.
    EXPECT_EQ(assets.assetCount(), 0u);
    // Once the file is mended, the next request reads it.
    files.Write("data/X.json", R"({"type": "TestAsset", "fields": {"Number": 3}})");
    // The same database that has just failed is asked again, so a remembered failure would show
    // here.
    EXPECT_NE(assets.Load("data/X.json", error), nullptr);
  }
}

TEST(AssetDatabase, TypedLoadOfAnotherTypeLogsAndGivesNull) {
  test::TempAssetRoot files;
  files.Write("data/Note.json", R"({"type": "TestNote", "fields": {"Text": "hi"}})");
  AssetDatabase assets(files.path());
  // Must exist before the load to catch its message.
  LogCapture log;
  EXPECT_EQ(assets.Load<TestAsset>("data/Note.json"), nullptr);
  EXPECT_TRUE(log.Contains("data/Note.json: holds a data asset of another type"));
  // The file itself is sound, so asking with the right type still works after the refused request.
  EXPECT_NE(assets.Load<test::TestNote>("data/Note.json"), nullptr);
}

}  // namespace
}  // namespace gb
