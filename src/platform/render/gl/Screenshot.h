#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace gb {

/// Reads the bound framebuffer (the back buffer, before the swap) of `size` pixels into `rgb`
/// (RGB, top row first). Returns false with `error` set on failure.
bool ReadFramebuffer(glm::ivec2 size, std::vector<std::uint8_t>& rgb, std::string& error);

/// Reads the bound framebuffer as ReadFramebuffer does and writes it to `path` as an RGB PNG.
/// Returns false with `error` (naming `path`) set on failure.
bool SaveFramebufferPng(glm::ivec2 size, const std::string& path, std::string& error);

}  // namespace gb
