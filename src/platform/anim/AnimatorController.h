#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"

namespace gb {

/// The graph an `Animator` runs: its skeleton's bone names, parameters, and layers of states
/// joined by transitions. Loaded from a controller file (see docs/animation.md); clip paths in it
/// are resolved by the loader it is given. Shared, read-only, by every animator that uses it.
class AnimatorController {
public:
  enum class ParameterType { Int, Float, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;
  };
  struct Condition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;
    Mode mode = Mode::If;
    float threshold = 0;
  };
  /// A clip as one state plays it, with its tracks matched to the skeleton's bones.
  struct Motion {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> trackBones;  ///< bone index of each clip track, -1 when not in the skeleton
  };
  struct State {
    std::string name;
    std::vector<Motion> motions;  ///< empty: the layer adds nothing while in this state
    int selectBy = -1;            ///< int parameter picking `motions[value]`, or -1 for one motion
    float selectFade = 0.2f;      ///< cross-fade seconds when that parameter changes
    float speed = 1;
  };
  struct Transition {
    int from = -1;  ///< -1: from any state (checked before the state's own)
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< normalised time of `from` after which it may fire
    float duration = 0.1f;  ///< cross-fade seconds
    float offset = 0;       ///< normalised start time in `to`
  };
  enum class Blending { Override, Additive };
  struct Layer {
    std::string name;
    float weight = 1;
    Blending blending = Blending::Override;
    std::vector<bool> mask;  ///< per bone; every bone when the layer has no mask
    int speedParameter = -1;  ///< float parameter scaling this layer's clock, or -1
    bool events = false;      ///< the layer whose clips call the animation events
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
  };

  std::vector<std::string> bones;
  int rootBone = -1, headBone = -1, spineBone = -1;
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;

  using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& path, std::string& error)>;
  /// Reads a controller file's JSON; null with `error` saying what is wrong.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const ClipLoader& loadClip,
                                                      std::string& error);

  int FindParameter(const std::string& name) const;
  int FindBone(const std::string& name) const;
  /// Matches a clip's tracks to this skeleton.
  Motion MakeMotion(std::shared_ptr<const AnimationClip> clip) const;
};

}  // namespace gb
