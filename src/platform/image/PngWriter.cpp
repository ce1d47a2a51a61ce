#include "platform/image/PngWriter.h"

// Debian's libstb also exports stb_image_write; compiling our copy static keeps the two apart,
// so which one the linker picks never depends on link order.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace gb {

bool WritePng(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
              std::string& error) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || !pixels) {
    error = path + ": no image to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels)) {
    error = path + ": the PNG file could not be written";
    return false;
  }
  return true;
}

}  // namespace gb
