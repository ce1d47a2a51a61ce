#pragma once

#include <string>

namespace gluebound {

/// One entry of the level list: which build scene a position of the play order loads, and the
/// flags the progress views read. Registered as the record type "SceneWrapper"; its fields, in
/// this order, are also the keys of the level list file.
struct SceneWrapper {
  std::string scene;      ///< display name (the console's level selector shows it)
  int world = 0;          ///< world number; indexes `HyperLoader::WorldIcons`
  bool cycle = false;     ///< part of the looping tail of the list (only their count matters)
  bool bonus = false;     ///< carried in the data, read by nothing
  bool boss = false;      ///< the level ends with a boss
  bool tutorial = false;  ///< carried in the data, read by nothing
  int ix = 0;             ///< build index of the scene to load
  int order = 0;          ///< sort key in play order (stable: equal keys keep list order)

  bool operator==(const SceneWrapper&) const = default;
};

}  // namespace gluebound
