#include "gluebound/framework/input/PlayBackInputProvider.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace gluebound {

InputSnapshot PlayBackInputProvider::GetSnapshot() const {
  if (history.empty()) return {};
  const auto now = static_cast<float>(gb::Time::timeSinceLevelLoad());
  // Kept as the rule reads (a backwards scan that keeps the earliest later snapshot), so that a
  // history whose times are not in order replays the way it always has.
  std::size_t found = 0;
  for (std::size_t i = history.size(); i-- > 0;)
    if (history[i].time > now) found = i;
  return history[found];
}

bool PlayBackInputProvider::GetKeyDown(gb::Key key) const { return gb::Input::GetKeyDown(key); }
bool PlayBackInputProvider::GetKeyUp(gb::Key key) const { return gb::Input::GetKeyUp(key); }

}  // namespace gluebound
