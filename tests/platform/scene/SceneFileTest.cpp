/*
 * Builds scenes, templates, data assets and build lists as JSON text in a temporary asset root,
 * loads or checks them, and compares the outcome with what the text says. One group builds a scene
 * straight into an engine, a second goes through the scene manager's build list, and a third runs
 * the asset checker, which needs no engine from the caller. Defects are tables of input text and
 * message fragments, so a new case is usually one more row. Across all groups a defective file
 * must give a message that locates the fault. The direct loads and the checker must also leave the
 * static Awake counter unchanged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"
#include "platform/scene/AssetFileCheck.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneFile.h"
#include "support/TempAssetRoot.h"
#include "support/TestTypes.h"
#include "support/TestPaths.h"

namespace gb {
namespace {

using test::TestFields;
using test::TestTarget;

// Files every case may lean on: a sound data asset, one of another type, a small template.
const std::map<std::string, std::string> kCommonFiles = {
    {"data/Tuning.json", R"({"type": "TestAsset", "fields": {"Number": 2.5, "Label": "tuned"}})"},
    {"data/Note.json", R"({"type": "TestNote", "fields": {"Text": "not a TestAsset"}})"},
    {"templates/T.json", R"({"objects": [
        {"id": "root", "name": "T", "components": [{"type": "TestFields", "fields": {"Speed": 4}}]},
        {"id": "child", "parent": "root", "components": [{"type": "TestTarget"}]}]})"},
};

// Gives each test its own asset root, engine and empty scene. The common files are written and the
// root is set before any load, because scene text names its assets and templates by paths relative
// to that root.
class SceneFileTest : public ::testing::Test {
protected:
  SceneFileTest() {
    files.WriteAll(kCommonFiles);
    engine.scenes().SetAssetRoot(files.path());
    scene = engine.scenes().CreateScene("test");
  }
  // The text goes through a real file, so messages carry the path scenes/S.json that the defect
  // table looks for. Each call overwrites that file but keeps the same scene, so a second load in
  // one test starts from whatever the first one left.
  bool Load(const std::string& text, std::string& error) {
    return BuildSceneFromFile(engine, *scene, files.Write("scenes/S.json", text), error);
  }
  // Takes the first object with that name, or null when there is none, so callers check the result
  // before using it. Inactive objects have to be found too: the Enemy object is loaded with active
  // false and is still looked up here.
  GameObject* Named(const std::string& name) const {
    for (GameObject* o : engine.AllObjects())
      if (o->name() == name) return o;
    return nullptr;
  }

  // Declared before the engine so that it is destroyed after it: members go in reverse order, and
  // the files outlive the engine that reads them.
  test::TempAssetRoot files;
  Engine engine;
  // Set by the constructor from CreateScene and never deleted here.
  Scene* scene = nullptr;
};

// Hero stands before Enemy in the text and refers to it twice, so references cannot be resolved
// while objects are read one by one; the target must be looked up once all of them are known.
TEST_F(SceneFileTest, LoadsObjectsComponentsAndEveryFieldKindWithForwardReferences) {
  std::string error;
  ASSERT_TRUE(Load(R"({"objects": [
    {"id": "root", "name": "Level", "tag": "Level", "layer": 3,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
    {"id": "hero", "name": "Hero", "parent": "root", "transform": {"position": [1, 0, 0], "rotation": [0, 0, 0, 1]},
     "components": [{"type": "TestFields", "fields": {
       "Flag": true, "Count": 7, "Speed": 2.5, "Precise": 0.125, "Label": "hi", "Mode": 2,
       "Offset": [1, 2, 3], "Turn": [0, 90, 0], "Tint": [1, 0.5, 0],
       "Target": {"ref": "enemy"}, "Buddy": {"ref": "enemy", "component": "TestTarget"},
       "Config": {"asset": "data/Tuning.json"},
       "Items": [{"Name": "a", "Count": 1, "Target": {"ref": "root"}}, {"Name": "b"}]}}]},
    {"id": "enemy", "name": "Enemy", "active": false,
     "components": [{"type": "TestTarget", "fields": {"Value": 5}},
                    {"type": "TestTarget", "enabled": false, "fields": {"Value": 6}}]},
    {"id": "plain"}
  ]})", error)) << error;

  // Hero is missing from the roots because it has a parent. The others keep the order of the file,
  // and the last one, which gives no name, goes by its id, plain.
  std::vector<std::string> roots;
  for (GameObject* o : scene->rootObjects()) roots.push_back(o->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Level", "Enemy", "plain"}));

  GameObject* level = Named("Level");
  GameObject* hero = Named("Hero");
  GameObject* enemy = Named("Enemy");
  ASSERT_TRUE(level && hero && enemy);
  EXPECT_EQ(level->tag(), "Level");
  EXPECT_EQ(level->layer(), 3);
  EXPECT_EQ(hero->transform().parent(), &level->transform());
  // Local pose under a parent turned 90 degrees about y and scaled 2: +x goes to -z, twice as far.
  glm::vec3 heroWorld = hero->transform().position();
  // Worked through: local (1, 0, 0) scaled by 2 is (2, 0, 0), turned 90 degrees about y is (0, 0,
  // -2), and added to the parent's (1, 2, 3) gives (1, 2, 1). The tolerance allows for rounding in
  // the rotation.
  EXPECT_NEAR(heroWorld.x, 1, 1e-5);
  EXPECT_NEAR(heroWorld.y, 2, 1e-5);
  EXPECT_NEAR(heroWorld.z, 1, 1e-5);
  // The flag from the file is read on the object itself, not through its parents.
  EXPECT_FALSE(enemy->activeSelf());

  auto* f = hero->GetComponent<TestFields>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Flag);
  EXPECT_EQ(f->Count, 7);
  EXPECT_FLOAT_EQ(f->Speed, 2.5f);
  EXPECT_DOUBLE_EQ(f->Precise, 0.125);
  EXPECT_EQ(f->Label, "hi");
  EXPECT_EQ(f->Mode, test::TestMode::Auto);
  EXPECT_EQ(f->Offset, glm::vec3(1, 2, 3));
  // A rotation of three numbers is read as Euler angles in degrees, one of four numbers as a
  // quaternion; Hero's own transform uses the second form. The angle between the two rotations is
  // compared, with a small tolerance, rather than their components.
  EXPECT_LT(AngleBetween(f->Turn, EulerToQuat({0, 90, 0})), 1e-3f);
  // The file gives three numbers for this colour; the missing alpha becomes 1.
  EXPECT_EQ(f->Tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(f->Target.Get(), enemy);
  ASSERT_TRUE(f->Buddy);
  // Enemy has two TestTarget components, with Value 5 and 6. A component reference picks the first
  // of them.
  EXPECT_EQ(f->Buddy->Value, 5);
  ASSERT_NE(f->Config, nullptr);
  // The asset's name is its file name without folder and extension, while its path stays as the
  // reference wrote it, relative to the asset root.
  EXPECT_EQ(f->Config->name(), "Tuning");
  EXPECT_EQ(f->Config->path(), "data/Tuning.json");
  EXPECT_FLOAT_EQ(f->Config->Number, 2.5f);
  ASSERT_EQ(f->Items.size(), 2u);
  EXPECT_EQ(f->Items[0].Target.Get(), level);
  EXPECT_EQ(f->Items[1].Name, "b");
  // The enabled key belongs to the single component, so index 1, the second TestTarget in file
  // order, is the one switched off.
  EXPECT_FALSE(enemy->GetComponents<TestTarget>()[1]->enabled());

  // Awake saw its references already set; Start waits for the first frame.
  EXPECT_TRUE(f->targetSetInAwake);
  // Awake and the enable hook have each run exactly once by the time the load returns, before any
  // frame.
  EXPECT_EQ(f->awakeCount, 1);
  EXPECT_EQ(f->enableCount, 1);
  EXPECT_EQ(f->startCount, 0);
  // The first frame runs Start and then goes on to Update, so both counts reach 1 in this single
  // call.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(f->startCount, 1);
  EXPECT_EQ(f->updateCount, 1);
}

// One row of the table below: files to add, the scene text to load, and what the message must say.
// The name only labels a failure in the test's output.
struct DefectCase {
  const char* name;
  // Written over the fixture's files before the load. Nothing removes them between rows, so a
  // later row still finds the files of earlier ones and new rows need paths of their own.
  std::map<std::string, std::string> extraFiles;
  std::string scene;
  std::vector<std::string> fragments;  // every one must appear in the message
};

// An object with one TestFields component holding `fields`, and a bare object "b".
std::string WithFields(const std::string& fields) {
  // The argument is pasted in as raw JSON, so it must be a whole object such as {"Sped": 1}.
  // Object b is there for rows that need a target which exists but has no components.
  return R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "TestFields", "fields": )" + fields +
         R"(}]}, {"id": "b", "name": "B"}]})";
}
// The overrides are pasted in as a JSON array, with "[]" for none. Messages about the instance
// read object 't' (Inst), from the id and name fixed here.
std::string Instance(const std::string& overrides, const std::string& templatePath = "templates/T.json") {
  return R"({"objects": [{"id": "t", "name": "Inst", "template": ")" + templatePath + R"(", "overrides": )" +
         overrides + "}]}";
}

// Values sit close to the rule they break: Count 101 is just past the range [0, 100], and 1e39
// fits a double but not a float, whose largest value is about 3.4e38, while 1e999 does not even
// fit a double. 50,000 brackets go past the nesting limit of 64 and fail in parsing; 40 stay under
// it, so that row reaches the type check and shows the value cut short. Fragments leave out the
// wording between them, so it may change freely.
const std::vector<DefectCase> kDefects = {
    {"SyntaxError", {}, "{\n  \"objects\": [\n    {\"id\": \"a\",}\n  ]\n}", {"scenes/S.json", "line 3, column"}},
    {"UnknownComponentType", {}, R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Nope"}]}]})",
     {"scenes/S.json", "object 'a' (A)", "unknown component type 'Nope'"}},
    {"UnknownField", {}, WithFields(R"({"Sped": 1})"),
     {"object 'a' (A)", "component TestFields", "field 'Sped'", "no field"}},
    {"WrongValueType", {}, WithFields(R"({"Speed": "fast"})"), {"field 'Speed'", "expected a number"}},
    {"OutOfRange", {}, WithFields(R"({"Count": 101})"), {"field 'Count'", "[0, 100]", "101"}},
    {"BadListItem", {}, WithFields(R"({"Items": [{"Name": 3}]})"), {"field 'Items'", "item 0", "Name"}},
    {"RunTimeStateField", {}, WithFields(R"({"Scratch": 1})"), {"field 'Scratch'", "run-time state"}},
    {"DanglingObjectReference", {}, WithFields(R"({"Target": {"ref": "ghost"}})"),
     {"field 'Target'", "no object 'ghost'"}},
    {"ReferencedObjectLacksComponent", {}, WithFields(R"({"Buddy": {"ref": "b"}})"),
     {"field 'Buddy'", "object 'b' (B) has no component"}},
    {"MissingAssetFile", {}, WithFields(R"({"Config": {"asset": "data/Missing.json"}})"),
     {"field 'Config'", "data/Missing.json", "does not exist"}},
    {"AssetOfAnotherType", {}, WithFields(R"({"Config": {"asset": "data/Note.json"}})"),
     {"field 'Config'", "another type"}},
    {"DuplicateId", {}, R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "A2"}]})",
     {"object 'a' (A2)", "duplicate id"}},
    {"ParentCycle", {}, R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
     {"field 'parent'", "parent cycle a -> b -> a"}},
    {"DanglingParent", {}, R"({"objects": [{"id": "a", "parent": "ghost"}]})", {"field 'parent'", "no object 'ghost'"}},
    {"UnknownKey", {}, R"({"objects": [{"id": "a", "compnents": []}]})", {"object 'a'", "unknown key 'compnents'"}},
    {"LayerOutOfRange", {}, R"({"objects": [{"id": "a", "layer": 40}]})", {"field 'layer'", "0..31"}},
    {"BadTransform", {}, R"({"objects": [{"id": "a", "transform": {"position": [1, 2]}}]})",
     {"field 'transform.position'", "[x, y, z]"}},
    {"MissingTemplate", {}, Instance("[]", "templates/Missing.json"),
     {"object 't' (Inst)", "templates/Missing.json", "does not exist"}},
    {"TemplateWithTwoRoots", {{"templates/Two.json", R"({"objects": [{"id": "x"}, {"id": "y"}]})"}},
     Instance("[]", "templates/Two.json"), {"object 't' (Inst)", "Two.json", "exactly one root"}},
    {"TemplateIncludingItself",
     {{"templates/Loop.json", R"({"objects": [{"id": "r"}, {"id": "again", "parent": "r", "template": "templates/Loop.json"}]})"}},
     Instance("[]", "templates/Loop.json"), {"object 'again'", "templates include each other"}},
    {"DefectInsideTemplate",
     {{"templates/Bad.json", R"({"objects": [{"id": "r", "name": "R", "components": [{"type": "TestFields", "fields": {"Speed": "x"}}]}]})"}},
     Instance("[]", "templates/Bad.json"),
     {"scenes/S.json: object 't' (Inst)", "templates/Bad.json: object 'r' (R)", "field 'Speed'"}},
    {"OverrideOfUnknownObject", {}, Instance(R"([{"object": "ghost", "component": "TestFields", "field": "Speed", "value": 1}])"),
     {"object 't' (Inst)", "override 0 of 'ghost'", "no object 'ghost'"}},
    {"OverrideOfMissingComponent", {}, Instance(R"([{"component": "TestTarget", "field": "Value", "value": 1}])"),
     {"object 't' (Inst)", "component TestTarget", "has no TestTarget component"}},
    {"OverrideOfUnknownComponentType", {}, Instance(R"([{"component": "Nope", "field": "Value", "value": 1}])"),
     {"unknown component type 'Nope'"}},
    {"OverrideOfUnknownField", {}, Instance(R"([{"object": "child", "component": "TestTarget", "field": "Nope", "value": 1}])"),
     {"override 0 of 'child'", "field 'Nope'", "TestTarget has no field 'Nope'"}},
    {"OverrideWithBadValue", {}, Instance(R"([{"component": "TestFields", "field": "Target", "value": {"ref": "ghost"}}])"),
     {"object 't' (Inst)", "field 'Target'", "no object 'ghost' in"}},
    {"NumberTooLargeForADouble", {}, WithFields(R"({"Speed": 1e999})"), {"scenes/S.json", "the number 1e999 is out of range"}},
    // Describing the wrong-typed value once overflowed the stack.
    {"DeeplyNestedValue", {}, WithFields(R"({"Speed": )" + std::string(50'000, '[') + std::string(50'000, ']') + "}"),
     {"scenes/S.json", "nested deeper than 64 levels"}},
    {"NestedValueOfTheWrongType", {}, WithFields(R"({"Speed": )" + std::string(40, '[') + std::string(40, ']') + "}"),
     {"field 'Speed'", "got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."}},
    // A double past the float range becomes infinity in a float, and play crashes on it.
    {"PositionPastTheFloatRange", {}, R"({"objects": [{"id": "a", "transform": {"position": [2, 0, 1e39]}}]})",
     {"object 'a'", "field 'transform.position'", "z = 1e+39 is outside the range of a float"}},
    {"VectorFieldPastTheFloatRange", {}, WithFields(R"({"Offset": [-4e38, 0, 0]})"),
     {"component TestFields", "field 'Offset'", "x = -4e+38 is outside the range of a float"}},
    {"QuaternionPastTheFloatRange", {}, WithFields(R"({"Turn": [0, 0, 0, 1e39]})"),
     {"field 'Turn'", "w = 1e+39 is outside"}},
    {"EulerAnglesPastTheFloatRange", {}, WithFields(R"({"Turn": [0, 1e39, 0]})"), {"field 'Turn'", "y = 1e+39"}},
    {"ColourPastTheFloatRange", {}, WithFields(R"({"Tint": [1, 1, 1, 1e39]})"), {"field 'Tint'", "a = 1e+39"}},
    // References written in a file stay under the asset root.
    {"AssetOutsideTheRoot", {}, WithFields(R"({"Config": {"asset": "../Tuning.json"}})"),
     {"field 'Config'", "'../Tuning.json' leads out of the asset root"}},
    {"AssetByAbsolutePath", {}, WithFields(R"({"Config": {"asset": "/etc/passwd"}})"),
     {"field 'Config'", "'/etc/passwd' is an absolute path"}},
    {"TemplateOutsideTheRoot", {}, Instance("[]", "templates/../../T.json"),
     {"object 't' (Inst)", "field 'template'", "leads out of the asset root"}},
    {"TemplateOverrideOutsideTheRoot", {}, Instance(R"([{"component": "TestFields", "field": "Config", "value": {"asset": "/tmp/x.json"}}])"),
     {"object 't' (Inst)", "field 'Config'", "is an absolute path"}},
    {"TemplateWithANumberTooLarge", {{"templates/Huge.json", R"({"objects": [{"id": "r", "layer": -1e999}]})"}},
     Instance("[]", "templates/Huge.json"), {"object 't' (Inst)", "templates/Huge.json", "the number -1e999 is out of range"}},
};

// All rows run against one engine and one scene. The emptiness checks at the end of a pass are
// therefore also what the next row relies on: an object left behind by one row would make the
// following ones fail as well.
TEST_F(SceneFileTest, DefectiveFileFailsWithOneMessageAndLeavesNothingBehind) {
  for (const DefectCase& c : kDefects) {
    SCOPED_TRACE(c.name);
    files.WriteAll(c.extraFiles);
    // The counter is static and keeps growing over the whole test program, so only the difference
    // across one load means anything.
    int awakesBefore = TestFields::awakesEver;
    std::string error;
    EXPECT_FALSE(Load(c.scene, error));
    // Expectations rather than assertions, so one bad row does not hide the rows after it.
    for (const std::string& fragment : c.fragments) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    EXPECT_TRUE(scene->rootObjects().empty());
    // Looks past the scene's roots at every object the engine knows, which also catches one that
    // was created but never attached to the scene.
    EXPECT_TRUE(engine.AllObjects().empty());
    // No Awake may run for a file that fails, not even for sound components that come before the
    // defect.
    EXPECT_EQ(TestFields::awakesEver, awakesBefore);
  }
}

// Every scene load checks the parents, so the check must stay linear in the objects.
TEST(SceneDocumentParents, ALongChainIsCheckedInLinearTime) {
  // Following the parents from each object up to the root would take 5000 * 4999 / 2, about 12.5
  // million steps, against some 5000 when objects already checked are remembered.
  constexpr int kObjects = 5'000;
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < kObjects; ++i) {
    nlohmann::json o = {{"id", "o" + std::to_string(i)}};
    // Object i hangs under object i - 1, which makes one chain with o0 as its only root.
    if (i > 0) o["parent"] = "o" + std::to_string(i - 1);
    objects.push_back(o);
  }
  const auto start = std::chrono::steady_clock::now();
  // The double braces matter: nlohmann::json turns a list of pairs that start with a string into
  // an object, here with the single key "objects".
  EXPECT_NO_THROW(SceneDocument::Parse({{"objects", objects}}, "scenes/Chain.json"));
  // Giving the root the last object as its parent closes the chain into one cycle through all 5000
  // objects, the longest case for both the check and its message.
  objects[0]["parent"] = "o" + std::to_string(kObjects - 1);
  try {
    SceneDocument::Parse({{"objects", objects}}, "scenes/Chain.json");
    // Reached only when Parse returns without throwing.
    ADD_FAILURE() << "the cycle was not found";
  } catch (const SceneFileError& e) {
    const std::string what = e.what();
    // The cycle is told from child to parent: the parent of o0 is o4999, whose parent is o4998.
    // The middle is left out and the count given instead, so the message stays short; o0 closes
    // the list but is counted once.
    EXPECT_NE(what.find("parent cycle o0 -> o4999 -> o4998"), std::string::npos) << what.substr(0, 300);
    EXPECT_NE(what.find("-> ... -> o0 (5000 objects)"), std::string::npos) << what.substr(0, 300);
  }
  // Covers both parses. The bound is wide so that a slow machine passes, while a check whose cost
  // explodes with the number of objects does not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// 1e999 is valid JSON grammar but overflows a double. It is tried in a scene and in the build list
// itself, and both must report failure instead of letting an exception out.
TEST(SceneManagerWithFiles, ABuildListOrSceneOutsideWhatJsonNumbersHoldFailsCleanly) {
  test::TempAssetRoot files;
  // The position in the scenes list is the index used for loading: Boot is 0 and Huge is 1.
  files.WriteAll({{"build.json", R"({"scenes": ["scenes/Boot.json", "scenes/Huge.json"]})"},
                  {"scenes/Boot.json", R"({"objects": [{"id": "a", "name": "Booted"}]})"},
                  {"scenes/Huge.json", R"({"objects": [{"id": "a", "layer": 1e999}]})"}});
  Engine engine;
  engine.scenes().SetAssetRoot(files.path());
  ASSERT_TRUE(engine.scenes().LoadBuildList());
  LogCapture log;
  // The operation's result is read only after the next frame.
  auto op = engine.scenes().LoadSceneAsync(1);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(op->failed);
  // An unreadable number is located by its place in the JSON, objects[0].layer, not by the
  // object's id as other scene defects are.
  EXPECT_NE(op->error.find("scenes/Huge.json: objects[0].layer: the number 1e999 is out of range"), std::string::npos) << op->error;

  // The same root is read again with a bad entry in the list. LoadBuildList returns only true or
  // false, so the reason is looked for in the log, which has been captured since before the scene
  // load.
  files.Write("build.json", R"({"scenes": ["scenes/Boot.json", 1e999]})");
  EXPECT_FALSE(engine.scenes().LoadBuildList());
  EXPECT_TRUE(log.Contains("build.json: scenes[1]: the number 1e999 is out of range"));
}

// Only the asset root and the build list are set up; no loader is registered. That is enough for
// scenes to load by index, both directly and through an operation.
TEST(SceneManagerWithFiles, LoadsJsonScenesWithoutAnyWiring) {
  test::TempAssetRoot files;
  files.WriteAll({{"build.json", R"({"scenes": ["scenes/Boot.json", "scenes/Broken.json"]})"},
                  {"scenes/Boot.json", R"({"objects": [{"id": "a", "name": "Booted"}]})"},
                  {"scenes/Broken.json", R"({"objects": [{"id": "a", "name": "Half"}, {"id": "a"}]})"}});
  Engine engine;
  engine.scenes().SetAssetRoot(files.path());
  ASSERT_TRUE(engine.scenes().LoadBuildList());
  ASSERT_NE(engine.scenes().LoadScene(0), nullptr);
  EXPECT_NE(engine.Find("Booted"), nullptr);

  LogCapture log;
  auto op = engine.scenes().LoadSceneAsync(1);
  engine.Frame(1.0 / 60);
  // A failed operation also counts as done, so code that waits for isDone comes to an end and must
  // then look at failed.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_NE(op->error.find("scenes/Broken.json: object 'a': duplicate id"), std::string::npos) << op->error;
  // The object named Half is sound and comes first; the duplicate id is in the second. It must not
  // exist, which shows that the file is not built up to the point of its defect.
  EXPECT_EQ(engine.Find("Half"), nullptr);
  // The capture began after Boot was loaded, so this counts only the broken scene: one defect is
  // logged once.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Mixes sound and defective files of each kind in one call. The messages must follow the order of
// the paths, with none for a sound file.
TEST(CheckAssetFiles, GivesOneMessagePerDefectiveFileAndRunsNoHook) {
  test::TempAssetRoot files;
  files.WriteAll(kCommonFiles);
  struct FileCase {
    std::string path;
    std::string text;
    std::string fragment;  // empty: the file is sound
  };
  // Level scenes start at 1, so scene 0 can never be one. With one scene, first 0 and last 0 fail;
  // with two, last 2 is past the end and first 1 with last 1 is sound. Cycle.json names itself,
  // the shortest cycle of assets. The files under lists are treated as build lists though they are
  // not called build.json, and LongName holds a file name of 305 characters, more than the 255
  // many file systems allow.
  const std::vector<FileCase> cases = {
      {"scenes/Good.json",
       R"({"objects": [{"id": "t", "template": "templates/T.json"},
                       {"id": "a", "components": [{"type": "TestFields", "fields": {
                          "Target": {"ref": "t"}, "Config": {"asset": "data/Tuning.json"}}}]}]})",
       ""},
      {"scenes/Broken.json", WithFields(R"({"Sped": 1})"),
       "Broken.json: object 'a' (A), component TestFields"},
      {"templates/Two.json", R"({"objects": [{"id": "x"}, {"id": "y"}]})",
       "Two.json: a template has exactly one root"},
      {"data/Bad.json", R"({"type": "TestAsset", "fields": {"Number": "x"}})", "Bad.json: field 'Number'"},
      {"data/Cycle.json", R"({"type": "TestAsset", "fields": {"Other": {"asset": "data/Cycle.json"}}})",
       "cycle"},
      {"build.json", R"({"scenes": ["scenes/Good.json", "scenes/Gone.json"]})", "build.json: scene 1"},
      {"levels/build.json", R"({"scenes": ["scenes/Good.json"], "levelScenes": {"first": 0, "last": 0}})",
       "build.json: levelScenes {\"first\":0,\"last\":0}: expected 1 <= first <= last < 1"},
      {"past/build.json",
       R"({"scenes": ["scenes/Good.json", "scenes/Good.json"], "levelScenes": {"first": 1, "last": 2}})",
       "expected 1 <= first <= last < 2"},
      {"typo/build.json", R"({"scenes": [], "levelScene": {"first": 1, "last": 1}})",
       "unknown key \"levelScene\""},
      {"sound/build.json",
       R"({"scenes": ["scenes/Good.json", "scenes/Good.json"], "levelScenes": {"first": 1, "last": 1}})", ""},
      {"other/Levels.json", R"({"levels": []})", "Levels.json: not a scene"},
      {"data/Huge.json", R"({"type": "TestAsset", "fields": {"Number": 1e999}})", "Huge.json: fields.Number: the number 1e999 is out of range"},
      {"lists/LongName.json", R"({"scenes": ["scenes/)" + std::string(300, 'x') + R"(.json"]})",
       "LongName.json: scene 0"},
      {"lists/NotAPath.json", R"({"scenes": [)" + std::string(50, '[') + std::string(50, ']') + "]}",
       "NotAPath.json: scene 0: expected a path, got [[[[[[[["},
  };
  // These two come from the common files, are sound and add no expected message.
  std::vector<std::string> paths{files.path() + "/templates/T.json", files.path() + "/data/Tuning.json"};
  std::vector<std::string> expected;
  for (const FileCase& c : cases) {
    // Every file is written before the checker runs, so a build list may name scenes from other
    // rows whatever their order.
    paths.push_back(files.Write(c.path, c.text));
    if (!c.fragment.empty()) expected.push_back(c.fragment);
  }
  paths.push_back(files.path() + "/scenes");
  expected.push_back("scenes: is a directory, not a file");
  int awakesBefore = TestFields::awakesEver;
  std::vector<std::string> messages = CheckAssetFiles(paths, files.path());
  // Must stop the test on a mismatch: the loop below indexes messages by the positions in
  // expected.
  ASSERT_EQ(messages.size(), expected.size()) << ::testing::PrintToString(messages);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(messages[i].find(expected[i]), std::string::npos) << messages[i];
  // The scenes and templates checked here hold TestFields components, so an unchanged counter
  // shows that checking wakes none of them.
  EXPECT_EQ(TestFields::awakesEver, awakesBefore);
}

// A mono 16-bit WAV file of `frames` silent frames.
std::string SilentWav(std::uint32_t frames) {
  // Writes the low byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  // One 16-bit sample for the single channel is 2 bytes a frame, so 8 frames give 16 bytes of data
  // and a RIFF size of 36 + 16 = 52. The arithmetic is 32-bit and would wrap for huge counts.
  const std::uint32_t bytes = frames * 2;
  // The literals with zero bytes are given their length of 4; without it the string would end at
  // the first zero and the header would come out too short.
  return "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(8000) +
         u32(16000) + std::string("\x02\x00\x10\x00", 4) + "data" + u32(bytes) + std::string(bytes, '\0');
}

// The checker follows every file a file names, through the data assets it leads to, and says
// which file and field name what, and what is wrong with it.
TEST(CheckAssetFiles, FollowsEveryFileThatAFileNames) {
  test::TempAssetRoot files;
  // Writing sounds/folder.wav/x turns folder.wav into a directory with the name of a sound.
  // Missing.json and the template Plays.json are not passed to the checker themselves; it reaches
  // them only through files that name them.
  files.WriteAll({{"sounds/good.wav", SilentWav(8)},
                  {"sounds/empty.wav", ""},
                  {"sounds/folder.wav/x", ""},
                  {"sounds/Missing.json", R"({"type": "AudioClip", "fields": {"file": "sounds/gone.wav"}})"},
                  {"templates/Plays.json",
                   R"({"objects": [{"id": "a", "components": [{"type": "Animator", "fields": {"controller": "anim/gone.controller"}}]}]})"}});
  // /dev/zero never ends, so a checker that tried to read it whole would not return. It has to be
  // turned down for not being a regular file before its content is read.
  std::filesystem::create_symlink("/dev/zero", files.path() + "/sounds/zero.wav");
  // A real picture from the source tree, so the sound material passes on its content and not just
  // on its name.
  std::filesystem::copy_file(gb::test::SourcePath("assets/textures/tape/checks_mint.png"), files.path() + "/good.png");
  // Takes a JSON object as text, while clip below takes a bare path and adds the quotes itself.
  auto material = [](const std::string& fields) { return R"({"type": "Material", "fields": )" + fields + "}"; };
  auto clip = [](const std::string& file) { return R"({"type": "AudioClip", "fields": {"file": ")" + file + R"("}})"; };
  struct FileCase {
    std::string path;
    std::string text;
    std::vector<std::string> fragments;  // empty: the file is sound
  };
  // Abs.json names a sound that does exist, so it is refused for the form of its path and not
  // because the file is missing. Where one file leads to another, the fragments cover each step:
  // Sounds.json must report its own field, then the template's object and field, then the file
  // that is not there.
  const std::vector<FileCase> cases = {
      {"sounds/Good.json", clip("sounds/good.wav"), {}},
      {"sounds/Gone.json", clip("sounds/gone.wav"), {"Gone.json: field 'file'", "the WAV sound", "gone.wav: does not exist"}},
      {"sounds/Folder.json", clip("sounds/folder.wav"), {"Folder.json: field 'file'", "folder.wav: is a directory"}},
      {"sounds/Zero.json", clip("sounds/zero.wav"), {"Zero.json: field 'file'", "zero.wav: is not a regular file"}},
      {"sounds/Empty.json", clip("sounds/empty.wav"), {"Empty.json: field 'file'", "empty.wav: is not a WAV file"}},
      {"sounds/NotASound.json", clip("sounds/Missing.json"), {"NotASound.json: field 'file'", "is not a WAV file"}},
      {"sounds/Out.json", clip("../good.wav"), {"Out.json: field 'file'", "'../good.wav' leads out of the asset root"}},
      {"sounds/Abs.json", clip(files.path() + "/sounds/good.wav"), {"Abs.json: field 'file'", "is an absolute path"}},
      {"materials/Good.json", material(R"({"mainTexture": "good.png"})"), {}},
      {"materials/Gone.json", material(R"({"mainTexture": "gone.png"})"),
       {"Gone.json: field 'mainTexture'", "the texture", "gone.png: does not exist"}},
      {"materials/Folder.json", material(R"({"mainTexture": "sounds"})"), {"field 'mainTexture'", "is a directory"}},
      {"materials/Sound.json", material(R"({"mainTexture": "sounds/good.wav"})"),
       {"field 'mainTexture'", "good.wav: not a PNG, JPEG or BMP file"}},
      {"materials/Out.json", material(R"({"mainTexture": "../good.png"})"), {"field 'mainTexture'", "leads out"}},
      {"materials/Shader.json", material(R"({"shader": "Glass"})"), {"field 'shader'", "\"Glass\" is no shader"}},
      // A scene names the asset, the asset the sound: both files are named.
      {"scenes/Plays.json",
       R"({"objects": [{"id": "a", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/Missing.json"}}}]}]})",
       {"Plays.json: ", "sounds/Missing.json: field 'file'", "gone.wav: does not exist"}},
      {"scenes/Animates.json",
       R"({"objects": [{"id": "a", "components": [{"type": "Animator", "fields": {"controller": "anim/gone.controller"}}]}]})",
       {"Animates.json: object 'a', component Animator, field 'controller'", "the animator graph",
        "gone.controller: does not exist"}},
      {"scenes/Escapes.json",
       R"({"objects": [{"id": "a", "components": [{"type": "Animator", "fields": {"controller": "../x.controller"}}]}]})",
       {"Escapes.json: object 'a', component Animator, field 'controller'", "leads out of the asset root"}},
      {"build.json", R"({"scenes": ["scenes/../../Boot.json"]})", {"build.json: scene 0", "leads out of the asset root"}},
      // Template paths in fields (the game's own components name them), also inside records; a
      // template is built and what it names is followed in turn.
      {"scenes/Tapes.json",
       R"({"objects": [{"id": "c", "components": [{"type": "LevelController", "fields": {"TapePrefab": "templates/Gone.json"}}]}]})",
       {"Tapes.json: object 'c', component LevelController, field 'TapePrefab'", "the template", "Gone.json: does not exist"}},
      {"scenes/Sounds.json",
       R"({"objects": [{"id": "c", "components": [{"type": "LevelController", "fields": {"TapePrefab": "templates/Plays.json"}}]}]})",
       {"field 'TapePrefab'", "the template", "Plays.json: object 'a'", "field 'controller'", "gone.controller"}},
      {"scenes/Nested.json",
       R"({"objects": [{"id": "e", "components": [{"type": "Enemy", "fields": {"ConfigBreakFree": {"BreakFreeFX": "templates/Gone.json"}}}]}]})",
       {"field 'ConfigBreakFree.BreakFreeFX'", "the template", "Gone.json: does not exist"}},
      {"scenes/NestedOut.json",
       R"({"objects": [{"id": "e", "components": [{"type": "Enemy", "fields": {"ConfigBreakFree": {"BreakFreeFX": "../fx.json"}}}]}]})",
       {"field 'ConfigBreakFree'", "BreakFreeFX: '../fx.json' leads out of the asset root"}},
  };
  std::vector<std::string> paths;
  for (const FileCase& c : cases) paths.push_back(files.Write(c.path, c.text));
  std::vector<std::string> messages = CheckAssetFiles(paths, files.path());
  // Walks the messages in step with the defective rows only. A message for a sound file, or a
  // second one for the same file, shifts the pairing and shows up as a mismatch or in the final
  // count.
  std::size_t next = 0;
  for (const FileCase& c : cases) {
    if (c.fragments.empty()) continue;
    SCOPED_TRACE(c.path);
    // Stops the test when messages run out, since the loop below would read past the end of the
    // vector.
    ASSERT_LT(next, messages.size()) << ::testing::PrintToString(messages);
    for (const std::string& fragment : c.fragments)
      EXPECT_NE(messages[next].find(fragment), std::string::npos) << messages[next];
    ++next;
  }
  // Catches messages left over after the last defective row.
  EXPECT_EQ(next, messages.size()) << ::testing::PrintToString(messages);
}

}  // namespace
}  // namespace gb
