/*
 * Plays a controller graph on the transforms below its object. Binding matches the graph's bone
 * names to transforms and keeps their rotations as the base that clips turn away from. Each step
 * then moves every layer's playback on, fires the clip events passed and picks transitions, and
 * only after that blends the layers into one pose, writes it to the bones and applies the look-at
 * turn. Parameters, layers and bones are held in arrays that run parallel to the graph's own
 * lists, so a new graph has to rebuild them together.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorIkListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
// Uses the overload that hands back the fault instead of logging it. An empty string means the
// file loads, and the graph is then already in the cache.
std::string CheckControllerFile(Engine& engine, const std::string& path) {
  std::string error;
  return AnimationSystem::Of(engine).LoadController(path, error) ? std::string() : error;
}

const FieldReference kControllerFile{"animator graph", true, CheckControllerFile};

const bool registered = RegisterType<Animator>("Animator")
                            .Field("controller", &Animator::controller)
                            .References(kControllerFile)
                            .Field("speed", &Animator::speed);

using Controller = AnimatorController;
const glm::quat kIdentity{1, 0, 0, 0};

// The turn that brings `from` onto `to` (both unit vectors), the shorter way.
glm::quat TurnBetween(const glm::vec3& from, const glm::vec3& to) {
  float d = glm::dot(from, to);
  // Close to parallel or opposite, the cross product is nearly zero and can't be normalized, so
  // both ends are answered before it is taken. The opposite case uses the Y axis for its half
  // turn.
  if (d > 0.99999f) return kIdentity;
  if (d < -0.99999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  glm::vec3 axis = glm::normalize(glm::cross(from, to));
  return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), axis);
}
}  // namespace

void Animator::Awake() { EnsureBound(); }

void Animator::OnEnable() {
  AnimationSystem::Of(engine()).Add(*this);
  _registered = true;
}

void Animator::OnDisable() {
  if (_registered) AnimationSystem::Of(engine()).Remove(*this);
  _registered = false;
}

// `_loadTried` limits a bad file to one attempt. Without it every step and every parameter set
// would read the file and log the fault again.
void Animator::EnsureBound() {
  if (_graph || _loadTried || controller.empty()) return;
  _loadTried = true;
  if (auto graph = AnimationSystem::Of(engine()).LoadController(controller)) SetController(std::move(graph));
}

// Marks the load as tried even for a null graph, so the `controller` file does not replace what
// the caller chose. Parameter values go back to their defaults and every layer to its default
// state.
void Animator::SetController(std::shared_ptr<const AnimatorController> graph) {
  _graph = std::move(graph);
  _loadTried = true;
  _values.clear();
  _layers.clear();
  if (!_graph) return;
  for (const auto& p : _graph->parameters) _values.push_back(p.defaultValue);
  for (const auto& layer : _graph->layers) {
    LayerRun run;
    run.weight = layer.weight;
    run.current.state = layer.defaultState;
    _layers.push_back(run);
  }
  Bind();
}

// The local rotations found at this moment become the bind pose, and all later poses are applied
// on top of them. A name with no matching transform leaves a null entry, which the writing code
// skips.
void Animator::Bind() {
  const auto& names = _graph->bones;
  _bones.assign(names.size(), nullptr);
  _bindRotations.assign(names.size(), kIdentity);
  // Breadth first, so that the bone nearest the top wins when two share a name.
  std::deque<Transform*> open{&transform()};
  while (!open.empty()) {
    Transform* t = open.front();
    open.pop_front();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!_bones[i] && t->gameObject().name() == names[i]) {
        _bones[i] = t;
        _bindRotations[i] = t->localRotation();
      }
    for (Transform* child : t->children()) open.push_back(child);
  }
  if (_graph->rootBone >= 0 && _bones[static_cast<std::size_t>(_graph->rootBone)])
    _bindRootPosition = _bones[static_cast<std::size_t>(_graph->rootBone)]->localPosition();
  // The three buffers hold one rotation per graph bone and are sized here, so sampling and
  // blending can index them by bone without resizing.
  _pose.assign(names.size(), kIdentity);
  _current = _pose;
  _previous = _pose;
}

// --- parameters ----------------------------------------------------------------------------------

void Animator::SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }

// Every kind of parameter is stored as a float. Binding first matters: a value set before `Awake`
// would otherwise have no slot to go to, and the defaults would win. Unknown names are ignored.
void Animator::SetFloat(const std::string& name, float value) {
  EnsureBound();
  if (!_graph) return;
  int i = _graph->FindParameter(name);
  if (i >= 0) _values[static_cast<std::size_t>(i)] = value;
}

void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
// The value stays at 1 until a transition that tests the trigger is taken, or until it is reset.
void Animator::SetTrigger(const std::string& name) { SetFloat(name, 1.0f); }
void Animator::ResetTrigger(const std::string& name) { SetFloat(name, 0.0f); }

// Being const, it can't bind the graph, so it gives 0 until something else has done so.
float Animator::GetFloat(const std::string& name) const {
  if (!_graph) return 0;
  int i = _graph->FindParameter(name);
  return i >= 0 ? Value(i) : 0.0f;
}
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }

int Animator::GetLayerIndex(const std::string& name) const {
  if (!_graph) return -1;
  for (std::size_t i = 0; i < _graph->layers.size(); ++i)
    if (_graph->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

// Layer 0 keeps the weight it is given, but blending treats it as 1.
void Animator::SetLayerWeight(int layer, float weight) {
  EnsureBound();
  if (layer >= 0 && static_cast<std::size_t>(layer) < _layers.size())
    _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return 0;
  return _layers[static_cast<std::size_t>(layer)].weight;
}

// During a cross-fade this is the state being entered, since `StartFade` makes it current at once.
std::string Animator::CurrentStateName(int layer) const {
  if (!_graph || layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return "";
  int state = _layers[static_cast<std::size_t>(layer)].current.state;
  return _graph->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && static_cast<std::size_t>(layer) < _layers.size() && _layers[static_cast<std::size_t>(layer)].fading;
}

// Takes effect only when called from `OnAnimatorIK`: `LookAt` sets the overall weight to 0 before
// it asks the listeners, so the call has to be repeated each step.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
  _lookWeight = std::clamp(weight, 0.0f, 1.0f);
  _lookBodyWeight = std::clamp(bodyWeight, 0.0f, 1.0f);
  _lookHeadWeight = std::clamp(headWeight, 0.0f, 1.0f);
}

bool Animator::Passes(const Controller::Condition& c) const {
  float v = Value(c.parameter);
  using M = Controller::Condition::Mode;
  switch (c.mode) {
    case M::If: return v != 0;
    case M::IfNot: return v == 0;
    case M::Greater: return v > c.threshold;
    case M::Less: return v < c.threshold;
    case M::Equals: return v == c.threshold;
    case M::NotEqual: return v != c.threshold;
  }
  return false;
}

// --- stepping ------------------------------------------------------------------------------------

const Controller::Motion* Animator::MotionOf(int layerIndex, const Playing& p) const {
  // Clamps the motion index, so a selector of 5 in a state with three motions plays the last,
  // index 2. Null means the state plays nothing, which callers must allow for.
  if (p.state < 0) return nullptr;
  const auto& state = _graph->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(p.state)];
  if (state.motions.empty()) return nullptr;
  return &state.motions[static_cast<std::size_t>(std::clamp<int>(p.motion, 0, static_cast<int>(state.motions.size()) - 1))];
}

void Animator::Step(float deltaTime) {
  EnsureBound();
  if (!_graph) return;
  std::vector<int> consumed;
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    Advance(static_cast<int>(i), deltaTime);
    // Leaves before the transitions, parameters or bones are touched again.
    if (!IsAlive() || !isActiveAndEnabled()) return;  // an event handler ended it
    TakeTransitions(static_cast<int>(i), consumed);
  }
  // Consumed after every layer has looked, so layers that play the same graph agree.
  for (int p : consumed) _values[static_cast<std::size_t>(p)] = 0;
  BlendLayers();
  LookAt();
}

void Animator::Advance(int layerIndex, float deltaTime) {
  const auto& layer = _graph->layers[static_cast<std::size_t>(layerIndex)];
  LayerRun& run = _layers[static_cast<std::size_t>(layerIndex)];
  float dt = deltaTime * speed;
  if (layer.speedParameter >= 0) dt *= Value(layer.speedParameter);
  // Negative speeds hold the layer still instead of running it backwards. A frame of 0.02 s at
  // speed 2 with a layer parameter of 0.5 gives 0.02 s.
  if (dt < 0) dt = 0;

  auto advance = [&](Playing& p) {
    double before = p.time;
    // The time is not wrapped at the clip's length. `FireEvents` counts loops from it and exit
    // times compare against it, so wrapping belongs in `ClipTime` alone.
    p.time += dt * layer.states[static_cast<std::size_t>(p.state)].speed;
    return before;
  };
  if (run.fading) {
    advance(run.previous);
    // The fade runs on the layer's time without the state's own speed, so a slow state does not
    // stretch it.
    run.fade += dt;
    if (run.fade >= run.fadeDuration) run.fading = false;
  }
  // While the flag is set, the event window includes its starting time, so an event right at the
  // start is not missed. Later windows leave their start out, because the window before already
  // covered it.
  bool fresh = run.current.fresh;
  double before = advance(run.current);
  run.current.fresh = false;
  // A layer above the first with weight 0 keeps its time moving but fires nothing. In a cross-fade
  // only the state being entered fires events.
  if (layer.events && (layerIndex == 0 || run.weight > 0)) FireEvents(layerIndex, run.current, before, run.current.time, fresh);
}

// Fires the events whose time lies after `from` and up to `to`. For a looping 2 s clip with an
// event at 0.5, a step from 1.9 to 4.6 covers passes 0 to 2 and fires at 2.5 and 4.5. A clip that
// does not loop has pass 0 only. Returns false once a handler has ended the animator.
bool Animator::FireEvents(int layerIndex, const Playing& playing, double from, double to, bool includeFrom) {
  const Controller::Motion* motion = MotionOf(layerIndex, playing);
  if (!motion || motion->clip->events.empty() || to < from) return true;
  const AnimationClip& clip = *motion->clip;
  const double length = clip.length;
  auto crossed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
  // Every pass over an event's time fires it once, however many frames or loops a step spans.
  double firstPass = clip.loop ? std::floor(from / length) : 0;
  double lastPass = clip.loop ? std::floor(to / length) : 0;
  for (double pass = firstPass; pass <= lastPass; ++pass)
    for (const auto& e : clip.events) {
      if (!crossed(pass * length + e.time)) continue;
      DispatchAnimationEvent(gameObject(), e.function);
      if (!IsAlive() || !isActiveAndEnabled()) return false;
    }
  return true;
}

// Cutting into a running fade makes the state being entered the outgoing one and drops the older
// state. The copy to `previous` must come before `current` is replaced. A duration of 0 switches
// at once.
void Animator::StartFade(LayerRun& run, Playing next, float duration) {
  if (duration > 0) {
    run.previous = run.current;
    run.fading = true;
    run.fade = 0;
    run.fadeDuration = duration;
  } else {
    run.fading = false;
  }
  run.current = next;
}

// Takes at most one transition per call. Triggers are only noted in `consumed`, and `Step` clears
// them after the last layer.
void Animator::TakeTransitions(int layerIndex, std::vector<int>& consumed) {
  const auto& layer = _graph->layers[static_cast<std::size_t>(layerIndex)];
  LayerRun& run = _layers[static_cast<std::size_t>(layerIndex)];
  const auto& state = layer.states[static_cast<std::size_t>(run.current.state)];

  auto take = [&](const Controller::Transition& t) {
    Playing next;
    next.state = t.to;
    const auto& target = layer.states[static_cast<std::size_t>(t.to)];
    if (target.selectBy >= 0) next.motion = static_cast<int>(std::lround(Value(target.selectBy)));
    // The offset is a fraction of the target clip: 0.25 of a 2 s clip starts it at 0.5 s.
    if (const auto* m = MotionOf(layerIndex, next)) next.time = t.offset * m->clip->length;
    for (const auto& c : t.conditions)
      if (_graph->parameters[static_cast<std::size_t>(c.parameter)].type == Controller::ParameterType::Trigger)
        consumed.push_back(c.parameter);
    StartFade(run, next, t.duration);
  };
  // Any-state transitions first; they may cut into a cross-fade, a state's own may not.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& t : layer.transitions) {
      if (pass == 0 ? t.from != -1 : t.from != run.current.state) continue;
      // Without this, an any-state transition whose condition stays true would restart its target
      // on every step.
      if (pass == 0 && t.to == run.current.state) continue;
      if (pass == 1 && run.fading) continue;
      if (t.hasExitTime) {
        const auto* m = MotionOf(layerIndex, run.current);
        double length = m ? m->clip->length : 1.0;
        // Exit time counts in clip lengths and goes on past 1: after 3 s, a 2 s clip stands at
        // 1.5. A state that plays nothing counts as one second long.
        if (run.current.time / length < t.exitTime) continue;
      }
      // All conditions must hold, so a transition without any passes as soon as its exit time
      // allows.
      bool ok = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
        bool isTrigger = _graph->parameters[static_cast<std::size_t>(c.parameter)].type == Controller::ParameterType::Trigger;
        // A trigger another layer has just consumed still counts in this step.
        return Passes(c) || (isTrigger && std::find(consumed.begin(), consumed.end(), c.parameter) != consumed.end());
      });
      if (!ok) continue;
      take(t);
      return;
    }
  // A state that picks its clip by a parameter cross-fades when the parameter changes.
  if (state.selectBy >= 0 && !run.fading) {
    // Clamped the way `MotionOf` does it, so a value past the end means the last motion. A change
    // during a fade waits, and the parameter is read afresh when the fade is over.
    int wanted = std::clamp<int>(static_cast<int>(std::lround(Value(state.selectBy))), 0,
                                 static_cast<int>(state.motions.size()) - 1);
    if (wanted != run.current.motion) {
      Playing next;
      next.state = run.current.state;
      next.motion = wanted;
      StartFade(run, next, state.selectFade);
    }
  }
}

// Fills `out` with rotations relative to the bind pose. Bones outside the mask, or without a track
// in this clip, get the identity, and the root offset is zero when its bone is masked out.
// `trackBones` gives the graph bone for each clip track; a negative entry is skipped.
void Animator::Sample(const Controller::Motion& motion, double time, const std::vector<bool>& mask,
                      std::vector<glm::quat>& out, glm::vec3& root) const {
  const AnimationClip& clip = *motion.clip;
  float t = clip.ClipTime(time);
  std::fill(out.begin(), out.end(), kIdentity);
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    int bone = motion.trackBones[i];
    if (bone >= 0 && mask[static_cast<std::size_t>(bone)])
      out[static_cast<std::size_t>(bone)] = clip.SampleRotation(clip.tracks[i], t);
  }
  root = (_graph->rootBone >= 0 && mask[static_cast<std::size_t>(_graph->rootBone)]) ? clip.SampleRootOffset(t)
                                                                                    : glm::vec3(0);
}

// Builds the pose from the identity, which stands for the bind pose, and lays the layers over it
// in graph order. Each layer's own cross-fade is settled first, and the result then goes in at the
// layer's weight.
void Animator::BlendLayers() {
  std::fill(_pose.begin(), _pose.end(), kIdentity);
  _rootOffset = glm::vec3(0);
  const std::size_t boneCount = _pose.size();
  for (std::size_t li = 0; li < _layers.size(); ++li) {
    const auto& layer = _graph->layers[li];
    const LayerRun& run = _layers[li];
    float layerWeight = li == 0 ? 1.0f : run.weight;
    if (layerWeight <= 0) continue;
    const auto* current = MotionOf(static_cast<int>(li), run.current);
    const auto* previous = run.fading ? MotionOf(static_cast<int>(li), run.previous) : nullptr;
    if (!current && !previous) continue;
    float w = run.fading && run.fadeDuration > 0 ? std::clamp(run.fade / run.fadeDuration, 0.0f, 1.0f) : 1.0f;

    glm::vec3 root(0), previousRoot(0);
    float presence = 1;
    if (current) Sample(*current, run.current.time, layer.mask, _current, root);
    if (previous) Sample(*previous, run.previous.time, layer.mask, _previous, previousRoot);
    if (current && previous) {
      for (std::size_t b = 0; b < boneCount; ++b) _current[b] = glm::slerp(_previous[b], _current[b], w);
      root = glm::mix(previousRoot, root, w);
    } else if (previous) {
      // Swapped so that the code below finds the layer's result in `_current` in every case. The
      // layer fades out towards the layers beneath it, as its state has nothing to follow.
      std::swap(_current, _previous);
      root = previousRoot;
      presence = 1 - w;
    } else if (run.fading) {
      presence = w;  // fading in from a state that plays nothing
    }
    // For a layer at weight 0.5, a quarter of the way in from an empty state, this is 0.5 * 0.25 =
    // 0.125.
    const float weight = layerWeight * presence;

    const bool rootMasked = _graph->rootBone >= 0 && layer.mask[static_cast<std::size_t>(_graph->rootBone)];
    if (layer.blending == Controller::Blending::Additive) {
      // Adds a share of the layer's turn to what the lower layers left, while the branch below
      // moves the bone towards the layer's own rotation. There, a bone in the mask that the clip
      // has no track for is drawn back to its bind pose.
      for (std::size_t b = 0; b < boneCount; ++b)
        if (layer.mask[b]) _pose[b] = _pose[b] * glm::slerp(kIdentity, _current[b], weight);
      if (rootMasked) _rootOffset += root * weight;
    } else {
      for (std::size_t b = 0; b < boneCount; ++b)
        if (layer.mask[b]) _pose[b] = weight >= 1 ? _current[b] : glm::slerp(_pose[b], _current[b], weight);
      if (rootMasked) _rootOffset = glm::mix(_rootOffset, root, weight);
    }
  }
  // Bones are written once, after all layers, and always from the stored bind rotation, so poses
  // do not pile up from frame to frame.
  for (std::size_t b = 0; b < boneCount; ++b)
    if (_bones[b]) _bones[b]->SetLocalRotation(_bindRotations[b] * _pose[b]);
  if (_graph->rootBone >= 0)
    if (Transform* root = _bones[static_cast<std::size_t>(_graph->rootBone)])
      root->SetLocalPosition(_bindRootPosition + _rootOffset);
}

// Runs after the blended pose has been written, because it turns the bones from the world
// rotations they have now. Without a listener that sets a weight, nothing is turned.
void Animator::LookAt() {
  _lookWeight = 0;
  for (const auto& c : gameObject().components()) {
    auto* listener = dynamic_cast<AnimatorIkListener*>(c.get());
    if (listener && c->isActiveAndEnabled()) listener->OnAnimatorIK(*this);
  }
  if (_lookWeight <= 0) return;
  // The spine takes the body's share of the turn, the head the rest of the way.
  auto turn = [&](int boneIndex, float weight) {
    if (boneIndex < 0 || weight <= 0) return;
    Transform* bone = _bones[static_cast<std::size_t>(boneIndex)];
    if (!bone) return;
    glm::vec3 toTarget = _lookAt - bone->position();
    // A target sitting on the bone gives no direction to normalize.
    if (glm::dot(toTarget, toTarget) < 1e-8f) return;
    glm::quat world = bone->rotation();
    // A bone's forward is its local +Z axis. The turn is found in world space, which is why it
    // multiplies the bone's rotation from the left.
    glm::quat full = TurnBetween(glm::normalize(world * glm::vec3(0, 0, 1)), glm::normalize(toTarget));
    bone->SetRotation(glm::slerp(kIdentity, full, weight) * world);
  };
  // The spine goes first, so a head below it starts from the turned position and makes up what is
  // left. With a look weight of 1 and a body weight of 0.4, the spine makes 0.2 of its turn.
  turn(_graph->spineBone, _lookWeight * _lookBodyWeight * 0.5f);
  turn(_graph->headBone, _lookWeight * _lookHeadWeight);
}

}  // namespace gb
