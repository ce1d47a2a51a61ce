/*
 * Owns a randomly named scratch directory, with helpers to read, write and list its files. The
 * destructor removes it and ignores errors.
 */
#include "support/TempDataDir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace gb::test {

TempDataDir::TempDataDir() {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100 && _path.empty(); ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() / ("gluebound-test-" + std::to_string(entropy()));
    // False means the name is already taken, so another number is tried; an existing directory is
    // never adopted.
    if (std::filesystem::create_directory(candidate)) _path = candidate;
  }
  if (_path.empty()) throw std::runtime_error("no temporary directory could be created");
}

TempDataDir::~TempDataDir() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::string TempDataDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDataDir::Write(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so a Read that follows sees the
  // bytes.
  std::ofstream(File(name), std::ios::binary) << bytes;
}

std::string TempDataDir::Listing() const {
  std::vector<std::string> names;
  // Iteration order is unspecified, hence the sort. Files "b" and "a" give "a b", an empty
  // directory gives "".
  for (const auto& entry : std::filesystem::directory_iterator(_path)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

}  // namespace gb::test
