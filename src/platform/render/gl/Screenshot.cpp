/*
 * Copies the finished frame out of GL's back buffer as tightly packed RGB bytes, top row first,
 * and can hand them to the PNG writer. Saving goes through the read, so a failed read ends before
 * any file is written.
 */
#include "platform/render/gl/Screenshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include "platform/image/PngWriter.h"

namespace gb {

bool ReadFramebuffer(glm::ivec2 size, std::vector<std::uint8_t>& pixels, std::string& error) {
  // Past this check both sizes are at least 1, so the casts to unsigned cannot wrap and neither
  // can `height - 1` below.
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no pixels to save";
    return false;
  }
  const auto width = static_cast<std::size_t>(size.x);
  const auto height = static_cast<std::size_t>(size.y);
  const std::size_t rowBytes = width * 3;
  pixels.resize(rowBytes * height);
  // RGB rows are not 4-byte multiples for most widths; GL's default packing would pad them.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
#if defined(__EMSCRIPTEN__)
  // WebGL reads only RGBA bytes; the alpha goes.
  std::vector<std::uint8_t> rgba(width * height * 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (std::size_t i = 0; i < width * height; ++i) std::memcpy(&pixels[i * 3], &rgba[i * 4], 3);
#else
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
#endif
  // GL keeps an error until asked, so this one check covers the calls above, and also reports an
  // error still pending from before.
  if (GLenum status = glGetError(); status != GL_NO_ERROR) {
    error = "reading the frame failed (GL error " + std::to_string(status) + ")";
    return false;
  }
  // GL's rows start at the bottom, PNG's at the top.
  std::vector<std::uint8_t> row(rowBytes);
  // Rows swap in pairs from the outside in: of 5 rows, 0 and 4 trade places, then 1 and 3, and row
  // 2 stays.
  for (std::size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::memcpy(row.data(), &pixels[top * rowBytes], rowBytes);
    std::memcpy(&pixels[top * rowBytes], &pixels[bottom * rowBytes], rowBytes);
    std::memcpy(&pixels[bottom * rowBytes], row.data(), rowBytes);
  }
  return true;
}

bool SaveFramebufferPng(glm::ivec2 size, const std::string& path, std::string& error) {
  std::vector<std::uint8_t> pixels;
  if (!ReadFramebuffer(size, pixels, error)) {
    error = path + ": " + error;
    return false;
  }
  return WritePng(path, size.x, size.y, 3, pixels.data(), error);
}

}  // namespace gb
