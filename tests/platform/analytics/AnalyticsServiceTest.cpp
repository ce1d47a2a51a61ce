/*
 * Follows analytics events from the service calls to the lines on disk, using real files in a
 * temporary directory. The service hands events to a back end, and the JSON lines back end writes
 * them on its own thread, so a test must call Drain before it reads the file or counts failed
 * writes. The other cases provoke failures: a torn last line, a file that may not grow, a path
 * that cannot exist and a back end that throws. The captured log shows that repeated failures give
 * a single warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/resource.h>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/JsonLinesAnalyticsBackend.h"
#include "platform/analytics/RecordingAnalyticsBackend.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"
#include "support/CountingFileOps.h"
#include "support/TempDataDir.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// A data directory of its own per test, not created yet: the back end makes it at its first event.
class AnalyticsFilesTest : public ::testing::Test {
protected:
  // Declared first because the folder is made from it, and so destroyed last, after the SDK that
  // writes below it.
  test::TempDataDir scratch;
  fs::path folder = scratch.File("data");
  LogCapture log;
  test::CountingFileOps ops;  // outlives the back end that writes through it
  DataDirectory files;
  AnalyticsService sdk{files};

  AnalyticsFilesTest() { files.Set(folder); }

  // A last line without a newline is returned too, so torn text counts as a line. A missing file
  // gives no lines.
  static std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
};

// The lines are written by the back end's own thread, in the order sent; Drain waits for them.
TEST_F(AnalyticsFilesTest, EachEventIsOneJsonLineWrittenInOrderOffTheMainThread) {
  // Set before Initialize, so that the back end made there writes through the counter.
  files.SetFileOps(&ops);
  sdk.Initialize();
  sdk.ProgressionEvent(AnalyticsStatus::Fail, "Level 3");
  sdk.DesignEvent("Levels:3:Failed");
  sdk.DesignEvent("Levels:3:Completed", 0.1f);
  sdk.ResourceEvent(AnalyticsFlow::Sink, "coins", 5, "shop", "tape \xff");  // not UTF-8
  for (int i = 0; i < 200; ++i) sdk.DesignEvent("Burst:" + std::to_string(i));

  // Read while the SDK still holds the file open: every line must be on disk once drained.
  sdk.Drain();
  EXPECT_EQ(ops.MainThreadSteps(), "");
  // Without this the check above would also pass if the counter had seen no file call.
  EXPECT_FALSE(ops.Calls().empty());
  std::vector<std::string> lines = Lines(folder / AnalyticsService::kFileName);
  // Four single events and the burst of 200. It must stop the test on failure, as the loop below
  // indexes up to 203.
  ASSERT_EQ(lines.size(), 204u);
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(nlohmann::json::parse(lines[4 + i])["id"], "Burst:" + std::to_string(i));
  lines.resize(4);
  std::vector<nlohmann::json> events;
  for (const std::string& line : lines) {
    // With exceptions off, a broken line parses to a discarded value, and the next check can print
    // it.
    nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(e.is_object()) << line;
    EXPECT_TRUE(e["time"].is_number_integer()) << line;
    // The time differs from run to run. Once it is gone, whole objects can be compared, which also
    // catches extra fields.
    e.erase("time");
    events.push_back(e);
  }
  EXPECT_EQ(events[0], nlohmann::json::parse(R"({"event":"progression","status":"fail","progression":"Level 3"})"));
  EXPECT_EQ(events[1], nlohmann::json::parse(R"({"event":"design","id":"Levels:3:Failed"})"));
  // 0.1f widened to double is 0.10000000149, so this matches only if the number is written in its
  // short float form.
  EXPECT_EQ(events[2], nlohmann::json::parse(R"({"event":"design","id":"Levels:3:Completed","value":0.1})"));
  EXPECT_EQ(events[3]["flow"], "sink");
  EXPECT_EQ(events[3]["amount"], 5);
  // The bad byte becomes U+FFFD, three bytes in UTF-8. By default nlohmann's dump throws on such
  // input.
  EXPECT_EQ(events[3]["itemId"], "tape \xEF\xBF\xBD");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnalyticsFilesTest, ALineTornByAnEarlierRunIsEndedBeforeTheNextOne) {
  fs::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the torn text is on disk before
  // the back end starts.
  std::ofstream(folder / "torn.jsonl") << "{\"event\":\"design\",\"id\":\"Sess";
  JsonLinesAnalyticsBackend backend(folder / "torn.jsonl");
  backend.Record(AnalyticsEvent::Design("GameLaunched"));
  backend.Drain();
  std::vector<std::string> lines = Lines(folder / "torn.jsonl");
  // The fragment keeps a line to itself. Appended directly, the new event would make one
  // unreadable line with it.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["id"], "GameLaunched");
}

// A full disk, as the file-size limit makes one: the line that does not fit leaves nothing behind.
TEST_F(AnalyticsFilesTest, ALineThatDoesNotFitIsWrittenNotAtAll) {
  fs::create_directories(folder);
  const fs::path file = folder / "full.jsonl";
  JsonLinesAnalyticsBackend backend(file);
  backend.Record(AnalyticsEvent::Design("First"));
  backend.Drain();
  const auto whole = static_cast<rlim_t>(fs::file_size(file));

  struct sigaction ignore {}, previousAction {};
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previousAction);
  rlimit previousLimit{};
  getrlimit(RLIMIT_FSIZE, &previousLimit);
  rlimit full = previousLimit;
  // Only the soft limit is lowered, so it can be raised again without privileges. Ten bytes still
  // fit, so a plain write could leave part of a line behind.
  full.rlim_cur = whole + 10;  // room for a few bytes of the next line
  setrlimit(RLIMIT_FSIZE, &full);
  backend.Record(AnalyticsEvent::Design("DoesNotFit"));
  // The write must happen before the limit is lifted on the next line, and the limit is lifted
  // before the signal gets its old action back.
  backend.Drain();
  setrlimit(RLIMIT_FSIZE, &previousLimit);
  sigaction(SIGXFSZ, &previousAction, nullptr);

  EXPECT_EQ(fs::file_size(file), whole);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(backend.failedWrites(), 1);
  // With room again the same back end goes on writing, and the failure count stays at 1.
  backend.Record(AnalyticsEvent::Design("Later"));
  backend.Drain();
  EXPECT_EQ(backend.failedWrites(), 1);
  std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], "First");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["id"], "Later");
}

TEST_F(AnalyticsFilesTest, AnUnwritableFileIsLoggedOnceAndNeverThrows) {
  fs::create_directories(folder);
  // A plain file stands where a directory is needed, so opening fails whatever rights the test
  // runs with.
  std::ofstream(folder / "not-a-folder") << "x";
  JsonLinesAnalyticsBackend backend(folder / "not-a-folder" / "analytics.jsonl");
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(backend.Record(AnalyticsEvent::Design("Tutorial:1:Failed")));
  backend.Drain();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(backend.failedWrites(), 3);
  EXPECT_TRUE(log.Contains("not-a-folder"));
}

TEST_F(AnalyticsFilesTest, EventsBeforeInitializeAreDroppedAndAFailingBackEndIsContained) {
  struct Throwing : AnalyticsBackend {
    void Record(const AnalyticsEvent&) override { throw std::runtime_error("disk on fire"); }
  };
  auto recording = std::make_shared<RecordingAnalyticsBackend>();
  sdk.SetBackend(recording);
  sdk.DesignEvent("early");
  sdk.DesignEvent("early again");
  EXPECT_TRUE(recording->events.empty());
  // Two dropped events, one warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  sdk.Initialize();
  sdk.DesignEvent("Session:0:Started", 0);
  EXPECT_EQ(recording->events, std::vector<AnalyticsEvent>{AnalyticsEvent::Design("Session:0:Started", 0.0f)});
  EXPECT_FALSE(fs::exists(folder / AnalyticsService::kFileName)) << "a back end set in advance is kept";

  log.Clear();
  sdk.SetBackend(std::make_shared<Throwing>());
  EXPECT_NO_THROW(sdk.DesignEvent("a"));
  EXPECT_NO_THROW(sdk.ResourceEvent(AnalyticsFlow::Source, "coins", 1, "level", "1"));
  // Both calls reach the throwing back end, yet the failure is logged once.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("disk on fire"));
}

}  // namespace
}  // namespace gb
