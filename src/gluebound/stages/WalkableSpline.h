#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/spline/Spline.h"

namespace gluebound {

/// Beside the level's path: at creation it puts one forward, fire-once trigger on the path for
/// every stage trigger of the scene, at the path point nearest to it, in one group named
/// "Stage triggers". The player walking the path crosses them. Registered as "WalkableSpline".
class WalkableSpline : public gb::Component {
public:
  static constexpr const char* kTriggerGroupName = "Stage triggers";

  /// The path on the same object; also before this component has woken (a player earlier in
  /// the scene asks for it when it is enabled).
  gb::Spline* Spline() const { return _spline ? _spline.Get() : gameObject().GetComponent<gb::Spline>(); }

  void Awake() override;

private:
  gb::Ref<gb::Spline> _spline;
};

}  // namespace gluebound
