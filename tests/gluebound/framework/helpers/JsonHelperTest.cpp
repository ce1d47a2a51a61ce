/*
 * Writes a list of entries to JSON text and reads it back, then feeds the reader texts of the
 * wrong shape. The list sits under a single "Items" key, and a failed read gives no value and logs
 * one warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/framework/helpers/JsonHelper.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

// Written for any JSON flavour, so the helper keeps its key order.
struct Entry {
  std::string scene;
  int world = 0;
  bool boss = false;
  bool operator==(const Entry&) const = default;
};

template <typename Json>
void to_json(Json& json, const Entry& entry) {
  json = Json{{"scene", entry.scene}, {"world", entry.world}, {"boss", entry.boss}};
}

template <typename Json>
void from_json(const Json& json, Entry& entry) {
  // at() throws on a missing key, so an item without one of the three fails the read instead of
  // keeping its default.
  json.at("scene").get_to(entry.scene);
  json.at("world").get_to(entry.world);
  json.at("boss").get_to(entry.boss);
}

TEST(JsonHelperTest, WritesItemsInTheirKeyOrderAndReadsThemBack) {
  const std::vector<Entry> entries = {{"Level1", 0, false}, {"Level2", 1, true}};
  const std::string compact = JsonHelper::ToJson(entries);
  EXPECT_EQ(
      compact,
      R"({"Items":[{"scene":"Level1","world":0,"boss":false},{"scene":"Level2","world":1,"boss":true}]})");
  EXPECT_EQ(JsonHelper::FromJson<Entry>(compact), entries);

  const std::string pretty = JsonHelper::ToJson(entries, true);
  // Only the start of the text is compared, which is enough to show four spaces of indent for each
  // level.
  EXPECT_NE(pretty.find("\n    \"Items\": [\n        {\n            \"scene\": \"Level1\""),
            std::string::npos)
      << pretty;
  EXPECT_EQ(JsonHelper::FromJson<Entry>(pretty), entries);

  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");
}

TEST(JsonHelperTest, TextOfAnotherShapeGivesNoneAndAWarning) {
  // In order: no text, an array at the root, a key in the wrong case, Items that is no array, an
  // item lacking two fields, and text that breaks off.
  const char* const texts[] = {
      "", "[]", R"({"items": []})", R"({"Items": 3})", R"({"Items": [{"scene": "A"}]})", R"({"Items": [)",
  };
  for (const char* text : texts) {
    gb::LogCapture log;
    EXPECT_EQ(JsonHelper::FromJson<Entry>(text), std::nullopt) << text;
    EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1) << text;
  }
}

}  // namespace
}  // namespace gluebound
