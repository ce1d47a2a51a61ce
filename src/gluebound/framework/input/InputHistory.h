#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gluebound/framework/input/InputSnapshot.h"
#include "gluebound/framework/saves/HyperModel.h"

namespace gluebound {

/// A recorded stretch of pointer input (registered as "InputHistory"). Written with the deep save
/// (every field: `Id`, `history`, `duration`), which is also how it loads back.
class InputHistory : public HyperModel {
public:
  std::vector<InputSnapshot> history;
  /// Seconds covered: the time of the last snapshot when saved by the recorder.
  float duration = 0;

  /// Empties `history`; `duration` stays.
  void Reset() override { history.clear(); }
  bool IsSavedDeep() const override { return true; }

  /// Writes the deep-save text to `file` (any path, not the data directory). False, after
  /// logging, when it cannot be written.
  bool WriteFile(const std::filesystem::path& file) const;
  /// Reads a file written by the deep save into this history (Reset first). False, with `error`
  /// set and the history left empty, when the file is missing, unreadable, larger or nested
  /// deeper than a recording can be, or not a history.
  bool ReadFile(const std::filesystem::path& file, std::string& error);
  /// As ReadFile, from the file's text; `source` names it in `error`.
  bool ReadText(std::string_view text, const std::string& source, std::string& error);

  /// About 110 bytes a frame: some 40 minutes of recording at 60 frames a second.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  /// The file, the history, a snapshot and its position.
  static constexpr int kMaxDepth = 8;
};

}  // namespace gluebound
