#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace gb {

class Transform;

/// Plays an `AnimatorController` on the bones beneath its object (found by name among the
/// descendants, the object itself included). Stepped by the engine's `AnimationSystem` once a
/// frame after `LateUpdate`: clocks advance, animation events fire, transitions are taken, the
/// layers are sampled and blended onto the bones, and the look-at pass turns spine and head.
///
/// Bone rotations are written as bind rotation × clip rotation; the root bone's position as bind
/// position + clip offset. Parameters set between two steps are seen by the next one.
class Animator : public Component {
public:
  std::string controller;  ///< controller file, relative to the asset root
  float speed = 1;         ///< scales every layer's clock

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Uses `graph` from now on, from its default states (also resets parameters and bones).
  void SetController(std::shared_ptr<const AnimatorController> graph);
  const AnimatorController* runtimeController() const { return _graph.get(); }

  // Parameters; an unknown name is ignored (and reads as 0 / false).
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetBool(const std::string& name, bool value);
  /// Stays set until a transition that tests it fires (which consumes it) or `ResetTrigger`.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool GetBool(const std::string& name) const;

  int GetLayerIndex(const std::string& name) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  /// The state playing on a layer (the destination while cross-fading), "" when none.
  std::string CurrentStateName(int layer) const;
  bool IsInTransition(int layer) const;

  /// Look-at for this frame's pass (call them from `AnimatorIkListener::OnAnimatorIK`).
  void SetLookAtPosition(const glm::vec3& worldPosition) { _lookAt = worldPosition; }
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1);

  /// One animation step of `deltaTime` seconds (the system calls it every frame).
  void Step(float deltaTime);

private:
  struct Playing {
    int state = -1;
    int motion = 0;
    double time = 0;     // seconds played (not wrapped)
    bool fresh = true;   // nothing played yet: events at the start time still fire
  };
  struct LayerRun {
    Playing current, previous;
    bool fading = false;
    float fade = 0, fadeDuration = 0;
    float weight = 1;
  };

  void EnsureBound();
  void Bind();
  float Value(int parameter) const { return _values[static_cast<std::size_t>(parameter)]; }
  bool Passes(const AnimatorController::Condition& condition) const;
  void Advance(int layerIndex, float deltaTime);
  bool FireEvents(int layerIndex, const Playing& playing, double from, double to, bool includeFrom);
  void TakeTransitions(int layerIndex, std::vector<int>& consumed);
  void StartFade(LayerRun& run, Playing next, float duration);
  const AnimatorController::Motion* MotionOf(int layerIndex, const Playing& playing) const;
  void Sample(const AnimatorController::Motion& motion, double time, const std::vector<bool>& mask,
              std::vector<glm::quat>& out, glm::vec3& root) const;
  void BlendLayers();
  void LookAt();

  std::shared_ptr<const AnimatorController> _graph;
  bool _loadTried = false;
  std::vector<float> _values;
  std::vector<LayerRun> _layers;

  std::vector<Transform*> _bones;
  std::vector<glm::quat> _bindRotations;
  glm::vec3 _bindRootPosition{0.0f};
  std::vector<glm::quat> _pose, _current, _previous;
  glm::vec3 _rootOffset{0.0f};

  glm::vec3 _lookAt{0.0f};
  float _lookWeight = 0, _lookBodyWeight = 0, _lookHeadWeight = 1;
  bool _registered = false;
};

}  // namespace gb
