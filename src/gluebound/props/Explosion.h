#pragma once

#include <string>
#include <vector>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Enemy;
class ShakerShaker;

/// A barrel that goes off: pushes the bodies around it, provokes its enemies, shows its blast and
/// takes the tapes glued to it along. An enabled explosion goes off after `autoExplosion` seconds
/// (negative: on its first frame); a disabled one only when a tape glues it. Registered as
/// "Explosion".
class Explosion : public gb::Component, public ITapeAttachListener {
public:
  /// Bodies on layer 2 are never pushed; in this game that is the "Obstacle" layer of the props.
  static constexpr int kUnpushedLayer = 2;

  float radius = 1;     ///< reach of the blast, in scene units
  float force = 100;    ///< explosion force at the centre, falling off to nothing at `radius`
  std::string fx;       ///< template of the blast effect; empty: none
  std::vector<gb::Ref<Enemy>> enymies;  ///< provoked by the blast, however far away
  float autoExplosion = -1;  ///< fuse in seconds, armed when enabled; negative: no fuse

  bool activated() const { return _activated; }
  float timeLeft() const { return _timeLeft; }

  /// Once: shakes the camera, pushes what is in reach, provokes `enymies`, shows `fx`, tells the
  /// glued tapes that this body is gone and destroys the object.
  void Explode();
  /// Pushes every body whose object has a collider within `radius` (its own rigid body, not on
  /// `kUnpushedLayer`); returns how many pushes. `Explode`'s second step, apart for measuring.
  int Blast();

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

private:
  gb::Ref<ShakerShaker> _shaker;
  std::vector<gb::Ref<Tape>> _snappedTapes;
  std::vector<gb::Collider*> _inReach;  // reused by every blast
  bool _activated = false;
  float _timeLeft = -1;
};

}  // namespace gluebound
