/*
 * Ends the process when a checked property fails, and gives harnesses a per-process folder for
 * input that has to be read from disk. A failed write goes through the same Require as a broken
 * property, so it aborts the run too.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace gluebound::fuzz {

void Require(bool holds, const char* what, std::string_view detail) {
  if (holds) return;
  // Prints at most 2000 bytes of detail; the explicit precision also means the view needs no
  // terminating null.
  std::fprintf(stderr, "property broken: %s\n%.*s\n", what, static_cast<int>(std::min<std::size_t>(detail.size(), 2000)),
               detail.data());
  std::abort();
}

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("gluebound-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "the scratch file could be written", file.string());
}

}  // namespace gluebound::fuzz
