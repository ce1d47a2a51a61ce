/*
 * Checks that SafeFile::Replace swaps a file's content as a whole, even when one of its steps
 * fails. A table names a fault, how often it strikes and the outcome of two replaces in a row;
 * faulty file operations set on the context's platform produce the failures.
 */
#include <gtest/gtest.h>

#include "platform/files/SafeFile.h"
#include "support/FaultyFileOps.h"
#include "support/TempDataDir.h"
#include "support/TestContext.h"

namespace gb {
namespace {

using test::FaultyFileOps;
using Fault = FaultyFileOps::Fault;
using Times = FaultyFileOps::Times;

TEST(SafeFile, ReplaceCreatesAndReplacesTheWholeFile) {
  test::TempDataDir dir;
  // The longer text goes first, so that overwriting in place would leave its tail behind "short".
  ASSERT_TRUE(SafeFile::Replace(dir.File("a.save"), "a much longer first content"));
  ASSERT_TRUE(SafeFile::Replace(dir.File("a.save"), "short"));
  EXPECT_EQ(dir.Read("a.save"), "short");
  EXPECT_EQ(dir.Listing(), "a.save");
}

// Whatever step fails, the file holds the old or the new bytes in full, the failure is reported
// (except for a short write that the loop completes), and no temporary is left behind.
TEST(SafeFile, AFailingStepNeverLosesTheOldFile) {
  struct Case {
    Fault fault;
    Times times;
    // Compared only when the first replace fails; the row for a single short write succeeds and
    // leaves it unused.
    SafeFile::Step reported;  // step named by the failed first replace
    bool firstOk;
    const char* afterFirst;
    bool secondOk;
    const char* afterSecond;
  };
  using S = SafeFile::Step;
  // A fault that strikes once is used up by the first replace, so the second succeeds. One that
  // always strikes fails both, yet from OpenDirectory on the file still reads "new2", because the
  // rename came before the failure.
  const Case cases[] = {
      {Fault::Create, Times::Once, S::Create, false, "old", true, "new2"},
      {Fault::Create, Times::Always, S::Create, false, "old", false, "old"},
      {Fault::Write, Times::Once, S::Write, false, "old", true, "new2"},
      {Fault::Write, Times::Always, S::Write, false, "old", false, "old"},
      {Fault::ShortWrite, Times::Once, S::Write, true, "new", true, "new2"},
      {Fault::ShortWrite, Times::Always, S::Write, false, "old", false, "old"},
      {Fault::SyncFile, Times::Once, S::SyncFile, false, "old", true, "new2"},
      {Fault::SyncFile, Times::Always, S::SyncFile, false, "old", false, "old"},
      {Fault::Rename, Times::Once, S::Rename, false, "old", true, "new2"},
      {Fault::Rename, Times::Always, S::Rename, false, "old", false, "old"},
      // After the rename the new file is in place; only its durability is unknown.
      {Fault::OpenDirectory, Times::Once, S::OpenDirectory, false, "new", true, "new2"},
      {Fault::OpenDirectory, Times::Always, S::OpenDirectory, false, "new", false, "new2"},
      {Fault::SyncDirectory, Times::Once, S::SyncDirectory, false, "new", true, "new2"},
      {Fault::SyncDirectory, Times::Always, S::SyncDirectory, false, "new", false, "new2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(c.fault) << " times " << static_cast<int>(c.times));
    test::TestContext ctx;
    const test::TempDataDir& dir = ctx.data;
    // Written before the faults are installed, so each case starts from a complete old file.
    ASSERT_TRUE(SafeFile::Replace(dir.File("m.save"), "old"));

    FaultyFileOps ops(c.fault, c.times);
    ctx.platform.files().SetFileOps(&ops);
    SafeFile::Result first = SafeFile::Replace(dir.File("m.save"), "new");
    EXPECT_EQ(first.ok, c.firstOk);
    if (!first.ok) {
      EXPECT_EQ(first.failedStep, c.reported) << first.Describe();
      EXPECT_NE(first.error, 0);
      // A failed result must still tell whether the new bytes are in place; that holds only for
      // the two directory steps.
      EXPECT_EQ(first.replaced, std::string(c.afterFirst) == "new");
    }
    EXPECT_EQ(dir.Read("m.save"), c.afterFirst);
    EXPECT_EQ(dir.Listing(), "m.save");

    EXPECT_EQ(SafeFile::Replace(dir.File("m.save"), "new2").ok, c.secondOk);
    EXPECT_EQ(dir.Read("m.save"), c.afterSecond);
    EXPECT_EQ(dir.Listing(), "m.save");
  }
}

}  // namespace
}  // namespace gb
