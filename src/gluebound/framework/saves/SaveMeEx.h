#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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
    MovedAside, ///< its content is unusable; it is now `<name>.save.bad` (or `.bad.2`, ...)
    Unreadable, ///< it exists but cannot be read; it stays, and this run does not save over it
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
  /// number outside the field's registered range is clamped into it with a warning. A file whose
  /// content is unusable (torn, empty, binary, nested too deep, too large) is renamed to the first
  /// free `<name>.save.bad`, `.bad.2`, ... with a warning, so that no save destroys it; one of
  /// whose keys were skipped or clamped loads, and a copy of it as it was is kept under that name
  /// first (when none can be made, this run does not save over the file). A file that
  /// cannot be read at all (permissions, a disk error, a directory) is left where it is with an
  /// error, and every later save of the model in this run is refused (IsHeld). Either way the
  /// model keeps its reset values.
  static LoadResult LoadMe(HyperModel& model);

  /// `model.Reset()`, then overlays `text` as LoadMe overlays a file (`fileName` names it in
  /// warnings). False, with `problem` completing "<file> ...", when the text is unusable as a save.
  /// `changedKeys`, when given, gets the number of keys skipped or clamped.
  static bool LoadText(HyperModel& model, std::string_view text, const std::string& fileName, std::string& problem,
                       int* changedKeys = nullptr);

  /// True when the model's file could not be read at its last LoadMe: saves are refused.
  static bool IsHeld(const HyperModel& model);
  /// Saves of this run that did not reach their file, refused ones included.
  static int FailedSaveCount();

  /// The text SaveMe (or, with `deep`, SaveMeDeep) would write.
  static std::string SaveText(const HyperModel& model, bool deep = false);

  /// Files larger than this are not read: a real save holds a few hundred bytes.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  /// Save files are flat objects; a list field adds a level or two.
  static constexpr int kMaxDepth = 8;
};

}  // namespace gluebound
