/*
 * Checks how saves travel from Stage to the disk. Stage records a text for a file, EndFrame hands
 * the staged texts over, and Drain waits until they are dealt with; until then PendingText answers
 * with the newest text. The tests swap the platform's file operations for ones that count, stall
 * or fail, then compare the folder's contents with what was staged.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/SaveWriter.h"
#include "support/FaultyFileOps.h"
#include "support/SteppedFileOps.h"
#include "support/TempDataDir.h"
#include "support/TestContext.h"
#include "support/Threads.h"

namespace gb {
namespace {

using test::FaultyFileOps;

TEST(SaveWriter, WritesAFramesSavesOncePerFileAfterTheFrame) {
  test::TestContext ctx;
  const test::TempDataDir& dir = ctx.data;
  FaultyFileOps counting;
  ctx.platform.files().SetFileOps(&counting);
  // Declared after the file operations so that it is destroyed before them.
  SaveWriter writer;
  writer.Stage(dir.File("a.save"), "a1", "A");
  writer.Stage(dir.File("b.save"), "b1", "B");
  writer.Stage(dir.File("a.save"), "a2", "A");
  // Nothing moves before the frame ends, yet a load already sees the newest text.
  EXPECT_EQ(dir.Listing(), "");
  EXPECT_EQ(writer.PendingText(dir.File("a.save")), "a2");
  EXPECT_EQ(writer.PendingText(dir.File("c.save")), std::nullopt);

  writer.EndFrame();
  writer.Drain();
  // Three stagings but two replaced files: "a2" took the place of "a1" before anything was handed
  // over.
  EXPECT_EQ(counting.replaced, 2);
  EXPECT_EQ(dir.Read("a.save"), "a2");
  EXPECT_EQ(dir.Read("b.save"), "b1");
  EXPECT_EQ(dir.Listing(), "a.save b.save");
  EXPECT_EQ(writer.PendingText(dir.File("a.save")), std::nullopt);
}

TEST(SaveWriter, KeepsOnlyTheNewestTextWhileTheDiskIsBusy) {
  GB_SKIP_WITHOUT_THREADS();
  test::TestContext ctx;
  const test::TempDataDir& dir = ctx.data;
  test::SteppedFileOps ops;
  ctx.platform.files().SetFileOps(&ops);
  int renames = 0;
  // Adds 1 for each write that succeeded. The total is read only after Drain, when no write is
  // left to change it.
  SaveWriter writer(SaveWriter::Disk::Write, [&](const auto&, const auto&, const SafeFile::Result& r) { renames += r.ok; });
  ops.Hold(true);
  writer.Stage(dir.File("a.save"), "1", "A");
  writer.EndFrame();
  ASSERT_EQ(ops.NextStep(), "create");  // the writer is stuck in the first write

  // Each round hands over a newer text while "1" is still being written. Only the last one may
  // wait, so "2" and "3" never reach the disk.
  for (const char* text : {"2", "3", "4"}) {
    writer.Stage(dir.File("a.save"), text, "A");
    writer.EndFrame();
  }
  EXPECT_EQ(writer.PendingText(dir.File("a.save")), "4");
  ops.Hold(false);
  writer.Drain();
  EXPECT_EQ(renames, 2);  // "1", then straight to "4"
  EXPECT_EQ(dir.Read("a.save"), "4");
  EXPECT_EQ(dir.Listing(), "a.save");
}

TEST(SaveWriter, AWriteErrorIsLoggedOnTheMainThreadAtTheNextFrameEnd) {
  test::TestContext ctx;
  const test::TempDataDir& dir = ctx.data;
  FaultyFileOps failing(FaultyFileOps::Fault::Create);
  ctx.platform.files().SetFileOps(&failing);
  // A promise can be set only once, so this also relies on the failed write being reported a
  // single time and not retried.
  std::promise<void> written;
  LogCapture log;
  SaveWriter writer(SaveWriter::Disk::Write, [&](const auto&, const auto&, const auto&) { written.set_value(); });
  writer.Stage(dir.File("a.save"), "1", "Slot");
  writer.EndFrame();
  written.get_future().wait();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);  // the writer's thread never logs

  writer.EndFrame();
  // The failure was kept until this call, which logs it on the calling thread.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Texts(LogLevel::Error)[0], "Saving Slot to " + dir.File("a.save").string() +
                                               " failed (create: Permission denied); the game goes on with the "
                                               "values in memory");
  writer.Drain();
  // Draining must not log the same failure again.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(dir.Listing(), "");
}

TEST(SaveWriter, NothingStagedIsLostWhenTheWriterGoes) {
  test::TestContext ctx;
  const test::TempDataDir& dir = ctx.data;
  {
    SaveWriter writer;
    writer.Stage(dir.File("handed.save"), "h", "H");
    writer.EndFrame();
    // No EndFrame follows, so the destructor has to write this text itself, along with the one
    // already handed over.
    writer.Stage(dir.File("staged.save"), "s", "S");
  }
  EXPECT_EQ(dir.Read("handed.save"), "h");
  EXPECT_EQ(dir.Read("staged.save"), "s");
}

TEST(SaveWriter, KeptInMemoryTheDiskIsNeverTouchedButLoadsSeeTheSaves) {
  test::TestContext ctx;
  const test::TempDataDir& dir = ctx.data;
  dir.Write("a.save", "old");
  {
    SaveWriter writer(SaveWriter::Disk::KeepInMemory);
    EXPECT_FALSE(writer.writesToDisk());
    writer.Stage(dir.File("a.save"), "1", "A");
    writer.EndFrame();
    writer.Stage(dir.File("a.save"), "2", "A");
    writer.Drain();
    // Unlike in the writing mode, Drain does not clear the pending text: it is the only copy, and
    // later loads depend on it.
    EXPECT_EQ(writer.PendingText(dir.File("a.save")), "2");
  }
  EXPECT_EQ(dir.Read("a.save"), "old");
  EXPECT_EQ(dir.Listing(), "a.save");
}

}  // namespace
}  // namespace gb
