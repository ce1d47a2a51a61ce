/*
 * Owns the cache of parsed clips and controllers and drives the registered animators from the
 * engine's animation phase. The constructor hooks Step into that phase and the destructor unhooks
 * it. Animators are held as plain pointers, so each must be removed before it goes away. Since
 * event handlers can add or remove animators while Step walks the list, removal then only blanks a
 * slot and the list is compacted afterwards.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gb {
namespace {

// The JSON of a file, or a discarded value with `error` set.
nlohmann::json ReadJson(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error comes back as a discarded value, the same signal as for a
  // file that did not open.
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) error = "is not valid JSON";
  return json;
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
  // The handler holds `this`, so it must not outlive the service.
  _phaseHandler = _engine.AddPhaseHandler(FramePhase::Animation, [this] { Step(_engine.time().deltaTime); });
}

AnimationSystem::~AnimationSystem() { _engine.RemovePhaseHandler(_phaseHandler); }

AnimationSystem& AnimationSystem::Of(Engine& engine) { return engine.Service<AnimationSystem>(); }

std::shared_ptr<const AnimationClip> AnimationSystem::LoadClip(const std::string& path, std::string& error) {
  if (auto found = _clips.find(path); found != _clips.end()) return found->second;
  nlohmann::json json = ReadJson(_engine.assets().FilePath(path), error);
  if (json.is_discarded()) return nullptr;
  auto clip = AnimationClip::FromJson(json, error);
  if (!clip) return nullptr;
  // Done while the clip is still mutable; once cached it is shared as const.
  if (clip->name.empty()) clip->name = path;
  _clips[path] = clip;
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& path) {
  if (auto found = _controllers.find(path); found != _controllers.end()) return found->second;
  const std::string file = _engine.assets().FilePath(path);
  std::string error;
  nlohmann::json json = ReadJson(file, error);
  std::shared_ptr<const AnimatorController> graph;
  // Clips go through LoadClip, so controllers naming the same path share one clip. `error` carries
  // the fault whether it arose in the file, the graph or a clip.
  if (!json.is_discarded())
    graph = AnimatorController::FromJson(
        json, [this](const std::string& clip, std::string& e) { return LoadClip(clip, e); }, error);
  if (!graph) {
    Log::Error(file + ": " + error);
    return nullptr;
  }
  _controllers[path] = graph;
  return graph;
}

void AnimationSystem::Add(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto found = std::find(_animators.begin(), _animators.end(), &animator);
  if (found == _animators.end()) return;
  // Erasing here would shift later animators down one slot, and the running loop would skip one.
  if (_stepping) *found = nullptr;
  else _animators.erase(found);
}

std::size_t AnimationSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(_animators.begin(), _animators.end(), [](auto* a) { return a; }));
}

void AnimationSystem::Step(float deltaTime) {
  // Animators enabled by an event handler during the step start with the next one.
  _stepping = true;
  // Fixed before the loop, while access goes by index because an Add may reallocate the vector. An
  // animator that leaves and returns within a step gets a new slot past `count`, so it waits for
  // the next step.
  const std::size_t count = _animators.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* a = _animators[i]; a && a->isActiveAndEnabled()) a->Step(deltaTime);
  _stepping = false;
  std::erase(_animators, nullptr);
}

}  // namespace gb
