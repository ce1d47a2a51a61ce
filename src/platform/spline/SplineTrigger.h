#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gb {

/// A point on a path that calls back when a follower passes it.
struct SplineTrigger {
  enum class Kind {
    Forward,   ///< fires when passed towards the end of the path
    Backward,  ///< fires when passed towards its start
    Double,    ///< fires either way
  };
  std::string name;
  double percent = 0;
  Kind kind = Kind::Forward;
  bool workOnce = true;  ///< fires at most once
  bool worked = false;
  std::function<void()> onCross;
};

/// A named set of triggers that is switched on and off as one.
struct SplineTriggerGroup {
  std::string name;
  bool enabled = true;
  std::vector<std::shared_ptr<SplineTrigger>> triggers;
};

}  // namespace gb
