/*
 * Kills saving processes at random moments and checks that the save file always holds one complete
 * save. RunSaveKillLoop runs RunOne directly or in several forked workers; RunOne forks one Saver
 * per kill, reads its acknowledgements from a pipe, kills it and compares the file with the text
 * expected. Each save is identified by a counter that rises across all children of a run, so the
 * file itself tells which save it came from.
 */
#include "SaveKillLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/DataDirectoryLock.h"
#include "platform/files/SaveWriter.h"

namespace gb::soak {

namespace {

using gluebound::GameModel;
using gluebound::SaveMeEx;

// Messages that share the pipe with save counters; they are negative because counters start at 0.
constexpr int kReady = -1;
constexpr int kSaveFailed = -2;
constexpr int kNotLocked = -3;

// Every field follows from the counter, so the whole text can be rebuilt from it. Counter 4 gives
// sound on and vibration off, 6 gives both on.
void Fill(GameModel& model, int counter) {
  model.Money = counter;
  model.Level = counter;
  model.BestScore = counter;
  model.SoundEnabled = counter % 2 == 0;
  model.VibrationEnabled = counter % 3 == 0;
}

std::string TextFor(int counter) {
  GameModel model;
  Fill(model, counter);
  return SaveMeEx::SaveText(model);
}

// The counter a save text was made from; -1 for a text that is not one.
int CounterIn(const std::string& text) {
  // Broken text gives a discarded value instead of an exception, and that is not an object. A
  // missing "Money" reads as null, which is not an integer, so it also ends in -1.
  nlohmann::json values = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!values.is_object() || !values["Money"].is_number_integer()) return -1;
  return values["Money"].get<int>();
}

bool ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    // A pipe may hand over fewer bytes than asked for, so the loop goes on until all are there.
    // End of file or an error gives false, even after part of the data.
    ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadInt(int fd, int& value) { return ReadAll(fd, &value, sizeof value); }

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

[[noreturn]] void Saver(int out, const std::filesystem::path& directory, int start) {
  // An orphan must not keep writing into the directory after the parent is gone.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The killed child before this one held the lock; the system must have let it go.
  DataDirectoryLock lock(directory);
  if (lock.state() != DataDirectoryLock::State::Held) {
    WriteAll(out, &kNotLocked, sizeof kNotLocked);
    _exit(3);
  }
  // Acknowledged from the writer's thread, once the replace has returned.
  SaveWriter writer(SaveWriter::Disk::Write, [out](const auto&, const std::string& text, const SafeFile::Result& r) {
    // The counter is read back from the written text, since the model has usually moved on by the
    // time the writer gets here.
    const int counter = r.ok ? CounterIn(text) : kSaveFailed;
    if (!WriteAll(out, &counter, sizeof counter) || !r.ok) _exit(2);
  });
  ScopedSaveWriter current(Engine::Current().platform().files(), writer);
  GameModel model;
  // Sent once the lock is held and the writer is in place, so the parent's random delay does not
  // start during setup.
  if (!WriteAll(out, &kReady, sizeof kReady)) _exit(2);
  // Frames come much faster than the disk: the first save of a frame is replaced before the
  // frame ends, and most frames' texts are replaced before the writer gets to them.
  for (int counter = start + 1;; counter += 2) {
    // With a start of 6 the first frame saves 7 and then 8, the next 9 and 10.
    Fill(model, counter);
    SaveMeEx::SaveMe(model);
    Fill(model, counter + 1);
    SaveMeEx::SaveMe(model);
    writer.EndFrame();
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SaveKillReport RunOne(const std::filesystem::path& directory, int kills, int maxDelayMicros, unsigned seed) {
  SaveKillReport report;
  // Saves go where the current engine's platform says; the forked workers inherit both.
  Platform platform;
  platform.files().Set(directory);
  Engine engine(platform);
  const std::filesystem::path file = SaveMeEx::GetSavePath(GameModel());

  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, maxDelayMicros);
  std::uniform_int_distribution<int> savesBeforeKill(0, 2);
  int lastReturned = 0;
  {
    GameModel model;
    // Save 0 is made before any child runs, so a kill during the very first child's save still
    // finds a file to check.
    Fill(model, 0);
    if (!SaveMeEx::SaveMe(model)) report.faults.push_back("the first save failed");
  }

  // Ends early once ten faults are on record.
  for (int kill = 0; kill < kills && report.faults.size() < 10; ++kill) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      report.faults.push_back(std::string("pipe: ") + std::strerror(errno));
      break;
    }
    pid_t pid = fork();
    if (pid < 0) {
      report.faults.push_back(std::string("fork: ") + std::strerror(errno));
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      Saver(fds[1], directory, lastReturned);
    }
    // With this copy of the write end open, the reads after the kill would never reach end of
    // file.
    close(fds[1]);

    // Kill sometimes in the first save, sometimes later, so that an acknowledged save is often on
    // record when the kill comes.
    const int before = lastReturned;
    // Records a reported problem as a fault and raises `lastReturned` for a newer counter. The
    // result is false for anything but a positive counter, which stops the waiting below.
    auto take = [&](int value) {
      if (value == kSaveFailed) report.faults.push_back("kill " + std::to_string(kill) + ": a save reported failure");
      if (value == kNotLocked) report.faults.push_back("kill " + std::to_string(kill) + ": the folder was still locked");
      if (value > lastReturned) lastReturned = value, ++report.savesReturned;
      return value > 0;
    };
    int value = 0;
    // The first message is normally kReady. If the child ends early the read fails, and both the
    // further waits and the delay are skipped.
    bool running = ReadInt(fds[0], value) && (value == kReady || take(value));
    for (int wait = savesBeforeKill(random); running && wait > 0; --wait)
      running = ReadInt(fds[0], value) && take(value);
    if (running) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    // Once the child is reaped, it can no longer change the file or hold the lock.
    // Acknowledgements it sent before dying are still in the pipe and are read before the file is
    // judged; otherwise a returned save would pass for one in flight.
    waitpid(pid, nullptr, 0);
    ++report.kills;

    while (ReadInt(fds[0], value)) take(value);
    close(fds[0]);

    const std::string text = ReadFile(file);
    const int found = CounterIn(text);
    // An unreadable file gives -1, which is neither equal to nor above `lastReturned`, so it ends
    // as a fault.
    if (found == lastReturned && text == TextFor(found)) {
      ++report.sawLastReturned;
    } else if (found > lastReturned && text == TextFor(found)) {
      ++report.sawInFlight;
      // The replace was done but its acknowledgement never came. Going on from the counter on disk
      // keeps the numbers rising: last acknowledged 8, file at 12, next child starts with 13.
      lastReturned = found;
    } else {
      report.faults.push_back("kill " + std::to_string(kill) + " (last acknowledged " + std::to_string(lastReturned) +
                              ", before " + std::to_string(before) + "): file holds '" + text + "'");
    }
  }
  return report;
}

// A worker's report crosses the pipe as five numbers and the fault lines.
void SendReport(int fd, const SaveKillReport& r) {
  // Raw longs will do, as both ends are forks of the same program. The seconds are not sent
  // because the parent measures them.
  long numbers[5] = {r.kills, r.sawLastReturned, r.sawInFlight, r.savesReturned, static_cast<long>(r.faults.size())};
  WriteAll(fd, numbers, sizeof numbers);
  for (const std::string& f : r.faults) {
    long length = static_cast<long>(f.size());
    WriteAll(fd, &length, sizeof length);
    WriteAll(fd, f.data(), f.size());
  }
}

bool ReceiveReport(int fd, SaveKillReport& into) {
  long numbers[5];
  if (!ReadAll(fd, numbers, sizeof numbers)) return false;
  into.kills += static_cast<int>(numbers[0]);
  into.sawLastReturned += static_cast<int>(numbers[1]);
  into.sawInFlight += static_cast<int>(numbers[2]);
  into.savesReturned += numbers[3];
  for (long i = 0; i < numbers[4]; ++i) {
    long length = 0;
    // A length outside 0 to 1048576 is taken as a broken report, before any memory is reserved for
    // it.
    if (!ReadAll(fd, &length, sizeof length) || length < 0 || length > (1 << 20)) return false;
    std::string fault(static_cast<std::size_t>(length), '\0');
    if (!ReadAll(fd, fault.data(), fault.size())) return false;
    into.faults.push_back(std::move(fault));
  }
  return true;
}

}  // namespace

SaveKillReport RunSaveKillLoop(const std::filesystem::path& directory, int kills, int maxDelayMicros,
                               unsigned seed, int workers) {
  const auto started = std::chrono::steady_clock::now();
  SaveKillReport report;
  // No more workers than kills, so each gets at least one; with no kills a single worker remains.
  workers = std::clamp(workers, 1, kills > 0 ? kills : 1);
  if (workers == 1) {
    report = RunOne(directory, kills, maxDelayMicros, seed);
  } else {
    std::vector<std::pair<pid_t, int>> running;
    for (int w = 0; w < workers; ++w) {
      // The remainder goes to the first workers: 10 kills over 4 workers give 3, 3, 2 and 2.
      const int share = kills / workers + (w < kills % workers ? 1 : 0);
      std::filesystem::path own = directory / ("worker" + std::to_string(w));
      std::filesystem::create_directories(own);
      int fds[2];
      if (pipe2(fds, O_CLOEXEC) != 0) {
        report.faults.push_back(std::string("pipe: ") + std::strerror(errno));
        break;
      }
      pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        // A different seed for each worker, so that they do not all repeat the same delays.
        SendReport(fds[1], RunOne(own, share, maxDelayMicros, seed + static_cast<unsigned>(w) * 7919u));
        // Leaves without running the exit handlers or flushing the output buffers copied from the
        // parent.
        _exit(0);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        report.faults.push_back(std::string("fork: ") + std::strerror(errno));
        break;
      }
      running.emplace_back(pid, fds[0]);
    }
    for (auto [pid, fd] : running) {
      // Read before waiting: a worker whose report overfills the pipe blocks until it is read, so
      // waiting first could hang both.
      if (!ReceiveReport(fd, report)) report.faults.push_back("a worker died without a report");
      close(fd);
      waitpid(pid, nullptr, 0);
    }
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return report;
}

}  // namespace gb::soak
