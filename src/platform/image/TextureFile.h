#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gb {

/// An image file read into 8-bit RGBA rows, top row first (PNG, JPEG or BMP; other formats are
/// refused before any decoder sees them).
struct TextureFile {
  /// Longest side accepted (64 MB of pixels at most): a damaged or hostile header cannot make
  /// the reader allocate gigabytes.
  static constexpr int kMaxSide = 4096;

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  /// Null, with `error` saying why, when the file cannot be read.
  static std::unique_ptr<TextureFile> Load(const std::string& path, std::string& error);
};

}  // namespace gb
