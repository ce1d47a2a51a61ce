/*
 * Turns a controller file's parsed JSON into the indexed graph an animator runs, replacing names
 * of bones, parameters, masks and states with positions in their lists. FromJson reads bones
 * first, then parameters, masks and layers, because each later section is resolved against the
 * earlier ones. The small readers throw Bad at the first problem, and FromJson catches it, so a
 * caller gets either a complete controller or null with a message.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace gb {
namespace {

using Json = nlohmann::json;

// Every reading failure throws this with a message; FromJson turns it into `error`.
struct Bad {
  std::string message;
};

// The returned reference points into the caller's JSON, so it is valid only as long as that
// document. The check comes first because a const lookup of an absent key is undefined in
// nlohmann::json.
const Json& Need(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw Bad{std::string("missing \"") + key + "\""};
  return object[key];
}

std::string Text(const Json& v, const char* what) {
  if (!v.is_string()) throw Bad{std::string(what) + " must be text"};
  return v.get<std::string>();
}

// A missing key gives the fallback, but a present key of the wrong type is an error, so a null
// value is rejected and not treated as absent.
float Number(const Json& object, const char* key, float fallback) {
  if (!object.contains(key)) return fallback;
  const Json& v = object[key];
  // Kept as a float, so a number past the float range would turn into infinity.
  if (!v.is_number() || !(std::abs(v.get<double>()) <= std::numeric_limits<float>::max()))
    throw Bad{std::string("\"") + key + "\" must be a number"};
  return v.get<float>();
}

bool Flag(const Json& object, const char* key, bool fallback) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_boolean()) throw Bad{std::string("\"") + key + "\" must be true or false"};
  return object[key].get<bool>();
}

AnimatorController::ParameterType ParameterTypeOf(const std::string& s) {
  using T = AnimatorController::ParameterType;
  if (s == "int") return T::Int;
  if (s == "float") return T::Float;
  if (s == "bool") return T::Bool;
  if (s == "trigger") return T::Trigger;
  throw Bad{"unknown parameter type \"" + s + "\""};
}

// The mode is not checked against the parameter's type; any mode can be paired with any parameter.
AnimatorController::Condition::Mode ModeOf(const std::string& s) {
  using M = AnimatorController::Condition::Mode;
  if (s == "if") return M::If;
  if (s == "ifNot") return M::IfNot;
  if (s == "greater") return M::Greater;
  if (s == "less") return M::Less;
  if (s == "equals") return M::Equals;
  if (s == "notEqual") return M::NotEqual;
  throw Bad{"unknown condition \"" + s + "\""};
}

}  // namespace

// Returns the first match or -1. FromJson also relies on the -1 to detect a parameter listed
// twice.
int AnimatorController::FindParameter(const std::string& name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// A linear search returning the first match, so if a bone name is repeated the later entry is
// never found by name.
int AnimatorController::FindBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i] == name) return static_cast<int>(i);
  return -1;
}

// trackBones stays parallel to the clip's tracks: tracks for bones 2, unknown and 0 give {2, -1,
// 0}. The clip must not be null, and it is moved into the motion only after the loop has finished
// reading it.
AnimatorController::Motion AnimatorController::MakeMotion(std::shared_ptr<const AnimationClip> clip) const {
  Motion m;
  for (const auto& track : clip->tracks) m.trackBones.push_back(FindBone(track.bone));
  m.clip = std::move(clip);
  return m;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const ClipLoader& loadClip,
                                                                 std::string& error) {
  auto c = std::make_shared<AnimatorController>();
  try {
    const Json& bones = Need(json, "bones");
    if (!bones.is_array() || bones.empty()) throw Bad{"\"bones\" must be a non-empty list"};
    for (const auto& b : bones) c->bones.push_back(Text(b, "a bone name"));
    // Optional special bones: an absent key yields -1, while a name missing from the list is an
    // error. It needs c->bones already filled.
    auto bone = [&](const char* key) {
      if (!json.contains(key)) return -1;
      int i = c->FindBone(Text(json[key], key));
      if (i < 0) throw Bad{std::string("\"") + key + "\" names no bone of the list"};
      return i;
    };
    c->rootBone = bone("root");
    c->headBone = bone("head");
    c->spineBone = bone("spine");

    if (json.contains("parameters")) {
      const Json& params = json["parameters"];
      if (!params.is_array()) throw Bad{"\"parameters\" must be a list"};
      for (const auto& p : params) {
        Parameter param;
        param.name = Text(Need(p, "name"), "a parameter name");
        // The parameter is appended only at the end of the loop body, so this search sees just the
        // earlier ones.
        if (c->FindParameter(param.name) >= 0) throw Bad{"parameter \"" + param.name + "\" is listed twice"};
        param.type = ParameterTypeOf(Text(Need(p, "type"), "a parameter type"));
        // Defaults are numbers for every type, bool and trigger included; a JSON true here is
        // rejected.
        param.defaultValue = Number(p, "default", 0);
        c->parameters.push_back(param);
      }
    }
    auto parameter = [&](const Json& v, const char* what) {
      std::string name = Text(v, what);
      int i = c->FindParameter(name);
      if (i < 0) throw Bad{std::string(what) + " \"" + name + "\" is not a parameter"};
      return i;
    };

    // Two parallel lists, used only while loading: entry i of maskNames labels entry i of
    // maskValues. Each layer takes its own copy, so several layers can name the same mask.
    std::vector<std::vector<bool>> maskValues;
    std::vector<std::string> maskNames;
    if (json.contains("masks")) {
      const Json& masks = json["masks"];
      if (!masks.is_object()) throw Bad{"\"masks\" must map names to bone lists"};
      for (auto it = masks.begin(); it != masks.end(); ++it) {
        if (!it.value().is_array()) throw Bad{"mask \"" + it.key() + "\" must be a list of bones"};
        // One flag per skeleton bone, in bone order. With bones hips, spine, head, the list
        // ["head"] becomes {false, false, true}; an empty list masks out every bone.
        std::vector<bool> mask(c->bones.size(), false);
        for (const auto& b : it.value()) {
          int i = c->FindBone(Text(b, "a mask bone"));
          if (i < 0) throw Bad{"mask \"" + it.key() + "\" names an unknown bone"};
          mask[static_cast<std::size_t>(i)] = true;
        }
        maskNames.push_back(it.key());
        maskValues.push_back(std::move(mask));
      }
    }

    const Json& layers = Need(json, "layers");
    if (!layers.is_array() || layers.empty()) throw Bad{"\"layers\" must be a non-empty list"};
    for (const auto& l : layers) {
      Layer layer;
      layer.name = Text(Need(l, "name"), "a layer name");
      try {
        layer.weight = Number(l, "weight", 1);
        // The layer is added to c->layers only after it is fully read, so the list is empty just
        // for the first one. By default that layer alone has events on.
        layer.events = Flag(l, "events", c->layers.empty());
        if (l.contains("blending")) {
          std::string b = Text(l["blending"], "\"blending\"");
          if (b == "additive") layer.blending = Blending::Additive;
          else if (b != "override") throw Bad{"\"blending\" is override or additive"};
        }
        // Without a mask, or with a null one, the layer covers every bone.
        layer.mask.assign(c->bones.size(), true);
        if (l.contains("mask") && !l["mask"].is_null()) {
          std::string m = Text(l["mask"], "\"mask\"");
          auto found = std::find(maskNames.begin(), maskNames.end(), m);
          if (found == maskNames.end()) throw Bad{"unknown mask \"" + m + "\""};
          layer.mask = maskValues[static_cast<std::size_t>(found - maskNames.begin())];
        }
        if (l.contains("speedParameter")) {
          layer.speedParameter = parameter(l["speedParameter"], "\"speedParameter\"");
          if (c->parameters[static_cast<std::size_t>(layer.speedParameter)].type != ParameterType::Float)
            throw Bad{"\"speedParameter\" must be a float parameter"};
        }
        const Json& states = Need(l, "states");
        if (!states.is_array() || states.empty()) throw Bad{"\"states\" must be a non-empty list"};
        for (const auto& s : states) {
          State state;
          state.name = Text(Need(s, "name"), "a state name");
          // Names must be unique within a layer because transitions find their states by name;
          // different layers may reuse a name.
          for (const auto& other : layer.states)
            if (other.name == state.name) throw Bad{"state \"" + state.name + "\" is listed twice"};
          state.speed = Number(s, "speed", 1);
          std::vector<std::string> clipPaths;
          // A single clip goes in first, so if a state has both keys, the entries of "clips" start
          // at index 1. With neither key the state has no motions, which is allowed.
          if (s.contains("clip")) clipPaths.push_back(Text(s["clip"], "\"clip\""));
          if (s.contains("clips")) {
            if (!s["clips"].is_array() || s["clips"].empty()) throw Bad{"\"clips\" must be a non-empty list"};
            for (const auto& p : s["clips"]) clipPaths.push_back(Text(p, "a clip path"));
            state.selectBy = parameter(Need(s, "selectBy"), "\"selectBy\"");
            if (c->parameters[static_cast<std::size_t>(state.selectBy)].type != ParameterType::Int)
              throw Bad{"\"selectBy\" must be an int parameter"};
            // A negative fade is raised to 0; 0.2 seconds applies when the key is absent.
            state.selectFade = std::max(0.0f, Number(s, "selectFade", 0.2f));
          }
          for (const auto& path : clipPaths) {
            std::string clipError;
            auto clip = loadClip(path, clipError);
            if (!clip) throw Bad{"clip " + path + ": " + clipError};
            state.motions.push_back(c->MakeMotion(std::move(clip)));
          }
          layer.states.push_back(std::move(state));
        }
        // Defined after all states are read, so the default state and the transitions can name any
        // state of the layer, whatever the order in the file.
        auto stateIndex = [&](const Json& v, const char* what) {
          std::string name = Text(v, what);
          for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
          throw Bad{std::string(what) + " \"" + name + "\" is not a state of the layer"};
        };
        // Without this key the default stays 0, the first state listed.
        if (l.contains("defaultState")) layer.defaultState = stateIndex(l["defaultState"], "\"defaultState\"");
        if (l.contains("transitions")) {
          if (!l["transitions"].is_array()) throw Bad{"\"transitions\" must be a list"};
          for (const auto& t : l["transitions"]) {
            Transition tr;
            std::string from = Text(Need(t, "from"), "\"from\"");
            // "Any" is reserved here: a state with that name could be a destination but could not
            // be named as a source.
            tr.from = from == "Any" ? -1 : stateIndex(t["from"], "\"from\"");
            tr.to = stateIndex(Need(t, "to"), "\"to\"");
            // The key's presence turns the exit time on; the value 1 stored when it is absent is
            // only a filler.
            tr.hasExitTime = t.contains("exitTime");
            tr.exitTime = Number(t, "exitTime", 1);
            tr.duration = std::max(0.0f, Number(t, "duration", 0.1f));
            tr.offset = Number(t, "offset", 0);
            if (t.contains("conditions")) {
              if (!t["conditions"].is_array()) throw Bad{"\"conditions\" must be a list"};
              for (const auto& cj : t["conditions"]) {
                Condition cond;
                cond.parameter = parameter(Need(cj, "parameter"), "a condition's parameter");
                cond.mode = ModeOf(Text(Need(cj, "mode"), "a condition's mode"));
                cond.threshold = Number(cj, "threshold", 0);
                tr.conditions.push_back(cond);
              }
            }
            // With neither, nothing would hold the transition back.
            if (tr.conditions.empty() && !tr.hasExitTime)
              throw Bad{"a transition needs conditions or an exit time"};
            // An exit time is measured on the source state, and "Any" has no single one. So from
            // "Any" with only "exitTime": 0.9 passes the check above but is rejected here.
            if (tr.from < 0 && tr.conditions.empty()) throw Bad{"a transition from any state needs conditions"};
            layer.transitions.push_back(std::move(tr));
          }
        }
      } catch (const Bad& bad) {
        // Adds the layer's name on the way out, giving for example: layer "Base": "clip" must be
        // text.
        throw Bad{"layer \"" + layer.name + "\": " + bad.message};
      }
      c->layers.push_back(std::move(layer));
    }
  } catch (const Bad& bad) {
    // Only Bad is caught; any other exception, such as one thrown by loadClip, reaches the caller.
    // The partly filled controller is released on return.
    error = bad.message;
    return nullptr;
  }
  return c;
}

}  // namespace gb
