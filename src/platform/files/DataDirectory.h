#pragma once

#include <filesystem>

namespace gb {

/// The per-user directory that holds save files and other run data. Process-wide: the executable
/// sets it once at start-up (from --data-dir, or the platform's preference path).
class DataDirectory {
public:
  DataDirectory() = delete;

  static void Set(std::filesystem::path directory);
  /// The directory last set; empty (meaning the working directory) until something sets one.
  static std::filesystem::path Get();
  /// `fileName` inside the directory.
  static std::filesystem::path File(const std::filesystem::path& fileName);
};

}  // namespace gb
