#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gb {

/// An image file read into 8-bit RGBA rows, top row first (PNG, JPEG, TGA, BMP).
struct TextureFile {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  /// Null, with `error` saying why, when the file cannot be read.
  static std::unique_ptr<TextureFile> Load(const std::string& path, std::string& error);
};

}  // namespace gb
