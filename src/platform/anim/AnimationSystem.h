#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace gb {

class Animator;
class Engine;

/// The engine's animation service: steps every enabled `Animator` once a frame after `LateUpdate`
/// (`FramePhase::Animation`) with the frame's game time, in the order they were enabled, and keeps
/// the clip and controller files it has read (each read once, shared by every animator).
class AnimationSystem : public EngineService {
public:
  Teardown teardown() const override { return Teardown::BeforeObjects; }
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  /// The engine's one animation service.
  static AnimationSystem& Of(Engine& engine);

  /// Clip files are tens of kilobytes; one larger than this is refused unread.
  static constexpr std::size_t kMaxClipFileBytes = 8u << 20;
  /// Controller files are a few kilobytes.
  static constexpr std::size_t kMaxControllerFileBytes = 1u << 20;

  /// The controller file at `path` (relative to the asset root) with its clips (which must lie
  /// under the asset root); null, with the file and the fault logged, when it cannot be read. A
  /// failure is not remembered.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path);
  /// As above, with the fault in `error` instead of the log.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path, std::string& error);
  /// The clip file at `path`; null with `error` when it cannot be read.
  std::shared_ptr<const AnimationClip> LoadClip(const std::string& path, std::string& error);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t animatorCount() const;

  /// Steps every animator by `deltaTime` (the engine calls it in `FramePhase::Animation`).
  void Step(float deltaTime);

private:
  Engine& _engine;
  int _phaseHandler = 0;
  std::vector<Animator*> _animators;  // null where one left during a step
  bool _stepping = false;
  std::map<std::string, std::shared_ptr<const AnimationClip>> _clips;
  std::map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
};

}  // namespace gb
