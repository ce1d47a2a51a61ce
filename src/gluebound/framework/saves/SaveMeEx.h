#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "gluebound/framework/saves/HyperModel.h"

namespace gluebound {

/// Save files of models: one compact JSON file per model in the data directory (gb::DataDirectory),
/// written in full by every operation that changes a persisted member, read once by the model's
/// owner at creation. Main thread only.
///
/// With a current gb::SaveWriter (the game has one) a save only builds the text and stages it;
/// the writer puts it on disk after the frame, and a load of a file whose text is still pending
/// reads that text. Without one (tools, most tests) the file is written at once.
///
/// Saving never tears a file: the text is written to a temporary file that is flushed and renamed
/// over the old one (gb::SafeFile), so a crash leaves the old or the new file. A failed write is
/// logged (by the writer, on the main thread at the next frame's end); the model in memory stays
/// the truth and the next save writes it in full.
class SaveMeEx {
public:
  enum class LoadResult {
    NoFile,     ///< first run: the model keeps its reset values
    Loaded,     ///< the file's values are overlaid (keys that did not fit were skipped and logged)
    MovedAside, ///< the file could not be read as a model; it is now `<name>.save.bad`
  };

  SaveMeEx() = delete;

  /// Data directory / (asset name, or the registered type name for a model made in code) + ".save".
  static std::filesystem::path GetSavePath(const HyperModel& model);

  /// Writes the persisted members (gb::kPersisted) in the save-file format (SaveFormat).
  /// Returns false, after logging, when the type is not registered or, written at once, when the
  /// file cannot be written; a staged save returns true.
  static bool SaveMe(const HyperModel& model);
  /// Writes every registered field, in declaration order, in the same format.
  static bool SaveMeDeep(const HyperModel& model);

  /// `model.Reset()`, then overlays the file: each key naming a persisted field (any registered
  /// field but `Id` for a model that IsSavedDeep) sets it; unknown keys are ignored. A value of
  /// the wrong type or one that does not fit the field is skipped with a warning, one per key; a
  /// number outside the field's registered range is clamped into it with a warning. A file that
  /// is not a JSON object (torn, empty, binary, too large) is renamed to `<name>.save.bad` with a
  /// warning so that the next save cannot destroy it, and the model keeps its reset values.
  static LoadResult LoadMe(HyperModel& model);

  /// The text SaveMe (or, with `deep`, SaveMeDeep) would write.
  static std::string SaveText(const HyperModel& model, bool deep = false);

  /// Files larger than this are not read (nothing the game saves comes near it).
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
};

}  // namespace gluebound
