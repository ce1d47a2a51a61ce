// Animator graph files: an accepted graph has the layers and parameters the file lists, in its
// order; every index in it (bones, states, parameters) points at something that exists and of
// the kind its use needs; and every number it keeps is finite. Clips come from a loader that
// hands out one small clip, or refuses a path named "missing".
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "platform/anim/AnimatorController.h"
#include "platform/files/JsonText.h"

namespace gluebound {
namespace {

using Controller = gb::AnimatorController;

// Built on the first call and shared by every later one. The second track names a bone that a
// graph will rarely list, so motions also carry a track with no bone to match, the -1 case in
// CheckLayer.
std::shared_ptr<const gb::AnimationClip> SmallClip() {
  static const std::shared_ptr<const gb::AnimationClip> clip = [] {
    auto made = std::make_shared<gb::AnimationClip>();
    made->name = "Small";
    made->length = 0.5f;
    made->tracks.push_back({"Hips", {{0, glm::quat(1, 0, 0, 0)}, {0.5f, glm::quat(0, 1, 0, 0)}}});
    made->tracks.push_back({"NotABone", {{0, glm::quat(1, 0, 0, 0)}}});
    return made;
  }();
  return clip;
}

// Handed to Controller::FromJson as its clip loader, so no clip file is read. A null result comes
// with the error text set; every path other than "missing" yields the same clip.
std::shared_ptr<const gb::AnimationClip> LoadClip(const std::string& path, std::string& error) {
  if (path == "missing") {
    error = "cannot be opened";
    return nullptr;
  }
  return SmallClip();
}

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// -1 fails here, so callers that allow it as "none" test for it first.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

void CheckParameters(const Controller& c, const nlohmann::json& json) {
  // A file may leave out "parameters"; that counts as zero, and the loop below then never indexes
  // the missing key.
  const std::size_t listed = json.contains("parameters") ? json["parameters"].size() : 0;
  fuzz::Require(c.parameters.size() == listed, "every listed parameter is kept");
  for (std::size_t i = 0; i < c.parameters.size(); ++i) {
    const auto& p = c.parameters[i];
    const auto& file = json["parameters"][i];
    fuzz::Require(p.name == file["name"].get<std::string>(), "a parameter keeps its name and place", p.name);
    static const char* const kTypes[] = {"int", "float", "bool", "trigger"};
    // The enum's numeric value picks the word, so kTypes must stay in the order of ParameterType:
    // value 1 has to be the float type, for example.
    fuzz::Require(file["type"].get<std::string>() == kTypes[static_cast<int>(p.type)], "a parameter keeps its type",
                  p.name);
    fuzz::Require(std::isfinite(p.defaultValue), "a parameter's default is finite", p.name);
    // A search by name has one answer per name. If entries 0 and 1 were both called "a", the
    // result could not equal both indexes, and one of the two passes would fail.
    fuzz::Require(c.FindParameter(p.name) == static_cast<int>(i), "parameter names are unique", p.name);
  }
}

// The range test comes first so that the array is never indexed with a bad value. It returns false
// for -1, which CheckLayer accepts separately where a parameter is optional.
bool ParameterOfType(const Controller& c, int index, Controller::ParameterType type) {
  return InRange(index, c.parameters.size()) && c.parameters[static_cast<std::size_t>(index)].type == type;
}

// `file` must be the entry at the same position in the JSON list as `layer`, because names and
// state counts are compared one to one.
void CheckLayer(const Controller& c, const Controller::Layer& layer, const nlohmann::json& file) {
  fuzz::Require(layer.name == file["name"].get<std::string>(), "a layer keeps its name and place", layer.name);
  fuzz::Require(std::isfinite(layer.weight), "a layer's weight is finite", layer.name);
  fuzz::Require(layer.mask.size() == c.bones.size(), "a layer's mask covers every bone", layer.name);
  fuzz::Require(layer.speedParameter == -1 ||
                    ParameterOfType(c, layer.speedParameter, Controller::ParameterType::Float),
                "a layer's speed comes from a float parameter", layer.name);
  fuzz::Require(layer.states.size() == file["states"].size(), "every listed state is kept", layer.name);
  fuzz::Require(InRange(layer.defaultState, layer.states.size()), "the default state exists", layer.name);
  for (const auto& state : layer.states) {
    fuzz::Require(std::isfinite(state.speed) && std::isfinite(state.selectFade) && state.selectFade >= 0,
                  "a state's numbers are finite", state.name);
    fuzz::Require(state.selectBy == -1 || ParameterOfType(c, state.selectBy, Controller::ParameterType::Int),
                  "a state picks its clip by an int parameter", state.name);
    for (const auto& motion : state.motions) {
      // Besides ruling out a motion without a clip, the equal sizes let the loop below index
      // tracks and trackBones with the same t.
      fuzz::Require(motion.clip && motion.trackBones.size() == motion.clip->tracks.size(),
                    "a motion matches every track of its clip", state.name);
      for (std::size_t t = 0; t < motion.trackBones.size(); ++t) {
        const int bone = motion.trackBones[t];
        // -1 marks a track without a bone. With the bones listed as ["Hips"], SmallClip's tracks
        // may map to {0, -1}; {0, 0} would fail, since bone 0 is not called "NotABone".
        fuzz::Require(bone == -1 || (InRange(bone, c.bones.size()) &&
                                     c.bones[static_cast<std::size_t>(bone)] == motion.clip->tracks[t].bone),
                      "a track is matched to the bone of its name", motion.clip->tracks[t].bone);
      }
    }
  }
  for (const auto& tr : layer.transitions) {
    // A `from` of -1 stands for any state, while `to` has no such value and must be a real index.
    fuzz::Require(tr.from == -1 || InRange(tr.from, layer.states.size()), "a transition leaves a state that exists",
                  layer.name);
    fuzz::Require(InRange(tr.to, layer.states.size()), "a transition enters a state that exists", layer.name);
    fuzz::Require(!tr.conditions.empty() || tr.hasExitTime, "a transition has a way to fire", layer.name);
    // Stricter than the check above for transitions from any state: an exit time alone is enough
    // to leave a named state, but not here.
    fuzz::Require(tr.from != -1 || !tr.conditions.empty(), "a transition from any state has conditions", layer.name);
    fuzz::Require(std::isfinite(tr.exitTime) && std::isfinite(tr.duration) && tr.duration >= 0 &&
                      std::isfinite(tr.offset),
                  "a transition's numbers are finite", layer.name);
    for (const auto& condition : tr.conditions) {
      fuzz::Require(InRange(condition.parameter, c.parameters.size()), "a condition reads a parameter that exists",
                    layer.name);
      fuzz::Require(std::isfinite(condition.threshold), "a condition's threshold is finite", layer.name);
    }
  }
}

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  gb::JsonTextResult<nlohmann::json> parsed = gb::ParseJsonText(fuzz::Text(data, size), 16);
  if (!parsed) return 0;
  const nlohmann::json& json = parsed.value;
  std::string error;
  std::shared_ptr<Controller> c = Controller::FromJson(json, LoadClip, error);
  // Refusal is a normal outcome for arbitrary input; only a refusal without a message breaks a
  // property.
  if (!c) {
    fuzz::Require(!error.empty(), "a refused graph says why");
    return 0;
  }
  // Indexing a const json needs the key to exist, so this and the layer check count on an accepted
  // graph having "bones" and "layers". Only "parameters" is treated as optional.
  fuzz::Require(c->bones.size() == json["bones"].size(), "every listed bone is kept");
  for (int bone : {c->rootBone, c->headBone, c->spineBone})
    fuzz::Require(bone == -1 || InRange(bone, c->bones.size()), "the named bones exist");
  CheckParameters(*c, json);
  fuzz::Require(c->layers.size() == json["layers"].size(), "every listed layer is kept");
  // Needs the size check just above, which makes every i valid in the JSON list as well.
  for (std::size_t i = 0; i < c->layers.size(); ++i) CheckLayer(*c, c->layers[i], json["layers"][i]);
  return 0;
}
