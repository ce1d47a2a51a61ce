// Power cuts in the middle of saving, on a disk that keeps only what was flushed: the saves of a
// run go through the real save path and writer onto a simulated disk, and the power goes off
// after every prefix of their file operations.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gluebound/framework/saves/HyperModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
#include "platform/files/SafeFile.h"
#include "platform/files/SaveWriter.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/TempDataDir.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

class CounterModel : public HyperModel {
public:
  int Counter = 0;
  std::string Note;  // long enough that a torn file could not pass for a whole one
  void Reset() override {
    Counter = 0;
    Note.clear();
  }
};

const bool registered = gb::RegisterType<CounterModel>("CounterModel")
                            .Base<HyperModel>()
                            .Field("Counter", &CounterModel::Counter, gb::kPersisted)
                            .Field("Note", &CounterModel::Note, gb::kPersisted);

// One directory on a disk with a volatile cache. Until a file is flushed its data may be lost;
// until the directory is flushed, each name's entry may come back as it was at the last flush or
// stay as it is now. After the cut every call fails, as in a process that died with the power.
class PowerCutDisk : public gb::SafeFile::Ops {
public:
  explicit PowerCutDisk(int callsBeforeCut) : _callsLeft(callsBeforeCut) {}

  int calls() const { return _calls; }
  bool cut() const { return _callsLeft == 0; }

  // Every content `path` may hold once the power is back (none: the file is missing).
  std::set<std::optional<std::string>> ContentsAfterCut(const std::string& path) const {
    std::set<std::optional<std::string>> contents;
    for (const auto* entries : {&_flushedNames, &_names}) {
      auto it = entries->find(path);
      contents.insert(it == entries->end() ? std::nullopt : std::optional(_files.at(it->second).flushed));
    }
    return contents;
  }

  int Create(const char* path) override {
    if (!On()) return -1;
    _names[path] = _nextFile;
    _files[_nextFile] = {};
    _open[_nextDescriptor] = _nextFile++;
    return _nextDescriptor++;
  }
  long Write(int fd, const void* data, std::size_t size) override {
    if (!On()) return -1;
    _files[_open.at(fd)].written.append(static_cast<const char*>(data), size);
    return static_cast<long>(size);
  }
  int SyncFile(int fd) override {
    if (!On()) return -1;
    File& file = _files[_open.at(fd)];
    file.flushed = file.written;
    return 0;
  }
  int Close(int fd) override {
    if (!On()) return -1;
    _open.erase(fd);
    return 0;
  }
  int Rename(const char* from, const char* to) override {
    if (!On()) return -1;
    auto it = _names.find(from);
    if (it == _names.end()) return Fail(ENOENT);
    _names[to] = it->second;
    _names.erase(from);
    return 0;
  }
  int Remove(const char* path) override {
    if (!On()) return -1;
    return _names.erase(path) ? 0 : Fail(ENOENT);
  }
  int OpenDirectory(const char*) override {
    if (!On()) return -1;
    _open[_nextDescriptor] = -1;
    return _nextDescriptor++;
  }
  int SyncDirectory(int) override {
    if (!On()) return -1;
    _flushedNames = _names;
    return 0;
  }

private:
  struct File {
    std::string written, flushed;
  };

  bool On() {
    if (_callsLeft == 0) {
      errno = EIO;
      return false;
    }
    if (_callsLeft > 0) --_callsLeft;
    ++_calls;
    return true;
  }
  static int Fail(int error) {
    errno = error;
    return -1;
  }

  int _callsLeft;
  int _calls = 0;
  int _nextFile = 0, _nextDescriptor = 3;
  std::map<int, File> _files;
  std::map<std::string, int> _names, _flushedNames;
  std::map<int, int> _open;
};

constexpr int kSaves = 4;

std::string TextFor(int counter) {
  CounterModel model;
  model.Counter = counter;
  model.Note = "save number " + std::to_string(counter) + " of a run that loses its power";
  return SaveMeEx::SaveText(model);
}

struct CutRun {
  int calls = 0;
  bool cut = false;
  int acknowledged = 0;  // the newest counter whose write returned on the writer
  std::set<std::optional<std::string>> contents;
};

// A run of kSaves saves, one a frame, whose disk loses its power after `callsBeforeCut` calls
// (never, when negative).
CutRun RunWithPowerCut(int callsBeforeCut) {
  gb::test::TestContext ctx;
  gb::LogCapture quiet;
  PowerCutDisk disk(callsBeforeCut);
  ctx.platform.files().SetFileOps(&disk);
  CutRun run;
  CounterModel model;
  {
    gb::SaveWriter writer(gb::SaveWriter::Disk::Write, [&](const auto&, const std::string& text, const auto& result) {
      for (int c = 1; c <= kSaves; ++c)
        if (result.ok && text == TextFor(c)) run.acknowledged = c;
    });
    gb::ScopedSaveWriter current(ctx.platform.files(), writer);
    for (int counter = 1; counter <= kSaves; ++counter) {
      model.Counter = counter;
      model.Note = "save number " + std::to_string(counter) + " of a run that loses its power";
      SaveMeEx::SaveMe(model);
      writer.Drain();
    }
  }
  run.calls = disk.calls();
  run.cut = disk.cut();
  run.contents = disk.ContentsAfterCut(SaveMeEx::GetSavePath(model).string());
  return run;
}

TEST(SavePowerCut, TheFileHoldsTheLastAcknowledgedSaveOrTheOneInFlightNeverATornOne) {
  const CutRun whole = RunWithPowerCut(-1);
  ASSERT_EQ(whole.acknowledged, kSaves);
  ASSERT_EQ(whole.contents, (std::set<std::optional<std::string>>{TextFor(kSaves)}));

  int cutsWithTwoOutcomes = 0;
  for (int prefix = 0; prefix <= whole.calls; ++prefix) {
    SCOPED_TRACE("power cut after " + std::to_string(prefix) + " of " + std::to_string(whole.calls) + " calls");
    const CutRun run = RunWithPowerCut(prefix);
    EXPECT_EQ(run.calls, prefix);
    // Older than the last acknowledged save would be lost progress; anything else would be torn.
    std::set<std::optional<std::string>> allowed{TextFor(run.acknowledged)};
    if (run.acknowledged == 0) allowed = {std::nullopt};
    if (run.acknowledged < kSaves) allowed.insert(TextFor(run.acknowledged + 1));
    for (const auto& content : run.contents)
      EXPECT_TRUE(allowed.contains(content)) << "the file could hold '" << content.value_or("(no file)") << "'";
    cutsWithTwoOutcomes += run.contents.size() > 1;
  }
  // The cuts between a rename and the directory's flush leave either file: the test reached them.
  EXPECT_GE(cutsWithTwoOutcomes, kSaves);
}

}  // namespace
}  // namespace gluebound
