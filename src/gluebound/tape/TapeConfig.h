#pragma once

#include "platform/core/Asset.h"
#include "platform/physics/PhysicsLayers.h"

namespace gluebound {

/// Tuning of one kind of tape, shared by its cloth, joint builder, mesh and tape object (a data
/// asset, registered as "TapeConfig"). Files name the fields by their property names ("Bias").
class TapeConfig : public gb::Asset {
public:
  float _neighbourIterations = 2;  ///< constraint passes per step (pass k runs while k < value)
  float _nodeColliderSize = 0.2f;  ///< radius swept by each node
  float _bias = 0.1f;              ///< how far off the hit surface a node sticks
  float _vertexOffset = 0.3f;      ///< node spacing; also the shortest tape
  float _maxWidth = 8;             ///< longest tape while stretching
  float _force = 40;               ///< impulse given to a non-enemy body a tape sticks to
  gb::LayerMask _collisionMask = 0;
  float _waitToFreezeTime = 0.5f;
  float _destroyOnUnVisibleTime = 1;
  float _maxAliveTime = 5;
  static constexpr float kDefaultMinJointDist = 0.2f;
  static constexpr float kDefaultMaxJointDist = 1;

  float _minJointDist = kDefaultMinJointDist;  ///< shortest rest length of a spring
  float _maxJointDist = kDefaultMaxJointDist;  ///< longest rest length of a spring
  float _spring = 2000;
  float _damper = 300;
  float _processDelay = 0.05f;
  float _maxStretch = 1.4f;
  float _maxStretchDynamicObstacle = 1.1f;
  float _maxStretchingOverSize = 1.1f;
  float _stretchingDecayFactor = 0;
  float _maxStretchingColorBlend = 0;
  float _maxStretchingShake = 0;

  float NeighbourIterations() const { return _neighbourIterations; }
  float NodeColliderSize() const { return _nodeColliderSize; }
  float Bias() const { return _bias; }
  float VertexOffset() const { return _vertexOffset; }
  float MaxWidth() const { return _maxWidth; }
  float Force() const { return _force; }
  gb::LayerMask CollisionMask() const { return _collisionMask; }
  float WaitToFreezeTime() const { return _waitToFreezeTime; }
  float DestroyOnUnVisibleTime() const { return _destroyOnUnVisibleTime; }
  float MaxAliveTime() const { return _maxAliveTime; }
  float MinJointDist() const { return _minJointDist; }
  float MaxJointDist() const { return _maxJointDist; }
  float Spring() const { return _spring; }
  float Damper() const { return _damper; }
  float ProcessDelay() const { return _processDelay; }
  float MaxStretch() const { return _maxStretch; }
  float MaxStretchDynamicObstacle() const { return _maxStretchDynamicObstacle; }
  float MaxStretchingOverSize() const { return _maxStretchingOverSize; }
  float StretchingDecayFactor() const { return _stretchingDecayFactor; }
  float MaxStretchingColorBlend() const { return _maxStretchingColorBlend; }
  float MaxStretchingShake() const { return _maxStretchingShake; }

  /// Distance each node moves per physics step when thrown ("F_TAPE_SPEED", clamped to [0.1, 1]).
  float ThrowSpeed() const;
  /// Width of the tape before its own factor ("F_TAPE_WIDTH", clamped to [0.8, 2.5]).
  float Thickness() const;

  /// Replaces values that would divide by zero or build no sheet (a spacing or longest length
  /// of zero or less, a zero stretch divisor or over-size cap, a spring range whose
  /// `MinJointDist` is above its `MaxJointDist`) with the defaults, logging each.
  /// Returns whether anything was changed. Tapes call it when they take the asset.
  bool Correct();
};

}  // namespace gluebound
