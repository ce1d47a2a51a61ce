#pragma once

#include <filesystem>
#include <string>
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
  /// set and the history left empty, when the file is missing or not a history.
  bool ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace gluebound
