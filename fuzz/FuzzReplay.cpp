// Runs a fuzz harness without libFuzzer, as the test suite does: every file of its corpus (its seeds
// and the shipped files fuzz/corpus.txt names, each behind its selector byte), then variations of
// them (bits flipped, bytes cut, repeated, spliced) until a time budget is spent. The variations
// come from a fixed seed, so a run repeats itself. A crash or a broken property stops the run and
// keeps the input that did it. scripts/fuzz runs the same harnesses under libFuzzer with the
// sanitizers for as long as it is given.
//
//   fuzz_replay --root DIR [--seconds S] [--findings DIR] HARNESS
//   fuzz_replay HARNESS FILE...     runs the harness once on each file (a finding, say)
#include <glob.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzReplayTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the crash handler writes out: the input being run, and where to.
const Bytes* gCurrent = nullptr;
std::string gFindingPath;

extern "C" void OnFatalSignal(int signal) {
  if (gCurrent != nullptr) {
    const int fd = ::open(gFindingPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      const ssize_t written = ::write(fd, gCurrent->data(), gCurrent->size());
      (void)written;
      ::close(fd);
    }
    static const char kMessage[] = "fuzz_replay: the input that stopped the run is kept in ";
    ssize_t ignored = ::write(2, kMessage, sizeof kMessage - 1);
    ignored = ::write(2, gFindingPath.c_str(), gFindingPath.size());
    ignored = ::write(2, "\n", 1);
    (void)ignored;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

Bytes ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Expand(const std::filesystem::path& root, const std::string& pattern) {
  std::vector<std::string> files;
  glob_t found{};
  const std::string full = (root / pattern).string();
  if (::glob(full.c_str(), 0, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) files.emplace_back(found.gl_pathv[i]);
  }
  ::globfree(&found);
  return files;
}

// The harness's seeds, then the table's files behind their selector bytes.
std::vector<Bytes> LoadCorpus(const std::filesystem::path& root, const std::string& harness, int& files) {
  std::vector<Bytes> corpus;
  const std::filesystem::path seeds = root / "fuzz" / "seeds" / harness;
  if (std::filesystem::is_directory(seeds)) {
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
      if (entry.is_regular_file()) corpus.push_back(ReadBytes(entry.path()));
    }
  }
  std::ifstream table(root / "fuzz" / "corpus.txt");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream words(line);
    std::string name, prefix, pattern;
    if (!(words >> name >> prefix) || name.starts_with('#') || name != harness) continue;
    while (words >> pattern) {
      for (const std::string& file : Expand(root, pattern)) {
        Bytes input;
        if (prefix != "-") input.push_back(static_cast<std::uint8_t>(std::stoul(prefix, nullptr, 16)));
        const Bytes body = ReadBytes(file);
        input.insert(input.end(), body.begin(), body.end());
        corpus.push_back(std::move(input));
      }
    }
  }
  files = static_cast<int>(corpus.size());
  if (corpus.empty()) corpus.emplace_back();
  return corpus;
}

// A small fixed-seed generator: the same run makes the same variations.
struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }
};

// One to three edits of `input`, sometimes with a piece of another input of the corpus.
Bytes Vary(const Bytes& input, const std::vector<Bytes>& corpus, Random& random) {
  static constexpr std::uint8_t kTokens[] = {0, 1, 0x7f, 0x80, 0xff, '"', '{', '}', '[', ']', ',', ':', '-', '.',
                                             'e', '0', '9', '\\', 'n', ' '};
  Bytes bytes = input;
  const std::size_t edits = 1 + random.Below(3);
  for (std::size_t edit = 0; edit < edits; ++edit) {
    const std::size_t size = bytes.size();
    switch (random.Below(7)) {
      case 0:  // flip a bit
        if (size > 0) bytes[random.Below(size)] ^= static_cast<std::uint8_t>(1u << random.Below(8));
        break;
      case 1:  // a byte readers care about
        if (size > 0) bytes[random.Below(size)] = kTokens[random.Below(sizeof kTokens)];
        break;
      case 2:  // cut the end off
        bytes.resize(random.Below(size + 1));
        break;
      case 3: {  // cut a span out
        const std::size_t at = random.Below(size + 1);
        const std::size_t length = random.Below(std::min<std::size_t>(size - at, 64) + 1);
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        break;
      }
      case 4: {  // repeat a span
        const std::size_t at = random.Below(size + 1);
        const std::size_t length = random.Below(std::min<std::size_t>(size - at, 64) + 1);
        const Bytes span(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), span.begin(), span.end());
        break;
      }
      case 5: {  // a few random bytes in
        const std::size_t at = random.Below(size + 1);
        Bytes noise(1 + random.Below(8));
        for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random.Next());
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), noise.begin(), noise.end());
        break;
      }
      default: {  // this input's start, another's end
        const Bytes& other = corpus[random.Below(corpus.size())];
        const std::size_t keep = random.Below(size + 1);
        const std::size_t from = random.Below(other.size() + 1);
        bytes.resize(keep);
        bytes.insert(bytes.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
      }
    }
  }
  return bytes;
}

int Usage() {
  std::fprintf(stderr, "usage: fuzz_replay --root DIR [--seconds S] [--findings DIR] HARNESS\n"
                       "       fuzz_replay HARNESS FILE...\nharnesses:");
  for (const gluebound::fuzz::Harness& harness : gluebound::fuzz::kHarnesses) std::fprintf(stderr, " %s", harness.name);
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path root;
  std::filesystem::path findings = ".";
  double seconds = 3.0;
  std::string name;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (argument == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (argument == "--findings" && i + 1 < argc) {
      findings = argv[++i];
    } else if (name.empty() && !argument.starts_with("-")) {
      name = argument;
    } else if (!argument.starts_with("-")) {
      files.emplace_back(argument);
    } else {
      return Usage();
    }
  }
  const gluebound::fuzz::Harness* harness = nullptr;
  for (const gluebound::fuzz::Harness& candidate : gluebound::fuzz::kHarnesses) {
    if (name == candidate.name) harness = &candidate;
  }
  if (harness != nullptr && !files.empty()) {
    for (const std::string& file : files) {
      const Bytes input = ReadBytes(file);
      std::printf("fuzz_replay: %s: %s\n", name.c_str(), file.c_str());
      std::fflush(stdout);
      harness->run(input.data(), input.size());
    }
    return 0;
  }
  if (harness == nullptr || root.empty()) return Usage();

  int corpusFiles = 0;
  const std::vector<Bytes> corpus = LoadCorpus(root, name, corpusFiles);
  std::filesystem::create_directories(findings);
  gFindingPath = (findings / ("replay-" + name + "-crash")).string();
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, OnFatalSignal);

  std::uint64_t runs = 0;
  for (const Bytes& input : corpus) {
    gCurrent = &input;
    harness->run(input.data(), input.size());
    ++runs;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  Random random{0x9e3779b97f4a7c15ull};
  while (std::chrono::steady_clock::now() < end) {
    const Bytes input = Vary(corpus[random.Below(corpus.size())], corpus, random);
    gCurrent = &input;
    harness->run(input.data(), input.size());
    ++runs;
  }
  gCurrent = nullptr;
  std::printf("fuzz_replay: %s: %d files, %llu runs, no finding\n", name.c_str(), corpusFiles,
              static_cast<unsigned long long>(runs));
  return 0;
}
