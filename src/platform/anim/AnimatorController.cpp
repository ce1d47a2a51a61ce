/*
 * Turns a controller file's JSON into a checked AnimatorController in two passes. The registry's
 * codecs first fill the plain GraphFile structs; FromJson then replaces each name with an index,
 * working through bones, parameters, masks and layers in that order, because later parts look up
 * names in earlier ones. Within a layer, states come before the default state and the transitions
 * for the same reason. Failures travel as FieldError or Bad exceptions and end in FromJson as a
 * null result with a message, so a caller does not receive a half-built graph.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/reflect/Given.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

using Json = nlohmann::json;

// A cross-check failure (a name that is not in the graph, a rule between fields) throws this with
// a message; FromJson turns it into `error`.
struct Bad {
  // Reaches the caller as it stands, except that a failure inside a layer gets the layer's name
  // put in front.
  std::string message;
};

// What a graph file holds, read through the type registry's field tables: the codecs refuse values
// of the wrong kind, numbers past the float range and keys of no field, naming the field. Names
// are resolved against the bones, parameters and states afterwards.
struct ParameterFile {
  // Given remembers whether the key was there, so Need can refuse a missing name or type, while a
  // plain field such as defaultValue just keeps its initial value.
  Given<std::string> name, type;
  float defaultValue = 0;
};
struct ConditionFile {
  Given<std::string> parameter, mode;
  float threshold = 0;
};
struct TransitionFile {
  Given<std::string> from, to;
  // Presence matters here as well as the value: a transition without an exit time follows other
  // rules than one with an exit time of 0.
  Given<float> exitTime;
  float duration = 0.1f, offset = 0;
  std::vector<ConditionFile> conditions;
};
struct StateFile {
  Given<std::string> name, clip, selectBy;
  Given<std::vector<std::string>> clips;
  float speed = 1, selectFade = 0.2f;
};
struct LayerFile {
  Given<std::string> name, blending, speedParameter, defaultState;
  std::optional<std::string> mask;  // null: no mask, as when left out
  // Given rather than a plain bool, because the default depends on the layer's place in the list,
  // which is known only in FromJson.
  Given<bool> events;
  float weight = 1;
  Given<std::vector<StateFile>> states;
  std::vector<TransitionFile> transitions;
};
// Masks map their names to bone lists, in file order.
struct MaskList {
  // Kept as a list so that FromJson can store the resolved masks in a parallel vector and reach
  // them by position.
  std::vector<std::pair<std::string, std::vector<std::string>>> masks;
};
struct GraphFile {
  Given<std::vector<std::string>> bones;
  Given<std::string> root, head, spine;
  std::vector<ParameterFile> parameters;
  MaskList masks;
  Given<std::vector<LayerFile>> layers;
};

}  // namespace

// An explicit specialization has to stand in the template's own namespace and before the first use
// that would instantiate it. That is why the unnamed namespace closes here and reopens before
// RegisterGraphFile, whose GraphFile table has a MaskList field.
template <>
struct FieldCodec<MaskList> {
  static constexpr FieldType kType = FieldType::Struct;
  static void Read(const Json& v, MaskList& out, FieldReadContext& ctx) {
    if (!v.is_object()) detail::Expected("an object mapping mask names to bone lists", v);
    out.masks.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
      std::vector<std::string> bones;
      try {
        FieldCodec<std::vector<std::string>>::Read(it.value(), bones, ctx);
      } catch (const FieldError& e) {
        // Puts the mask's name in front of the inner message, since the list codec does not know
        // which mask it is reading.
        throw FieldError(it.key() + ": " + e.what());
      }
      out.masks.emplace_back(it.key(), std::move(bones));
    }
  }
  static Json Write(const MaskList& list, FieldWriteContext& ctx) {
    Json out = Json::object();
    for (const auto& [name, bones] : list.masks) out[name] = FieldCodec<std::vector<std::string>>::Write(bones, ctx);
    return out;
  }
};

namespace {

void RegisterGraphFile() {
  // The static local runs the whole chain on the first call only, so FromJson can call this before
  // each read. The structs used as list elements are registered before the structs that hold them,
  // and && stops at the first registration that yields false.
  static const bool registered = RegisterType<ParameterFile>("AnimatorParameterFile")
                                     .Field("name", &ParameterFile::name)
                                     .Field("type", &ParameterFile::type)
                                     .Field("default", &ParameterFile::defaultValue) &&
                                 RegisterType<ConditionFile>("AnimatorConditionFile")
                                     .Field("parameter", &ConditionFile::parameter)
                                     .Field("mode", &ConditionFile::mode)
                                     .Field("threshold", &ConditionFile::threshold) &&
                                 RegisterType<TransitionFile>("AnimatorTransitionFile")
                                     .Field("from", &TransitionFile::from)
                                     .Field("to", &TransitionFile::to)
                                     .Field("exitTime", &TransitionFile::exitTime)
                                     .Field("duration", &TransitionFile::duration)
                                     .Field("offset", &TransitionFile::offset)
                                     .Field("conditions", &TransitionFile::conditions) &&
                                 RegisterType<StateFile>("AnimatorStateFile")
                                     .Field("name", &StateFile::name)
                                     .Field("speed", &StateFile::speed)
                                     .Field("clip", &StateFile::clip)
                                     .Field("clips", &StateFile::clips)
                                     .Field("selectBy", &StateFile::selectBy)
                                     .Field("selectFade", &StateFile::selectFade) &&
                                 RegisterType<LayerFile>("AnimatorLayerFile")
                                     .Field("name", &LayerFile::name)
                                     .Field("weight", &LayerFile::weight)
                                     .Field("events", &LayerFile::events)
                                     .Field("blending", &LayerFile::blending)
                                     .Field("mask", &LayerFile::mask)
                                     .Field("speedParameter", &LayerFile::speedParameter)
                                     .Field("states", &LayerFile::states)
                                     .Field("defaultState", &LayerFile::defaultState)
                                     .Field("transitions", &LayerFile::transitions) &&
                                 RegisterType<GraphFile>("AnimatorGraphFile")
                                     .Field("bones", &GraphFile::bones)
                                     .Field("root", &GraphFile::root)
                                     .Field("head", &GraphFile::head)
                                     .Field("spine", &GraphFile::spine)
                                     .Field("parameters", &GraphFile::parameters)
                                     .Field("masks", &GraphFile::masks)
                                     .Field("layers", &GraphFile::layers);
  (void)registered;
}

// Returns a reference into the Given it was passed, so the result is valid only as long as the
// file struct lives. A present but empty string passes; only an absent key throws.
const std::string& Need(const Given<std::string>& v, const char* key) {
  if (!v) throw Bad{std::string("missing \"") + key + "\""};
  return *v;
}

// Matching is exact and case-sensitive, so "Int" is refused. There is no default type: an unknown
// word stops the load.
AnimatorController::ParameterType ParameterTypeOf(const std::string& s) {
  using T = AnimatorController::ParameterType;
  if (s == "int") return T::Int;
  if (s == "float") return T::Float;
  if (s == "bool") return T::Bool;
  if (s == "trigger") return T::Trigger;
  throw Bad{"unknown parameter type \"" + s + "\""};
}

// Maps the file's spelling to the enum; like the parameter types, it is case-sensitive and throws
// on anything else.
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

// Linear search that gives the first match, or -1. FromJson also uses it to keep parameter names
// unique, by searching before each one is added.
int AnimatorController::FindParameter(const std::string& name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i] == name) return static_cast<int>(i);
  return -1;
}

// Needs a non-null clip. The result has one entry per track in track order: with bones hips and
// spine, a clip with tracks spine and tail gives 1 and -1. The clip pointer is moved only after
// the loop, which still reads through it.
AnimatorController::Motion AnimatorController::MakeMotion(std::shared_ptr<const AnimationClip> clip) const {
  Motion m;
  for (const auto& track : clip->tracks) m.trackBones.push_back(FindBone(track.bone));
  m.clip = std::move(clip);
  return m;
}

// Loads each clip through loadClip while its state is read, so a successful return means that each
// listed clip was loaded. The error string is written only on failure.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const ClipLoader& loadClip,
                                                                 std::string& error) {
  RegisterGraphFile();
  GraphFile file;
  try {
    FieldReadContext noReferences;
    FieldCodec<GraphFile>::Read(json, file, noReferences);
  } catch (const FieldError& e) {
    error = e.what();
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  try {
    if (!file.bones) throw Bad{"missing \"bones\""};
    if (file.bones->empty()) throw Bad{"\"bones\" must be a non-empty list"};
    c->bones = *file.bones;
    // An absent key is allowed and gives -1, meaning the skeleton has no such bone; a name that is
    // given but not in the list is an error.
    auto bone = [&](const Given<std::string>& name, const char* key) {
      if (!name) return -1;
      int i = c->FindBone(*name);
      if (i < 0) throw Bad{std::string("\"") + key + "\" names no bone of the list"};
      return i;
    };
    c->rootBone = bone(file.root, "root");
    c->headBone = bone(file.head, "head");
    c->spineBone = bone(file.spine, "spine");

    for (const ParameterFile& p : file.parameters) {
      Parameter param;
      param.name = Need(p.name, "name");
      // Tested before the push, so the parameter cannot match itself. Two entries of one name
      // would leave the second unreachable, as FindParameter stops at the first.
      if (c->FindParameter(param.name) >= 0) throw Bad{"parameter \"" + param.name + "\" is listed twice"};
      param.type = ParameterTypeOf(Need(p.type, "type"));
      param.defaultValue = p.defaultValue;
      c->parameters.push_back(param);
    }
    // Unlike the optional bones above, a parameter that is named must exist; the text in what
    // tells the reader which field was wrong.
    auto parameter = [&](const std::string& name, const char* what) {
      int i = c->FindParameter(name);
      if (i < 0) throw Bad{std::string(what) + " \"" + name + "\" is not a parameter"};
      return i;
    };

    // Runs parallel to file.masks.masks: entry i holds the flags of mask i, one per skeleton bone.
    // Masks are resolved here even if no layer uses them, so a bad bone name in an unused mask
    // still fails the load.
    std::vector<std::vector<bool>> maskValues;
    for (const auto& [maskName, maskBones] : file.masks.masks) {
      std::vector<bool> mask(c->bones.size(), false);
      for (const auto& b : maskBones) {
        int i = c->FindBone(b);
        if (i < 0) throw Bad{"mask \"" + maskName + "\" names an unknown bone"};
        // Setting a flag is harmless when repeated, so a bone listed twice in a mask counts once.
        mask[static_cast<std::size_t>(i)] = true;
      }
      maskValues.push_back(std::move(mask));
    }

    if (!file.layers) throw Bad{"missing \"layers\""};
    if (file.layers->empty()) throw Bad{"\"layers\" must be a non-empty list"};
    for (const LayerFile& l : *file.layers) {
      Layer layer;
      // Read outside the inner try, because the handler there needs the name for its message.
      layer.name = Need(l.name, "name");
      try {
        layer.weight = l.weight;
        // Left out, events are on for the first layer only. A layer is pushed at the end of its
        // turn, so the list is still empty just while the first one is read.
        layer.events = l.events ? *l.events : c->layers.empty();
        if (l.blending) {
          if (*l.blending == "additive") layer.blending = Blending::Additive;
          else if (*l.blending != "override") throw Bad{"\"blending\" is override or additive"};
        }
        // Starts with each bone selected, so a layer without a mask still has one flag per bone
        // and its users can index it without a special case.
        layer.mask.assign(c->bones.size(), true);
        if (l.mask) {
          const auto& masks = file.masks.masks;
          auto found = std::find_if(masks.begin(), masks.end(), [&](const auto& m) { return m.first == *l.mask; });
          if (found == masks.end()) throw Bad{"unknown mask \"" + *l.mask + "\""};
          // The position found in the file's list also indexes maskValues. The flags are copied,
          // not moved, since several layers may name the same mask.
          layer.mask = maskValues[static_cast<std::size_t>(found - masks.begin())];
        }
        if (l.speedParameter) {
          // The index is stored before the type test, but a throw discards the whole layer, so a
          // wrong type does not survive.
          layer.speedParameter = parameter(*l.speedParameter, "\"speedParameter\"");
          if (c->parameters[static_cast<std::size_t>(layer.speedParameter)].type != ParameterType::Float)
            throw Bad{"\"speedParameter\" must be a float parameter"};
        }
        if (!l.states) throw Bad{"missing \"states\""};
        if (l.states->empty()) throw Bad{"\"states\" must be a non-empty list"};
        for (const StateFile& s : *l.states) {
          State state;
          state.name = Need(s.name, "name");
          // State names need to be unique only within their layer; transitions and the default
          // state find them by name.
          for (const auto& other : layer.states)
            if (other.name == state.name) throw Bad{"state \"" + state.name + "\" is listed twice"};
          state.speed = s.speed;
          std::vector<std::string> clipPaths;
          // A single clip goes ahead of the list, so if both keys are given it becomes motion 0
          // and the first of the list motion 1. With neither key the state keeps no motions, which
          // is allowed.
          if (s.clip) clipPaths.push_back(*s.clip);
          if (s.clips) {
            if (s.clips->empty()) throw Bad{"\"clips\" must be a non-empty list"};
            clipPaths.insert(clipPaths.end(), s.clips->begin(), s.clips->end());
            // A list of clips requires a selector, even when it holds one entry. Without a list,
            // selectBy is not looked at and the state keeps -1.
            state.selectBy = parameter(Need(s.selectBy, "selectBy"), "\"selectBy\"");
            if (c->parameters[static_cast<std::size_t>(state.selectBy)].type != ParameterType::Int)
              throw Bad{"\"selectBy\" must be an int parameter"};
            // A negative fade becomes 0, an immediate switch: -0.5 is stored as 0, 0.3 stays 0.3.
            state.selectFade = std::max(0.0f, s.selectFade);
          }
          for (const auto& path : clipPaths) {
            std::string clipError;
            auto clip = loadClip(path, clipError);
            // One clip that fails to load fails the whole graph, with the path and the loader's
            // own reason in the message.
            if (!clip) throw Bad{"clip " + path + ": " + clipError};
            state.motions.push_back(c->MakeMotion(std::move(clip)));
          }
          layer.states.push_back(std::move(state));
        }
        // Searches this layer's states only, so a transition cannot lead to another layer. It must
        // run after the loop above has filled them; that also lets a transition name a state
        // listed anywhere in the layer.
        auto stateIndex = [&](const std::string& name, const char* what) {
          for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
          throw Bad{std::string(what) + " \"" + name + "\" is not a state of the layer"};
        };
        // Left out, the index stays 0, the first state in the list.
        if (l.defaultState) layer.defaultState = stateIndex(*l.defaultState, "\"defaultState\"");
        for (const TransitionFile& t : l.transitions) {
          Transition tr;
          const std::string& from = Need(t.from, "from");
          // "Any" is tested before the state names, so as a source it means every state even if
          // one bears that name. As a target it has no special meaning and is looked up like other
          // names.
          tr.from = from == "Any" ? -1 : stateIndex(from, "\"from\"");
          tr.to = stateIndex(Need(t.to, "to"), "\"to\"");
          // Kept apart from the value because exitTime has a usable default of 1, which alone
          // could not show whether the file asked for one.
          tr.hasExitTime = t.exitTime.given;
          if (t.exitTime) tr.exitTime = *t.exitTime;
          // Negative durations become 0, so the fade length stored in the graph is never below
          // zero. The offset is stored as given.
          tr.duration = std::max(0.0f, t.duration);
          tr.offset = t.offset;
          for (const ConditionFile& cf : t.conditions) {
            Condition cond;
            cond.parameter = parameter(Need(cf.parameter, "parameter"), "a condition's parameter");
            cond.mode = ModeOf(Need(cf.mode, "mode"));
            cond.threshold = cf.threshold;
            tr.conditions.push_back(cond);
          }
          // With neither, nothing would hold the transition back and its source state would be
          // left at once.
          if (tr.conditions.empty() && !tr.hasExitTime) throw Bad{"a transition needs conditions or an exit time"};
          // Stricter than the check above: a transition from "Any" with only an exitTime of 0.9
          // passes that one but is refused here, as an exit time is measured on one particular
          // source state.
          if (tr.from < 0 && tr.conditions.empty()) throw Bad{"a transition from any state needs conditions"};
          layer.transitions.push_back(std::move(tr));
        }
      } catch (const Bad& bad) {
        // Throwing from this handler leaves the inner try, so the outer catch receives it with the
        // layer named once, for example: layer "Base": missing "states".
        throw Bad{"layer \"" + layer.name + "\": " + bad.message};
      }
      c->layers.push_back(std::move(layer));
    }
  } catch (const Bad& bad) {
    error = bad.message;
    return nullptr;
  }
  return c;
}

}  // namespace gb
