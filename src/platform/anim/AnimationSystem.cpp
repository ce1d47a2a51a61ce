/*
 * Reads clips and controllers from asset files into two maps keyed by path, and drives the
 * registered animators from the engine's animation phase. Loading a controller also loads the
 * clips its graph names, through a callback that ends in the same clip cache. The list of
 * animators may change while it is being stepped, so adding, removing and stepping share one flag
 * and leave the positions in the list fixed until the step ends.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/FileText.h"
#include "platform/scene/JsonFile.h"
#include "platform/files/JsonText.h"

namespace gb {
namespace {

// The JSON of a file, or a discarded value with `error` saying what is wrong.
nlohmann::json ReadJson(const std::string& file, std::size_t maxBytes, std::string& error) {
  FileText text = FileText::Read(file, maxBytes);
  if (!text) {
    error = text.problem;
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  JsonTextResult<nlohmann::json> json = ParseJsonText(text.text, kMaxSceneFileDepth);
  if (!json) {
    error = "is not valid JSON (" + json.error + ")";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  return std::move(json.value);
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
  // The callback holds `this`, so the destructor has to remove it before the service goes away.
  _phaseHandler = _engine.AddPhaseHandler(FramePhase::Animation, [this] { Step(_engine.time().deltaTime); });
}

AnimationSystem::~AnimationSystem() { _engine.RemovePhaseHandler(_phaseHandler); }

AnimationSystem& AnimationSystem::Of(Engine& engine) { return engine.Service<AnimationSystem>(); }

// Only a clip that parsed reaches the map, so a failed path is read again on the next call. The
// key is the path as passed in; a clip without a name takes that path.
std::shared_ptr<const AnimationClip> AnimationSystem::LoadClip(const std::string& path, std::string& error) {
  if (auto found = _clips.find(path); found != _clips.end()) return found->second;
  const std::string file = _engine.assets().FilePath(path);
  nlohmann::json json = ReadJson(file, kMaxClipFileBytes, error);
  if (json.is_discarded()) return nullptr;
  auto clip = AnimationClip::FromJson(json, error);
  if (!clip) return nullptr;
  if (clip->name.empty()) clip->name = path;
  _clips[path] = clip;
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& path) {
  std::string error;
  std::shared_ptr<const AnimatorController> graph = LoadController(path, error);
  if (!graph) Log::Error(error);
  return graph;
}

// Clips read before the graph fails stay cached, so a second try only parses the rest. The file
// name goes in front of read faults and graph faults alike.
std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& path,
                                                                          std::string& error) {
  if (auto found = _controllers.find(path); found != _controllers.end()) return found->second;
  const std::string file = _engine.assets().FilePath(path);
  nlohmann::json json = ReadJson(file, kMaxControllerFileBytes, error);
  std::shared_ptr<const AnimatorController> graph;
  // Clip paths are written in the graph file, so they stay under the asset root as well.
  auto loadClip = [this](const std::string& clip, std::string& e) -> std::shared_ptr<const AnimationClip> {
    // The assignment also clears `e` when the reference is good, before `LoadClip` may fill it.
    if (e = AssetReferenceProblem(clip); !e.empty()) return nullptr;
    return LoadClip(clip, e);
  };
  if (!json.is_discarded()) graph = AnimatorController::FromJson(json, loadClip, error);
  if (!graph) {
    error = file + ": " + error;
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
  // Erasing here would shift the entries `Step` has yet to reach. With [A, B, C], if A's step
  // removes B, C stays at index 2 and still gets its turn.
  if (_stepping) *found = nullptr;
  else _animators.erase(found);
}

std::size_t AnimationSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(_animators.begin(), _animators.end(), [](auto* a) { return a; }));
}

void AnimationSystem::Step(float deltaTime) {
  // Animators enabled by an event handler during the step start with the next one.
  _stepping = true;
  // Walks by index up to a count taken first, because `Add` may grow the vector and move its
  // storage.
  const std::size_t count = _animators.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* a = _animators[i]; a && a->isActiveAndEnabled()) a->Step(deltaTime);
  _stepping = false;
  std::erase(_animators, nullptr);
}

}  // namespace gb
