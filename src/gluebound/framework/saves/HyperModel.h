#pragma once

#include <string>

#include "platform/core/Asset.h"

namespace gluebound {

/// Base of every persisted model: a data asset whose fields marked gb::kPersisted are written to
/// `<data directory>/<asset name>.save` by SaveMeEx and read back once by the model's owner.
/// Registered as "HyperModel"; a derived model registers with `.Base<HyperModel>()`.
class HyperModel : public gb::Asset {
public:
  /// Identity of the asset, a GUID text (8-4-4-4-12 hex digits) fixed at authoring time; items
  /// are referred to by it. Never read from a save file.
  std::string Id;

  /// Restores the model's default values; LoadMe calls it before overlaying the file.
  virtual void Reset() {}

  /// True for models written with SaveMeEx::SaveMeDeep: loading then reads back every registered
  /// field instead of only the persisted ones.
  virtual bool IsSavedDeep() const { return false; }

  // Development operations (inspector buttons; the game never calls them).
  void GenerateIdButton();
  void ResetButton();
  void SaveToFile();
  void SaveToFileEx();
  void LoadFromFile();
  void PrintPath() const;

  /// A new random (version 4) GUID in its 36-character lower-case text form.
  static std::string NewGuid();
};

}  // namespace gluebound
