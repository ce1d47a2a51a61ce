#pragma once

#include <string>

#include "platform/core/Object.h"

namespace gb {

/// Base of data assets: configuration records loaded from JSON files under the asset root.
/// An asset's name is its file stem; one instance per file lives for the whole run.
class Asset : public Object {
public:
  const std::string& name() const { return _name; }
  /// Path relative to the asset root ("data/GameModel.json"); empty for assets made in code.
  const std::string& path() const { return _path; }
  void SetName(std::string name) { _name = std::move(name); }
  void SetPath(std::string path) { _path = std::move(path); }

  /// Reads what the asset names beyond its own file (a sound's samples), so that nothing is read
  /// when the asset is first used in play. Called once, when a scene has loaded, for every asset
  /// loaded until then.
  virtual void Preload() {}

private:
  std::string _name;
  std::string _path;
};

/// Why `path`, written in a file to name another file, cannot name one: empty when it can. Such
/// paths are relative to the asset root and stay under it: none is absolute, none leads out
/// through "..".
std::string AssetReferenceProblem(const std::string& path);

}  // namespace gb
