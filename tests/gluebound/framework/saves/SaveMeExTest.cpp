#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "gluebound/framework/saves/HyperModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/DataDirectoryLock.h"
#include "platform/files/SaveWriter.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/FaultyFileOps.h"
#include "support/SteppedFileOps.h"
#include "support/TempDataDir.h"
#include "support/TestContext.h"
#include "support/UnreadableFile.h"

namespace gluebound {
namespace {

// Upper bound for the counters' registered range. A double holds 2147483647 exactly, so a counter
// at the largest int is still in range and loads back unchanged.
constexpr double kIntMax = std::numeric_limits<int>::max();

// Reset deliberately leaves values that differ from the member initializers (Ratio 0.5 against 0,
// Note 9 against 0), so a load that skipped Reset shows up in ExpectValues.
class ProgressModel : public HyperModel {
public:
  int Level = 0;
  int Money = 0;
  bool Sound = true;
  // With no value the key is left out of the saved text altogether, and a null in the file loads
  // as no value without a warning.
  std::optional<std::string> Name;
  float Ratio = 0;
  int Note = 0;  // not persisted

  void Reset() override {
    Level = 0;
    Money = 0;
    Sound = true;
    Name.reset();
    Ratio = 0.5f;
    Note = 9;
  }
};

// Stands for the models saved deep: duration is not marked persisted, yet it is expected in the
// file and back in the loaded model. Reset leaves duration alone, so a loaded 1.25 can come only
// from the file.
class RecordingModel : public HyperModel {
public:
  std::vector<int> history;
  float duration = 0;
  bool IsSavedDeep() const override { return true; }
  void Reset() override { history.clear(); }
};

// The initializer does the registration, so both types are known to the registry before a test
// loads or saves one. The bool exists only to give that code a place to run.
const bool registered = [] {
  gb::RegisterType<ProgressModel>("ProgressModel")
      .Base<HyperModel>()
      .Field("Level", &ProgressModel::Level, 0, kIntMax, gb::kPersisted)
      .Field("Money", &ProgressModel::Money, 0, kIntMax, gb::kPersisted)
      .Field("Sound", &ProgressModel::Sound, gb::kPersisted)
      .Field("Name", &ProgressModel::Name, gb::kPersisted)
      .Field("Ratio", &ProgressModel::Ratio, gb::kPersisted)
      .Field("Note", &ProgressModel::Note);
  gb::RegisterType<RecordingModel>("RecordingModel")
      .Base<HyperModel>()
      .Field("history", &RecordingModel::history, gb::kPersisted)
      .Field("duration", &RecordingModel::duration);
  return true;
}();

// The defaults repeat what ProgressModel::Reset leaves, so a case names only the fields its file
// changes and {} means a plain reset model.
struct Values {
  int level = 0, money = 0;
  bool sound = true;
  std::optional<std::string> name{};
  float ratio = 0.5f;
  int note = 9;
};

// Floats are compared exactly on purpose: 0.1 in a file must become the same float as the literal
// 0.1f.
void ExpectValues(const ProgressModel& m, const Values& v) {
  EXPECT_EQ(m.Level, v.level);
  EXPECT_EQ(m.Money, v.money);
  EXPECT_EQ(m.Sound, v.sound);
  EXPECT_EQ(m.Name, v.name);
  EXPECT_EQ(m.Ratio, v.ratio);
  EXPECT_EQ(m.Note, v.note);
}

TEST(SaveMeEx, LoadsHandWrittenFilesKeyByKey) {
  using R = SaveMeEx::LoadResult;
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    R result;
    Values values;
    int warnings;
  };
  const Case cases[] = {
      {"first run", std::nullopt, R::NoFile, {}, 0},
      {"one key, the rest from Reset", R"({"Level":7})", R::Loaded, {.level = 7}, 0},
      {"the writer's own form", R"({"Level":4,"Money":350,"Name":"a\"b\nc","Ratio":0.1,"Sound":false})", R::Loaded,
       {.level = 4, .money = 350, .sound = false, .name = "a\"b\nc", .ratio = 0.1f}, 0},
      {"whitespace, byte-order mark, escapes", "\xEF\xBB\xBF{ \"Money\" : 12 ,\n\t\"Name\": \"\\u00e9\\u0001\" }",
       R::Loaded, {.money = 12, .name = "\xC3\xA9\x01"}, 0},
      {"unknown, unsaved and identity keys are ignored", R"({"Foo":1,"Note":3,"Id":"x","Name":null})", R::Loaded,
       {}, 0},
      {"wrong types cost one key each", R"({"Level":"7","Money":5,"Sound":1,"Name":3})", R::Loaded, {.money = 5}, 3},
      {"counters that must not be negative are clamped", R"({"Level":-3,"Money":-10,"Ratio":-2})", R::Loaded,
       {.ratio = -2}, 2},
      {"numbers that do not fit are ignored", R"({"Money":5000000000,"Level":7.5,"Ratio":1e39})", R::Loaded, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gb::test::TestContext ctx;
    const gb::test::TempDataDir& dir = ctx.data;
    if (c.file) dir.Write("ProgressModel.save", *c.file);
    ProgressModel model;
    model.Level = model.Money = model.Note = 1234;  // Reset must run first
    gb::LogCapture log;
    EXPECT_EQ(SaveMeEx::LoadMe(model), c.result);
    ExpectValues(model, c.values);
    // A key that did not load as written would be lost at the next save: the file is kept first.
    const bool kept = c.warnings > 0;
    EXPECT_EQ(log.Count(gb::LogLevel::Warning), c.warnings + (kept ? 1 : 0));
    EXPECT_EQ(log.Count(gb::LogLevel::Error), 0);
    EXPECT_EQ(dir.Listing(), !c.file ? "" : kept ? "ProgressModel.save ProgressModel.save.bad" : "ProgressModel.save");
    if (kept) {
      EXPECT_TRUE(log.Contains("kept as ProgressModel.save.bad"));
      EXPECT_EQ(dir.Read("ProgressModel.save.bad"), *c.file);
    }
  }
}

// "Level": "7" loads as 0; the save that follows must not be the only trace of the file. The copy
// is made before any save, and when it cannot be made nothing is saved over the file.
TEST(SaveMeEx, APartlyRefusedFileIsKeptBeforeItIsSavedOver) {
  const std::string file = R"({"Level":"7","Money":5})";
  {
    gb::test::TestContext ctx;
    ctx.data.Write("ProgressModel.save", file);
    ProgressModel model;
    gb::LogCapture log;
    EXPECT_EQ(SaveMeEx::LoadMe(model), SaveMeEx::LoadResult::Loaded);
    ExpectValues(model, {.money = 5});
    EXPECT_TRUE(SaveMeEx::SaveMe(model));
    EXPECT_EQ(ctx.data.Read("ProgressModel.save.bad"), file);
    EXPECT_EQ(ctx.data.Read("ProgressModel.save"), R"({"Level":0,"Money":5,"Ratio":0.5,"Sound":true})");
    // The next load of the file it wrote is whole: no second copy.
    EXPECT_EQ(SaveMeEx::LoadMe(model), SaveMeEx::LoadResult::Loaded);
    EXPECT_EQ(ctx.data.Listing(), "ProgressModel.save ProgressModel.save.bad");
  }
  {
    gb::test::TestContext ctx;
    gb::test::FaultyFileOps faulty(gb::test::FaultyFileOps::Fault::Create);
    ctx.platform.files().SetFileOps(&faulty);
    ctx.data.Write("ProgressModel.save", file);
    ProgressModel model;
    gb::LogCapture log;
    EXPECT_EQ(SaveMeEx::LoadMe(model), SaveMeEx::LoadResult::Loaded);
    EXPECT_TRUE(log.Contains("no copy could be kept"));
    EXPECT_TRUE(SaveMeEx::IsHeld(model));
    EXPECT_FALSE(SaveMeEx::SaveMe(model));
    ctx.platform.files().SetFileOps(nullptr);
    EXPECT_EQ(ctx.data.Listing(), "ProgressModel.save");
    EXPECT_EQ(ctx.data.Read("ProgressModel.save"), file);
  }
}

// Builds an object whose Level is an array nested `depth` deep; Nested(2) gives {"Level":[[]]}.
std::string Nested(int depth) { return R"({"Level":)" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST(SaveMeEx, UnusableContentIsMovedAsideNotOverwritten) {
  // None of these is one complete JSON object of acceptable size. The binary entry passes its
  // length, 13, because the zero byte in front would otherwise end the string at once. 1e999 is
  // beyond even a double and condemns the whole file, unlike 1e39 above, which costs just its key.
  const std::string files[] = {R"({"Level":)", "", "[1,2]", "7", std::string("\0\xff{\"Level\":3}", 13),
                               R"({"Level":3}{"Level":4})",
                               // Describing the wrong-typed value once overflowed the stack.
                               Nested(50'000), R"({"Level":1e999})",
                               // Far larger than any save: not read into memory at all.
                               R"({"Level":3,"x":")" + std::string(SaveMeEx::kMaxFileBytes, 'x') + R"("})"};
  for (const std::string& bytes : files) {
    // Cut to 40 bytes so that a failure does not print the huge inputs.
    SCOPED_TRACE(bytes.substr(0, 40));
    gb::test::TestContext ctx;
    const gb::test::TempDataDir& dir = ctx.data;
    dir.Write("ProgressModel.save", bytes);
    ProgressModel model;
    gb::LogCapture log;
    EXPECT_EQ(SaveMeEx::LoadMe(model), SaveMeEx::LoadResult::MovedAside);
    ExpectValues(model, {});
    EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ProgressModel.save.bad"));
    // The file is renamed, not copied: its old name must be free again, which is what lets the
    // save below go through.
    EXPECT_EQ(dir.Listing(), "ProgressModel.save.bad");
    EXPECT_EQ(dir.Read("ProgressModel.save.bad"), bytes);

    model.Level = 2;
    EXPECT_TRUE(SaveMeEx::SaveMe(model));
    EXPECT_EQ(dir.Read("ProgressModel.save.bad"), bytes);
    // The keys come out in alphabetical order, not in the order of registration, which has Sound
    // before Ratio. Name has no value and Note is not persisted, so neither appears.
    EXPECT_EQ(dir.Read("ProgressModel.save"), R"({"Level":2,"Money":0,"Ratio":0.5,"Sound":true})");
  }
}

// A file that is there but cannot be read now (a failing disk, a folder in its place) still holds
// the player's progress: it stays, and nothing this run writes over it.
TEST(SaveMeEx, AFileThatCannotBeReadIsKeptAndNeverSavedOver) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambda in the table captures nothing.
    void (*make)(const std::filesystem::path&);
    const char* problem;
  };
  const Case cases[] = {
      {"read error", gb::test::MakeUnreadableFile, "cannot be read (Input/output error)"},
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gb::test::TestContext ctx;
    const gb::test::TempDataDir& dir = ctx.data;
    c.make(dir.File("ProgressModel.save"));
    ProgressModel model;
    gb::LogCapture log;
    EXPECT_EQ(SaveMeEx::LoadMe(model), SaveMeEx::LoadResult::Unreadable);
    ExpectValues(model, {});
    EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(c.problem));
    EXPECT_TRUE(log.Contains("does not save over"));

    // The count may already include failures from earlier tests, so it is compared as a
    // difference: SaveMe and SaveMeDeep are both refused and add 2.
    const int failedBefore = SaveMeEx::FailedSaveCount();
    model.Level = 5;
    EXPECT_FALSE(SaveMeEx::SaveMe(model));
    EXPECT_FALSE(SaveMeEx::SaveMeDeep(model));
    EXPECT_EQ(SaveMeEx::FailedSaveCount(), failedBefore + 2);
    // Still the single error from the load: refused saves raise the count but log no further
    // error.
    EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
    EXPECT_EQ(dir.Listing(), "ProgressModel.save");
    EXPECT_EQ(model.Level, 5);
  }
}

TEST(SaveMeEx, FilesMovedAsideNeverReplaceEachOther) {
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  ProgressModel model;
  // Each text lacks its closing brace, so each load moves the file aside and frees the name for
  // the next round.
  for (const char* torn : {R"({"Level":1)", R"({"Level":2)", R"({"Level":3)"}) {
    dir.Write("ProgressModel.save", torn);
    EXPECT_EQ(SaveMeEx::LoadMe(model), SaveMeEx::LoadResult::MovedAside);
  }
  // The first file gets .bad and later ones a number starting at 2; the contents checked below
  // show that the oldest keeps the plain name.
  EXPECT_EQ(dir.Listing(), "ProgressModel.save.bad ProgressModel.save.bad.2 ProgressModel.save.bad.3");
  EXPECT_EQ(dir.Read("ProgressModel.save.bad"), R"({"Level":1)");
  EXPECT_EQ(dir.Read("ProgressModel.save.bad.3"), R"({"Level":3)");
}

// A save that cannot be written costs nothing but that file write: it is logged, the model keeps
// the new values, the old file stays whole until the rename, and the next save writes it all.
TEST(SaveMeEx, AFailedSaveIsLoggedAndTheModelStaysTheTruth) {
  using Fault = gb::test::FaultyFileOps::Fault;
  struct Case {
    Fault fault;
    const char* afterFailure;  // Level in the file after the failed save
  };
  // The rename is the dividing line. A fault up to and including it leaves Level 1 on disk; a
  // fault in the directory steps after it finds Level 2 already in place, yet the save still
  // reports failure because the new name was not flushed.
  const Case cases[] = {{Fault::Create, "1"},       {Fault::Write, "1"},  {Fault::ShortWrite, "1"},
                        {Fault::SyncFile, "1"},     {Fault::Rename, "1"}, {Fault::OpenDirectory, "2"},
                        {Fault::SyncDirectory, "2"}};
  auto text = [](const char* level) {
    return std::string(R"({"Level":)") + level + R"(,"Money":0,"Ratio":0.5,"Sound":true})";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    gb::test::TestContext ctx;
    const gb::test::TempDataDir& dir = ctx.data;
    ProgressModel model;
    model.Reset();
    model.Level = 1;
    ASSERT_TRUE(SaveMeEx::SaveMe(model));

    model.Level = 2;
    {
      gb::test::FaultyFileOps ops(c.fault, gb::test::FaultyFileOps::Times::Always);
      ctx.platform.files().SetFileOps(&ops);
      gb::LogCapture log;
      EXPECT_FALSE(SaveMeEx::SaveMe(model));
      EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains("ProgressModel.save failed"));
      // Cleared while ops still exists, since the platform holds a bare pointer to it and the next
      // save must use the real operations.
      ctx.platform.files().SetFileOps(nullptr);
    }
    EXPECT_EQ(model.Level, 2);
    EXPECT_EQ(dir.Read("ProgressModel.save"), text(c.afterFailure));
    // A failed save must also leave no temporary file behind, whichever step it failed at.
    EXPECT_EQ(dir.Listing(), "ProgressModel.save");

    model.Level = 3;
    EXPECT_TRUE(SaveMeEx::SaveMe(model));
    EXPECT_EQ(dir.Read("ProgressModel.save"), text("3"));
  }
}

// Round trip of values at the edges: the largest int and float, a quote, a backslash, a tab, a
// character outside ASCII and a control character. Note is saved as 5 but must load as 9, from
// Reset.
TEST(SaveMeEx, SavedFilesLoadBackIntoAFreshModel) {
  gb::test::TestContext ctx;
  ProgressModel saved;
  saved.Reset();
  saved.Level = 41;
  saved.Money = std::numeric_limits<int>::max();
  saved.Sound = false;
  saved.Name = "quote \" backslash \\ tab \t é \x02";
  saved.Ratio = 3.4028235e38f;
  saved.Note = 5;  // not persisted
  ASSERT_TRUE(SaveMeEx::SaveMe(saved));

  ProgressModel loaded;
  gb::LogCapture log;
  EXPECT_EQ(SaveMeEx::LoadMe(loaded), SaveMeEx::LoadResult::Loaded);
  ExpectValues(loaded, {.level = 41, .money = saved.Money, .sound = false, .name = saved.Name, .ratio = saved.Ratio});
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(SaveMeEx, DeepSavedModelsLoadEveryFieldButTheirIdentity) {
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  RecordingModel saved;
  saved.Id = "file-id";
  saved.history = {3, 1, 2};
  saved.duration = 1.25f;
  ASSERT_TRUE(SaveMeEx::SaveMeDeep(saved));
  // The deep form writes Id and the unpersisted duration as well, and its keys are not sorted.
  EXPECT_EQ(dir.Read("RecordingModel.save"), R"({"Id":"file-id","history":[3,1,2],"duration":1.25})");

  RecordingModel loaded;
  // Given before the load to show that the Id in the file does not replace the one the model
  // already has.
  loaded.Id = "asset-id";
  EXPECT_EQ(SaveMeEx::LoadMe(loaded), SaveMeEx::LoadResult::Loaded);
  EXPECT_EQ(loaded.history, saved.history);
  EXPECT_EQ(loaded.duration, 1.25f);
  EXPECT_EQ(loaded.Id, "asset-id");
}

TEST(SaveMeEx, SavePathIsTheDataDirectoryAndTheAssetName) {
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  // Neither folder exists yet, so asking for the path must work without touching the disk.
  ctx.platform.files().Set(dir.Path() / "not" / "yet");
  ProgressModel model;
  EXPECT_EQ(SaveMeEx::GetSavePath(model), dir.Path() / "not" / "yet" / "ProgressModel.save");
  // The name replaces the type name in the file name. It is separate from the Name field, which
  // stays empty and so is absent from the text below.
  model.SetName("Slot2");
  EXPECT_EQ(SaveMeEx::GetSavePath(model), dir.Path() / "not" / "yet" / "Slot2.save");
  // A data directory that does not exist yet is created by the first save.
  EXPECT_TRUE(SaveMeEx::SaveMe(model));
  EXPECT_EQ(dir.Read("not/yet/Slot2.save"), R"({"Level":0,"Money":0,"Ratio":0,"Sound":true})");
}

// The game's loads never read an older file than the game saved, even while the save waits for
// the writer.
TEST(SaveMeEx, ALoadReadsTheSaveThatIsNotOnDiskYet) {
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  ProgressModel model;
  model.Reset();
  model.Level = 1;
  ASSERT_TRUE(SaveMeEx::SaveMe(model));
  {
    gb::SaveWriter writer;
    // Declared after the writer so that it is destroyed first and never refers to a writer that is
    // gone.
    gb::ScopedSaveWriter current(ctx.platform.files(), writer);
    model.Level = 2;
    model.Name = "pending";
    EXPECT_TRUE(SaveMeEx::SaveMe(model));
    // SaveMe returned true once the text was queued; the file still holds the previous save, so
    // the load below cannot have got Level 2 from disk.
    EXPECT_EQ(dir.Read("ProgressModel.save"), R"({"Level":1,"Money":0,"Ratio":0.5,"Sound":true})");
    ProgressModel loaded;
    EXPECT_EQ(SaveMeEx::LoadMe(loaded), SaveMeEx::LoadResult::Loaded);
    ExpectValues(loaded, {.level = 2, .name = "pending"});
  }
  // Leaving the block must write what was still queued, as nothing here drains the writer
  // explicitly.
  EXPECT_EQ(dir.Read("ProgressModel.save"), R"({"Level":2,"Money":0,"Name":"pending","Ratio":0.5,"Sound":true})");
}

// Stops the writer before each file operation of a save and looks at what a reader finds: the
// running game always its newest save; a game started after a kill at that point the old save
// until the rename, the new one from then on, never a torn file, and no leftover once it holds
// the folder's lock.
TEST(SaveMeEx, SurvivesBeingKilledInTheMiddleOfSaving) {
  gb::test::TestContext ctx;
  const gb::test::TempDataDir& dir = ctx.data;
  ProgressModel model;
  model.Reset();
  model.Level = 1;
  ASSERT_TRUE(SaveMeEx::SaveMe(model));
  const std::string oldText = SaveMeEx::SaveText(model);
  model.Level = 2;
  const std::string newText = SaveMeEx::SaveText(model);

  gb::test::SteppedFileOps ops;
  ctx.platform.files().SetFileOps(&ops);
  // The callback tells ops that the write is over, so that NextStep can return the empty string
  // that ends the loop below.
  gb::SaveWriter writer(gb::SaveWriter::Disk::Write, [&](const auto&, const auto&, const auto&) { ops.Finished(); });
  gb::ScopedSaveWriter current(ctx.platform.files(), writer);
  // Held before the save is handed over, so that not even the first operation slips past unseen.
  ops.Hold(true);
  ASSERT_TRUE(SaveMeEx::SaveMe(model));
  writer.EndFrame();

  std::vector<std::string> steps;
  bool renamed = false;
  // NextStep names the operation about to run and Proceed, in the loop's increment, lets it go, so
  // the body always sees the folder as it is just before that step.
  for (std::string step; !(step = ops.NextStep()).empty(); ops.Proceed()) {
    SCOPED_TRACE("killed before " + step);
    steps.push_back(step);
    // Loaded before restartedRun exists, because that context becomes the current one and this
    // load has to go through the running game's writer.
    ProgressModel live;
    EXPECT_EQ(SaveMeEx::LoadMe(live), SaveMeEx::LoadResult::Loaded);
    EXPECT_EQ(live.Level, 2);

    // A new run on a copy of the folder as the kill left it: an engine of its own, current while
    // it lives, with no save writer.
    gb::test::TestContext restartedRun;
    const gb::test::TempDataDir& restarted = restartedRun.data;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      std::filesystem::copy(entry.path(), restarted.Path() / entry.path().filename());
    // The copy may contain the temporary file of the unfinished save. Taking the lock has to clear
    // it, since the listing below allows only the save and the lock file.
    gb::DataDirectoryLock lock(restarted.Path());
    ProgressModel found;
    gb::LogCapture log;
    EXPECT_EQ(SaveMeEx::LoadMe(found), SaveMeEx::LoadResult::Loaded);
    EXPECT_EQ(found.Level, renamed ? 2 : 1);
    EXPECT_EQ(restarted.Read("ProgressModel.save"), renamed ? newText : oldText);
    EXPECT_EQ(restarted.Listing(), "ProgressModel.save data.lock");
    EXPECT_EQ(log.Lines().size(), 0u);
    // Updated after the checks because the step has not run yet: at "rename" the old save is still
    // expected, at "open directory" the new one.
    renamed = renamed || step == "rename";
  }
  // The order is what protects the save: the data is flushed before the rename makes it visible,
  // and the directory after it. The two closes belong to the file and the directory.
  EXPECT_EQ(steps, (std::vector<std::string>{"create", "write", "fsync", "close", "rename", "open directory",
                                             "fsync directory", "close"}));
  EXPECT_EQ(dir.Read("ProgressModel.save"), newText);
  EXPECT_EQ(dir.Listing(), "ProgressModel.save");
}

}  // namespace
}  // namespace gluebound
