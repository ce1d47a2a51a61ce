#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace gb {

/// Reads the bound framebuffer (the back buffer, before the swap) of `size` pixels and writes
/// it to `path` as an RGB PNG, top row first. Returns false with `error` set on failure.
bool SaveFramebufferPng(glm::ivec2 size, const std::string& path, std::string& error);

}  // namespace gb
