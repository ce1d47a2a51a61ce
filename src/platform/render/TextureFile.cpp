#include "platform/render/TextureFile.h"

// The decoder itself comes from Debian's libstb.
#include <stb_image.h>

#include <string>

namespace gb {

std::unique_ptr<TextureFile> TextureFile::Load(const std::string& path, std::string& error) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
    return nullptr;
  }
  // A damaged header can decode to an image of no pixels, which no texture can be made of.
  if (width <= 0 || height <= 0) {
    stbi_image_free(data);
    error = path + ": the image has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return nullptr;
  }
  auto file = std::make_unique<TextureFile>();
  file->width = width;
  file->height = height;
  file->pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(data);
  return file;
}

}  // namespace gb
