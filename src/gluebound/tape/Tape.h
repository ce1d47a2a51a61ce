#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class Camera;
class GameObject;
class Rigidbody;
}  // namespace gb

namespace gluebound {

class Enemy;
class ITapeAttachListener;
class FakeChild;
class TapeCloth;
class TapeClothMesh;
class TapeConfig;
class TapeJoint;

/// One tape from the first drag until it is gone: sizes the sheet while the user drags, throws
/// it, turns what its cloth and joints report into calls on enemies and listeners, freezes it
/// once it rests, and removes it when torn off, lost or out of sight. Lives on one object with
/// `TapeCloth`, `TapeJoint` and `TapeClothMesh`. Registered as "Tape".
class Tape : public gb::Component {
public:
  gb::Event<> OnFirstHit;
  gb::Event<const std::vector<gb::Rigidbody*>&> OnBodyAttached;
  gb::Event<> OnThrow;
  /// (change of the requested length, requested length / MaxWidth)
  gb::Event<float, float> OnSizeChanged;

  TapeConfig* Config = nullptr;
  bool IsElectric = false;
  gb::Ref<gb::GameObject> lightning;
  bool DestroyOnUnvisible = false;
  float ThicknessFactor = 1;

  bool ReadyToThrow() const { return _readyToThrow; }
  bool IsThrown() const { return _isThrown; }
  bool IsSimulated() const;
  /// The tape or its object is gone, or it is dissolving.
  bool Destroyed() const { return !_self || _dissolved; }
  float worldSizeX() const { return _worldSizeX; }
  float overSize() const { return _overSize; }
  int total() const { return _total; }
  bool pendingFreeze() const { return _pendingFreeze; }
  const std::vector<gb::Ref<Enemy>>& processedEnemies() const { return _processedEnemies; }
  TapeCloth* tapeCloth() const { return _tapeCloth; }
  TapeJoint* tapeJoint() const { return _tapeJoint; }
  TapeClothMesh* tapeClothMesh() const { return _tapeClothMesh; }

  void Boot(int total) { _total = total; }
  /// Asks for a sheet `sizeX` long; shorter than `VertexOffset` (or not a number) is ignored.
  void SetSize(float sizeX);
  /// Direction of the camera's ray through the tape's midpoint.
  glm::vec3 GetDirection(const gb::Camera& camera) const;
  void MovePosition(const glm::vec3& offset);
  void Throw(const glm::vec3& dir);
  /// A body the tape may be stuck to is being destroyed: the tape goes too.
  void OnAttachedDestroyed(gb::Rigidbody* body);
  /// Tear-off, pushed along `dir`: the sheet lets go, dissolves and is destroyed a second later.
  /// Run it on the tape itself (`TearOff`), so that it ends with the tape when something else
  /// destroys it first.
  gb::Routine PlayDestroy(glm::vec3 dir);
  /// Starts `PlayDestroy(dir)` as this tape's own routine; what an enemy that breaks free calls.
  void TearOff(const glm::vec3& dir);
  gb::Routine Freeze(gb::Ref<gb::GameObject> parent);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  void TapeClothOnAttached(const std::vector<gb::Rigidbody*>& justAttached);
  void OnBodiesConnected(gb::Rigidbody* a, gb::Rigidbody* b);
  /// Whether a tape at rest may freeze now (speed aside).
  bool FreezeAllowed() const;
  void FreezeCheck();
  /// A tape frozen on a sleeping ragdoll moves again once a body under it wakes.
  void ThawCheck();
  void DestroyTape();

  gb::Ref<Tape> _self;
  TapeClothMesh* _tapeClothMesh = nullptr;
  TapeCloth* _tapeCloth = nullptr;
  TapeJoint* _tapeJoint = nullptr;
  gb::SubscriptionId _clothSubscription = 0, _jointSubscription = 0;
  bool _readyToThrow = false;
  double _throwTime = 0;
  float _unVisibleTime = 0;
  std::vector<gb::Ref<Enemy>> _processedEnemies;
  // Copies walked while listeners hear of a sticking, kept for the next one.
  std::vector<gb::Rigidbody*> _attachedCopy, _batchCopy;
  std::vector<ITapeAttachListener*> _listenersCopy;
  bool _isThrown = false;
  bool _anyAttached = false;
  float _lastSizeX = 0;
  float _worldSizeX = 0;
  float _overSize = 0;
  bool _pendingFreeze = false;
  bool _dissolved = false;
  int _total = 0;
  bool _fistHitInvoked = false;
  bool _snappedAnyObstacle = false;
  gb::Ref<FakeChild> _fakeChildRef;
  bool _frozenOnRagdoll = false;
};

}  // namespace gluebound
