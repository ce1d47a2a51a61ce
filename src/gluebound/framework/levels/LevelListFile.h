#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gluebound/framework/levels/SceneWrapper.h"

namespace gluebound {

/// The level list file of the development tools: {"Items": [{"scene": ..., "world": ..., ...}]},
/// pretty-printed, keys in the order of SceneWrapper. Values are read through the registered
/// field table of "SceneWrapper", so a number that is not an integer, or is out of range for its
/// field, is refused instead of being truncated or overflowing. Keys an entry leaves out keep
/// their defaults; a key the entry does not have refuses the file.
class LevelListFile {
public:
  LevelListFile() = delete;

  /// A list of a few hundred levels is some tens of kilobytes.
  static constexpr std::size_t kMaxBytes = 1u << 20;

  /// The entries of `text`; none, with `error` saying which entry and key is at fault.
  static std::optional<std::vector<SceneWrapper>> Parse(std::string_view text, std::string& error);
  static std::string Write(const std::vector<SceneWrapper>& levels);
};

}  // namespace gluebound
