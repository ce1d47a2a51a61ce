/*
 * Checks the exact text of saved models and that it loads back unchanged. The small model classes
 * are registered with the type registry while the program starts, and saving and loading work from
 * the fields and flags given there. Some cases go through real files with SaveMe and LoadMe in a
 * temporary data directory, others only produce text with SaveText, and the number tests call
 * SaveFormat directly. Existing save files depend on this format, so a changed expectation here
 * means a changed file format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/saves/HyperModel.h"
#include "gluebound/framework/saves/SaveFormat.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/TempDataDir.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

class OrderModel : public HyperModel {
public:
  // The names test the sort rule. Compared upper-cased, "AZ" comes before "A_B" because Z (0x5A)
  // is below the underscore (0x5F); compared lower-cased, a_b would come first.
  int apple = 0;
  float Banana = 0;
  std::optional<std::string> cherry;
  int aZ = 0;
  int a_b = 0;
  // Registered without the persisted flag, so it appears only in the deep text.
  int hidden = 0;
};

struct Point {
  // x is registered but not persisted, and z is registered before y. A saved point therefore holds
  // y and z, in that order.
  float x = 0, y = 0, z = 0;
};

class NestedModel : public HyperModel {
public:
  std::vector<float> values;
  Point point;
  std::vector<Point> points;
  double ratio = 0;
  std::vector<std::string> names;
  gb::Asset* asset = nullptr;
};

class EmptyModel : public HyperModel {
public:
  // A registered field that is not persisted: the model has a field, yet its saved text is "{}".
  int notSaved = 3;
};

// Declared and registered out of name order, so the written order can only come from sorting.
class FruitModel : public HyperModel {
public:
  std::optional<std::string> cherry;  // like an item id not chosen yet
  float Banana = 0;
  int apple = 0;

  // Loading depends on these values: a member missing from the file, such as an empty cherry, must
  // end up here and not keep what the model held before.
  void Reset() override {
    cherry.reset();
    Banana = 0;
    apple = 0;
  }
};

// Initialising this constant runs the registrations before main starts the tests. The value itself
// is not read.
const bool registered = [] {
  gb::RegisterType<OrderModel>("SaveFormatTest.OrderModel")
      .Base<HyperModel>()
      .Field("apple", &OrderModel::apple, gb::kPersisted)
      .Field("Banana", &OrderModel::Banana, gb::kPersisted)
      .Field("cherry", &OrderModel::cherry, gb::kPersisted)
      .Field("aZ", &OrderModel::aZ, gb::kPersisted)
      .Field("a_b", &OrderModel::a_b, gb::kPersisted)
      .Field("hidden", &OrderModel::hidden);
  gb::RegisterType<Point>("SaveFormatTest.Point")
      .Field("x", &Point::x)
      .Field("z", &Point::z, gb::kPersisted)
      .Field("y", &Point::y, gb::kPersisted);
  gb::RegisterType<NestedModel>("SaveFormatTest.NestedModel")
      .Base<HyperModel>()
      .Field("values", &NestedModel::values, gb::kPersisted)
      .Field("point", &NestedModel::point, gb::kPersisted)
      .Field("points", &NestedModel::points, gb::kPersisted)
      .Field("ratio", &NestedModel::ratio, gb::kPersisted)
      .Field("names", &NestedModel::names, gb::kPersisted)
      .Field("asset", &NestedModel::asset, gb::kPersisted);
  gb::RegisterType<EmptyModel>("SaveFormatTest.EmptyModel").Base<HyperModel>().Field("notSaved", &EmptyModel::notSaved);
  // Registered without the test prefix, because the save file takes this name: the text is read
  // back from "FruitModel.save".
  gb::RegisterType<FruitModel>("FruitModel")
      .Base<HyperModel>()
      .Field("cherry", &FruitModel::cherry, gb::kPersisted)
      .Field("Banana", &FruitModel::Banana, gb::kPersisted)
      .Field("apple", &FruitModel::apple, gb::kPersisted);
  return true;
}();

// The text of an OrderModel with fixed integers and the given cherry and Banana.
std::string Order(std::optional<std::string> cherry, float banana = 0, bool deep = false, std::string id = {}) {
  OrderModel m;
  m.Id = std::move(id);
  m.apple = 1;
  m.Banana = banana;
  m.cherry = std::move(cherry);
  m.aZ = 2;
  m.a_b = 3;
  // A value that stands out, so a field that is not persisted is easy to spot if it gets into the
  // normal text.
  m.hidden = 99;
  return SaveMeEx::SaveText(m, deep);
}

// Saves a FruitModel (apple 1) through the real file path and returns the file's text, after
// checking that the file loads back, into a model holding other values, as exactly what was saved.
std::string SavedAndLoadedBack(std::optional<std::string> cherry, float banana = 2) {
  // A new context for each call gives an empty data directory, so no file from another case can be
  // loaded.
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  FruitModel saved;
  saved.cherry = std::move(cherry);
  saved.Banana = banana;
  saved.apple = 1;
  EXPECT_TRUE(SaveMeEx::SaveMe(saved));
  FruitModel loaded;
  // Every member starts with a value that differs from the saved one, so a load that skips a
  // member fails the comparison.
  loaded.cherry = "stale";
  loaded.Banana = 9;
  loaded.apple = 9;
  EXPECT_EQ(SaveMeEx::LoadMe(loaded), SaveMeEx::LoadResult::Loaded);
  EXPECT_EQ(loaded.cherry, saved.cherry);
  EXPECT_EQ(loaded.Banana, saved.Banana);
  EXPECT_EQ(loaded.apple, saved.apple);
  return dir.Read("FruitModel.save");
}

// The promises the save files make to players and to older files, each through the real save
// and load path: what a fresh install and a minimal hand-written file load as, and how member
// order, null members, escapes and floats are written (and read back).
TEST(SaveFormat, KeepsItsPromisesFromFreshInstallToFloats) {
  struct Case {
    const char* name;
    std::function<std::string()> observe;
    const char* expected;
  };
  // Each function returns text to compare with the expected one, and checks load results along the
  // way.
  const Case cases[] = {
      {"fresh install: level 0, no coins, sound and vibration on, nothing written",
       [] {
         gb::test::TestContext ctx;
         const gb::test::TempDataDir& dir = ctx.data;
         GameModel m;
         // All values differ from the reset ones, so the expected text shows that LoadMe resets
         // the model even when it finds no file.
         m.Level = m.Money = 5;
         m.SoundEnabled = m.VibrationEnabled = false;
         EXPECT_EQ(SaveMeEx::LoadMe(m), SaveMeEx::LoadResult::NoFile);
         // The empty listing shows that loading without a file does not create one.
         return SaveMeEx::SaveText(m) + " files: [" + dir.Listing() + "]";
       },
       R"({"BestScore":0,"Level":0,"Money":0,"SoundEnabled":true,"VibrationEnabled":true} files: [])"},
      {"a file holding only the level sets it and leaves the rest at reset values",
       [] {
         gb::test::TestContext ctx;
         const gb::test::TempDataDir& dir = ctx.data;
         dir.Write("GameModel.save", R"({"Level":7})");
         GameModel m;
         // Money and SoundEnabled are absent from the file and must go back to 0 and true, not
         // stay at 5 and false.
         m.Money = 5;
         m.SoundEnabled = false;
         EXPECT_EQ(SaveMeEx::LoadMe(m), SaveMeEx::LoadResult::Loaded);
         return SaveMeEx::SaveText(m);
       },
       R"({"BestScore":0,"Level":7,"Money":0,"SoundEnabled":true,"VibrationEnabled":true})"},
      {"members by name ignoring case: apple, Banana, cherry", [] { return SavedAndLoadedBack("c"); },
       R"({"apple":1,"Banana":2,"cherry":"c"})"},
      {"a null string is left out and loads as its reset value",
       [] { return SavedAndLoadedBack(std::nullopt); }, R"({"apple":1,"Banana":2})"},
      {"a double quote and a line break are escaped", [] { return SavedAndLoadedBack("say \"hi\"\nbye"); },
       R"({"apple":1,"Banana":2,"cherry":"say \"hi\"\nbye"})"},
      {"0.1 is written in its shortest round-trip form", [] { return SavedAndLoadedBack("c", 0.1f); },
       R"({"apple":1,"Banana":0.1,"cherry":"c"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.observe(), c.expected);
  }
}

TEST(SaveFormat, WritesTheSaveFileFormat) {
  struct Case {
    const char* name;
    std::function<std::string()> write;
    const char* expected;
  };
  const Case cases[] = {
      {"members by name ignoring case, letters compared upper-cased", [] { return Order("x", 0.5f); },
       R"({"apple":1,"aZ":2,"a_b":3,"Banana":0.5,"cherry":"x"})"},
      {"control characters as upper-case \\u00XX, the short escapes, backslash",
       [] { return Order(std::string("\x01\x1f\x7f\b\t\f\r\\", 8)); },
       "{\"apple\":1,\"aZ\":2,\"a_b\":3,\"Banana\":0,\"cherry\":\"\\u0001\\u001F\x7f\\b\\t\\f\\r\\\\\"}"},
      {"non-ASCII as it is, broken UTF-8 as U+FFFD", [] { return Order("é\xff€"); },
       "{\"apple\":1,\"aZ\":2,\"a_b\":3,\"Banana\":0,\"cherry\":\"é\xEF\xBF\xBD€\"}"},
      {"a model without saved members", [] { return SaveMeEx::SaveText(EmptyModel()); }, "{}"},
      {"lists, records of their own saved members, references",
       [] {
         NestedModel m;
         m.values = {0.1f, 2.5f, 1e-5f};
         // The x values 1 and 7 do not appear in the text, so the flags of the record's own fields
         // count inside single records and lists alike.
         m.point = {1, 2, 0.1f};
         m.points = {{}, {7, -1.5f, 3}};
         m.ratio = 0.1;
         m.names = {"a", "b\"c"};
         return SaveMeEx::SaveText(m);
       },
       R"({"asset":{"instanceID":0},"names":["a","b\"c"],"point":{"y":2,"z":0.1},)"
       R"("points":[{"y":0,"z":0},{"y":-1.5,"z":3}],"ratio":0.1,"values":[0.1,2.5,1E-05]})"},
      {"deep: every field in declaration order, base first",
       [] { return Order("x", 0.25f, /*deep=*/true, "1b4e28ba-2fa1-11d2-883f-0016d3cca427"); },
       R"({"Id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","apple":1,"Banana":0.25,"cherry":"x","aZ":2,"a_b":3,"hidden":99})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.write(), c.expected) << c.name;
}

TEST(SaveFormat, WritesNumbersInTheShortestRoundTripForm) {
  struct FloatCase {
    float value;
    const char* text;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows fit one rule: a whole number stays plain while its digits before the point do not
  // outnumber the larger of 7 and its significant digits. 16777216 has eight of each and stays
  // plain; 1e7 has eight against one and becomes 1E+07. Small values switch between 0.0001 and
  // 1E-05.
  const FloatCase floats[] = {
      {0.1f, "0.1"},
      {0.62f, "0.62"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
      {1.5e-7f, "1.5E-07"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {100.0f, "100"},
      {1234567.0f, "1234567"},
      {1e7f, "1E+07"},
      {16777216.0f, "16777216"},
      {123456789.0f, "1.2345679E+08"},
      {1e9f, "1E+09"},
      {3.4028235e38f, "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
  };
  for (const FloatCase& c : floats) {
    // The functions append to the string, so each value needs an empty one.
    std::string out;
    EXPECT_TRUE(SaveFormat::AppendFloat(out, c.value));
    EXPECT_EQ(out, c.text) << c.value;
  }
  struct DoubleCase {
    double value;
    const char* text;
  };
  // The same rule with 15 in place of 7: 1e14 has fifteen digits and stays plain, and 1e15 has
  // sixteen and takes an exponent.
  const DoubleCase doubles[] = {
      {0.1, "0.1"},
      {1e-5, "1E-05"},
      {0.30000000000000004, "0.30000000000000004"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1234567890123456"},
      {1e17, "1E+17"},
      {12345678901234567890.0, "1.2345678901234567E+19"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {5e-324, "5E-324"},
  };
  for (const DoubleCase& c : doubles) {
    std::string out;
    EXPECT_TRUE(SaveFormat::AppendDouble(out, c.value));
    EXPECT_EQ(out, c.text) << c.value;
  }

  gb::LogCapture log;
  // JSON has no form for these values. The function returns false but still writes 0, so the
  // surrounding text remains valid.
  for (float bad : {nan, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    std::string out;
    EXPECT_FALSE(SaveFormat::AppendFloat(out, bad));
    EXPECT_EQ(out, "0");
  }
  // In a model the member is written as 0 and the log names it, while the rest is saved as usual.
  EXPECT_EQ(Order(std::nullopt, nan), R"({"apple":1,"aZ":2,"a_b":3,"Banana":0})");
  EXPECT_TRUE(log.Contains("Banana is not a finite number"));
}

// The reader sees floats through a JSON number (a double) cast back to float; every finite
// float must survive that trip bit for bit.
TEST(SaveFormat, EveryFiniteFloatReadsBackExactly) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = random();
    float value;
    // Reads the random bits as a float, which reaches tiny, huge and negative values that a random
    // number from a range would hardly produce.
    std::memcpy(&value, &bits, sizeof value);
    // Skips infinities and NaN, whose exponent bits are all ones. That is 1 pattern in 256, about
    // 780 of the 200,000.
    if (!std::isfinite(value)) continue;
    std::string text;
    SaveFormat::AppendFloat(text, value);
    float back = static_cast<float>(nlohmann::json::parse(text).get<double>());
    std::uint32_t backBits;
    std::memcpy(&backBits, &back, sizeof back);
    // Compares bits and not values, since -0 and 0 are equal as floats but must not be confused in
    // a file.
    ASSERT_EQ(backBits, bits) << text;
    ++checked;
  }
  // About 199,200 values should be left, so this fails if the loop skips far more than the
  // non-finite ones.
  EXPECT_GT(checked, 190000);
}

}  // namespace
}  // namespace gluebound
