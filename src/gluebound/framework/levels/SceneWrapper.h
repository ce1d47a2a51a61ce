#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gluebound {

/// One entry of the level list: which build scene a position of the play order loads, and the
/// flags the progress views read. Registered as the record type "SceneWrapper".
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

// The level list file writes the keys in this order, so an ordered JSON keeps them as they are.
inline void to_json(nlohmann::ordered_json& j, const SceneWrapper& w) {
  j = nlohmann::ordered_json{{"scene", w.scene}, {"world", w.world}, {"cycle", w.cycle},  {"bonus", w.bonus},
                             {"boss", w.boss},   {"tutorial", w.tutorial}, {"ix", w.ix}, {"order", w.order}};
}

}  // namespace gluebound
