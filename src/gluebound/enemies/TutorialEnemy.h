#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Animator;
}

namespace gluebound {

class Enemy;
class SurfaceSlice;

/// Lets the tutorial's animation slow an enemy down: every frame the enemy's `animationSpeed`
/// is the animator's float "Slow". An animator without that parameter leaves the speed alone.
/// Sits beside the enemy. Registered as "TutorialEnemy".
class TutorialEnemy : public gb::Component {
public:
  void Start() override;
  void Update() override;

private:
  gb::Ref<gb::Animator> _animator;
  gb::Ref<Enemy> _enemy;
  bool _hasSlow = false;
};

/// Marks an enemy of the vertical tutorial; it does nothing. Registered as "VerticalTutorialEnemy".
class VerticalTutorialEnemy : public gb::Component {};

/// A level designer's aid that places a surface slice where its rays meet the level; it acts
/// only while a scene editor draws the scene, never in play. Registered as "Finder".
class Finder : public gb::Component {
public:
  int rayCount = 10;
  /// Width the rays cover.
  int length = 10;
  int rayLength = 10;
  /// The slice to place.
  gb::Ref<::gluebound::SurfaceSlice> SurfaceSlice;

  /// Casts the rays (`rayCount` of them, `rayLength` along the object's forward axis, spread
  /// `length` wide along its right axis) and, when they hit, places the slice on what they hit: at
  /// the box round every hit object (x and z) and the nearest hit's height, turned as this object
  /// is and tipped back a quarter turn, its line shared left and right at the nearest ray. The
  /// editor-time work; nothing calls it in play. False when nothing was hit (or no slice is set).
  bool Place();
};

}  // namespace gluebound
