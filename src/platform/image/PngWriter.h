#pragma once

#include <cstdint>
#include <string>

namespace gb {

/// Writes an 8-bit RGB or RGBA image (`channels` 3 or 4, rows top first, tightly packed) as a
/// PNG file. Returns false with `error` set when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
              std::string& error);

}  // namespace gb
