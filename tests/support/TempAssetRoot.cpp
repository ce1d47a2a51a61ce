/*
 * Gives each object a new directory under the system's temporary one, fills it with files named by
 * relative path, and deletes the whole tree on destruction.
 */
#include "support/TempAssetRoot.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace gb::test {

TempAssetRoot::TempAssetRoot() {
  // Shared by all instances in the process; being atomic, it gives objects made on different
  // threads different numbers.
  static std::atomic<int> counter{0};
  // The process id alone is not unique everywhere: WebAssembly under Node has the same one in
  // every process, and test programs run side by side.
  static const unsigned salt = std::random_device{}();
  auto dir = std::filesystem::temp_directory_path() /
             ("gluebound-assets-" + std::to_string(getpid()) + "-" + std::to_string(salt) + "-" +
              std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  _path = dir.generic_string();
}

TempAssetRoot::~TempAssetRoot() {
  // The overload taking an error code does not throw on a failed deletion, which in a destructor
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::string TempAssetRoot::Write(const std::string& relative, const std::string& text) const {
  auto file = std::filesystem::path(_path) / relative;
  // Writing "a/b.txt" first creates "a".
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.generic_string();
}

void TempAssetRoot::WriteAll(const std::map<std::string, std::string>& files) const {
  for (const auto& [relative, text] : files) Write(relative, text);
}

void TempAssetRoot::Remove(const std::string& relative) const {
  // A file that does not exist is no error here.
  std::filesystem::remove(std::filesystem::path(_path) / relative);
}

}  // namespace gb::test
