#include <gtest/gtest.h>

#include <memory>

#include "platform/files/DataDirectoryLock.h"
#include "support/TempDataDir.h"

namespace gb {
namespace {

using State = DataDirectoryLock::State;

// In the browser the folder's lock is a Web Lock the page claims before the game starts; there is
// no page under Node (the page's tests play a folder held by one tab).
#if defined(__EMSCRIPTEN__)
#define GB_SKIP_WITHOUT_PAGE() GTEST_SKIP() << "the web build's lock is the page's Web Lock"
#else
#define GB_SKIP_WITHOUT_PAGE()
#endif

TEST(DataDirectoryLock, ASecondCopyFindsTheFolderInUseUntilTheFirstLetsGo) {
  GB_SKIP_WITHOUT_PAGE();
  test::TempDataDir dir;
  auto first = std::make_unique<DataDirectoryLock>(dir.Path());
  EXPECT_EQ(first->state(), State::Held);
  DataDirectoryLock second(dir.Path());
  EXPECT_EQ(second.state(), State::InUse);
  EXPECT_EQ(second.error(), "");

  first.reset();
  EXPECT_EQ(DataDirectoryLock(dir.Path()).state(), State::Held);
  EXPECT_EQ(DataDirectoryLock(dir.Path() / "missing").state(), State::Unavailable);
}

TEST(DataDirectoryLock, TheHolderSweepsAwayWhatCutWritesLeftAndNothingElse) {
  GB_SKIP_WITHOUT_PAGE();
  test::TempDataDir dir;
  for (const char* name : {"a.save", "a.save.tmp-12-3", "b.save.tmp-1-20", "a.save.tmp", "notes.tmp-1",
                           "a.save.tmp-x-1", ".tmp-1-2"})
    dir.Write(name, "x");
  DataDirectoryLock lock(dir.Path());
  ASSERT_EQ(lock.state(), State::Held);
  EXPECT_EQ(dir.Listing(), ".tmp-1-2 a.save a.save.tmp a.save.tmp-x-1 data.lock notes.tmp-1");

  // A copy that finds the folder in use must not touch another copy's writes in progress.
  dir.Write("c.save.tmp-7-7", "being written");
  EXPECT_EQ(DataDirectoryLock(dir.Path()).state(), State::InUse);
  EXPECT_EQ(dir.Read("c.save.tmp-7-7"), "being written");
}

}  // namespace
}  // namespace gb
