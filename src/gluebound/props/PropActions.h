#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gb {
class Engine;
}  // namespace gb

namespace gluebound {

/// How often each kind of prop has acted in this engine's world since it started: a blast, a hit
/// shown or a break, a grinder taking hold, a lamp switched, a pick-up collected, a door opened...
/// Props that only run every frame (turning, swinging, a rope) are not counted here: their rule
/// acts whenever they exist. Read by the run report; the game itself never looks.
class PropActions {
public:
  using Counts = std::map<std::string, int, std::less<>>;

  /// One more action of `kind` (the prop's registered type name).
  static void Note(gb::Engine& engine, std::string_view kind);
  /// Every count so far; an empty map before the first action.
  static const Counts& All(const gb::Engine& engine);
};

}  // namespace gluebound
