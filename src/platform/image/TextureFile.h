#pragma once

#include <cstddef>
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
  /// A file larger than this is refused unread: a picture of that side, compressed, is far less.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  /// Null, with `error` naming the file and saying why, when it cannot be read (read through
  /// FileText: a folder, a device or an unreadable file is a message, never a throw).
  static std::unique_ptr<TextureFile> Load(const std::string& path, std::string& error);
};

}  // namespace gb
