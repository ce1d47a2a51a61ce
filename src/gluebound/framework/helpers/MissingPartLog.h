#pragma once

#include <string_view>

namespace gb {
class Engine;
}

namespace gluebound {

/// Says once per engine that a step is skipped because a part of the game is not in this build
/// or this level (a caption pop-up, a coin spawner, a gun, a rescue view): a level full of enemies
/// meeting the same gap writes one line, not one per enemy and level. The same text again is not
/// written again. A line already written costs a look-up, no allocation (a gun without a wheel
/// asks every frame it is dragged).
void LogMissingPartOnce(gb::Engine& engine, std::string_view line);

}  // namespace gluebound
