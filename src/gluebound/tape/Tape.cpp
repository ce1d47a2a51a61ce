/*
 * Runs a tape's life through flags: in the hand, thrown, stuck, frozen, dissolving. Before the
 * throw `Update` rebuilds the sheet at the length `SetSize` stored; `Throw` ends that and leaves
 * the motion to `TapeCloth`. Reports from cloth and joint return through the subscriptions made in
 * `Awake` and are passed on to listeners and enemies. `Update` also weighs the reasons for
 * removal, then thawing and freezing. `Freeze` and `PlayDestroy` wait part-way, so
 * `_pendingFreeze`, `_dissolved` and `_self` tell the other methods what is under way.
 */
#include "gluebound/tape/Tape.h"

#include <algorithm>
#include <cmath>

#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/props/FakeChild.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/tape/ITapeAttachListener.h"
#include "gluebound/tape/TapeCloth.h"
#include "gluebound/tape/TapeClothMesh.h"
#include "gluebound/tape/TapeConfig.h"
#include "gluebound/tape/TapeJoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<Tape>("Tape")
                            .Field("Config", &Tape::Config)
                            .Field("IsElectric", &Tape::IsElectric)
                            .Field("lightning", &Tape::lightning)
                            .Field("DestroyOnUnvisible", &Tape::DestroyOnUnvisible)
                            .Field("ThicknessFactor", &Tape::ThicknessFactor, 0.01, 100);

// A resting tape moves less than this per step.
constexpr float kRestSpeed = 0.01f;
constexpr float kTearOffPush = 0.1f;
constexpr float kDissolveSeconds = 1.0f;
constexpr float kLiftShare = 0.4f;

// A list kept between calls: taken for a call and given back after it (emptied), so that steps
// that stick again and again reuse its room, and a call made from inside one makes its own.
template <typename T>
class BorrowedList {
public:
  // Moving from the home leaves it empty, so a nested borrower starts with a list of its own; the
  // outer one ends last and puts its list back over the nested one's. The home is held by
  // reference and must outlive the borrower.
  explicit BorrowedList(std::vector<T>& home) : _home(home), _list(std::move(home)) { _list.clear(); }
  ~BorrowedList() {
    _list.clear();
    _home = std::move(_list);
  }
  BorrowedList(const BorrowedList&) = delete;
  BorrowedList& operator=(const BorrowedList&) = delete;
  std::vector<T>& list() { return _list; }

private:
  std::vector<T>& _home;
  std::vector<T> _list;
};

// Callers reuse one list for several bodies without clearing it in between, so they rely on this
// call replacing what `out` held.
void ListenersOf(const gb::Rigidbody* body, std::vector<ITapeAttachListener*>& out) {
  body->gameObject().GetComponentsInParent<ITapeAttachListener>(out);
}

}  // namespace

void Tape::Awake() {
  // `Destroyed()` tests this reference, so until this line has run the tape counts as gone.
  _self = this;
  _tapeCloth = gameObject().GetComponent<TapeCloth>();
  _tapeJoint = gameObject().GetComponent<TapeJoint>();
  _tapeClothMesh = gameObject().GetComponent<TapeClothMesh>();
  if (Config) Config->Correct();
  // Both callbacks capture `this`, which is why `OnDestroy` has to unsubscribe them.
  if (_tapeJoint)
    _jointSubscription = _tapeJoint->OnConnected.Subscribe(
        [this](gb::Rigidbody* a, gb::Rigidbody* b) { OnBodiesConnected(a, b); });
  if (_tapeCloth)
    _clothSubscription = _tapeCloth->OnAttached.Subscribe(
        [this](const std::vector<gb::Rigidbody*>& bodies) { TapeClothOnAttached(bodies); });
  if (_tapeCloth) _tapeCloth->Config = Config;
  if (_tapeJoint) _tapeJoint->Config = Config;
  if (_tapeClothMesh) _tapeClothMesh->Config = Config;
}

// With no shop or no selected tape the default item supplies the look, and a missing material
// asset becomes an empty pointer. `_total` is read here once, so `Boot` has to come before this.
void Tape::Start() {
  if (!_tapeClothMesh) return;
  const ShopController* shop = engine().FindObjectOfType<ShopController>();
  const ItemModel* item = shop ? shop->GetSelectedTape() : nullptr;
  if (!item) item = &ShopController::DefaultTape();
  auto look = [](gb::MaterialAsset* asset) { return asset ? asset->material() : std::shared_ptr<gb::Material>(); };
  _tapeClothMesh->SetMaterials(look(item->SkinOverlayMaterial), look(item->SkinMaterial), look(item->SkinBackMaterial),
                               _total + 1);
}

void Tape::OnDestroy() {
  if (_tapeCloth) _tapeCloth->OnAttached.Unsubscribe(_clothSubscription);
  if (_tapeJoint) _tapeJoint->OnConnected.Unsubscribe(_jointSubscription);
}

bool Tape::IsSimulated() const { return _isThrown && _tapeCloth && !_tapeCloth->IsFreezed(); }

void Tape::SetSize(float sizeX) {
  if (!std::isfinite(sizeX) || !Config || sizeX < Config->VertexOffset()) return;
  // The stored length is clamped, while the event and `_lastSizeX` use the raw request, so
  // dragging past the limit still reports change. With `MaxWidth` 10, a request of 9 followed by
  // 12 raises (3, 1.2), stores 10 and leaves an `_overSize` of 2.
  _worldSizeX = std::clamp(sizeX, Config->VertexOffset(), Config->MaxWidth());
  OnSizeChanged.Raise(sizeX - _lastSizeX, sizeX / Config->MaxWidth());
  _lastSizeX = sizeX;
  _overSize = std::max(0.0f, sizeX - _worldSizeX);
}

glm::vec3 Tape::GetDirection(const gb::Camera& camera) const {
  const float sizeX = static_cast<float>(_tapeCloth ? _tapeCloth->SizeX() : 1);
  // The columns lie along local x, so the midpoint is half the gaps out: 5 columns at 0.3 put it
  // at x = 0.6. Without a cloth the size counts as 1 and the point is the local origin.
  const glm::vec3 middle = transform().TransformPoint({Config->VertexOffset() * (sizeX - 1) / 2, 0, 0});
  const glm::vec3 screen = camera.WorldToScreenPoint(middle);
  return camera.ScreenPointToRay({screen.x, screen.y}).direction;
}

void Tape::MovePosition(const glm::vec3& offset) { _tapeCloth->MovePosition(offset); }

void Tape::Throw(const glm::vec3& dir) {
  if (_isThrown) return;
  transform().SetParent(nullptr, true);
  // From here `Update` no longer calls `Generate`, which would rebuild the nodes and wipe what has
  // stuck.
  _isThrown = true;
  _tapeCloth->Throw(dir);
  if (_tapeClothMesh) _tapeClothMesh->OnThrown();
  _throwTime = engine().time().timeSinceLevelLoad();
  OnThrow.Raise();
}

void Tape::OnAttachedDestroyed(gb::Rigidbody* body) {
  // The cloth drops the body from its lists and frees the nodes stuck to it before the tape itself
  // goes.
  _tapeCloth->OnAttachedDestroyed(body);
  _tapeJoint->OnAttachedDestroyed(body);
  DestroyTape();
}

void Tape::DestroyTape() {
  // The test is on `_self` and not on `Destroyed()`: `PlayDestroy` ends here with `_dissolved`
  // already set, and `Destroyed()` would then keep the object from being removed.
  if (_self) engine().Destroy(&gameObject());
}

void Tape::Update() {
  if (!Config || !_tapeCloth) return;
  // `_worldSizeX` starts at 0 and `SetSize` stores at least one `VertexOffset`, so the first
  // accepted size passes this half-offset threshold.
  _readyToThrow = _worldSizeX >= Config->VertexOffset() * 0.5f;
  if (_isThrown) _overSize = 0;
  if (_readyToThrow) {
    if (!_isThrown)
      _tapeCloth->Generate({_worldSizeX, Config->Thickness() * ThicknessFactor}, Config->VertexOffset());
    if (!_tapeCloth->IsFreezed() && _tapeClothMesh) _tapeClothMesh->UpdateView(_overSize);
  }
  if (DestroyOnUnvisible) {
    // Time adds up only over an unbroken stretch out of sight, since one visible frame resets it.
    // Without a mesh nothing resets it.
    _unVisibleTime += engine().time().deltaTime;
    if (_tapeClothMesh && _tapeClothMesh->IsVisible()) _unVisibleTime = 0;
    if (_unVisibleTime > Config->DestroyOnUnVisibleTime()) return DestroyTape();
  }
  // The time limit is for a tape that has hit nothing; the first attach report lifts it for good.
  if (_isThrown && !_anyAttached && engine().time().timeSinceLevelLoad() - _throwTime > Config->MaxAliveTime())
    return DestroyTape();
  // A frozen tape rides on its body; once that body is gone there is nothing to hold it.
  if (_fakeChildRef && _fakeChildRef->ParentLost()) return DestroyTape();
  ThawCheck();
  FreezeCheck();
}

void Tape::LateUpdate() {
  if (!IsElectric || !lightning || !_tapeClothMesh || !_tapeClothMesh->IsIsGenerated()) return;
  lightning->SetActive(true);
}

namespace {

// A dead enemy's bone that has fallen asleep: it holds a tape as still as a wall does.
bool SleepingRagdollBone(const gb::Rigidbody* body) {
  const Enemy* enemy = EnemyPartsLookup::GetOwnerEnemy(body);
  return enemy && enemy->IsKilled() && body->IsSleeping();
}

}  // namespace

bool Tape::FreezeAllowed() const {
  if (Destroyed() || !_isThrown || _tapeCloth->IsFreezed()) return false;
  const std::vector<gb::Rigidbody*>& bodies = _tapeCloth->AllAttachedBodies;
  // An empty list would pass the `all_of` below, and `FreezeCheck` takes the front body once this
  // method has agreed.
  if (bodies.empty()) return false;
  for (const gb::Rigidbody* body : bodies)
    if (EnemyPartsLookup::GetOwnerEnemy(body) && !SleepingRagdollBone(body)) return false;
  // One body is enough, whatever its kind, because the frozen tape follows it. With several the
  // tape can follow only the first, so each must be still: a kinematic wall and a sleeping bone
  // will do, a wall and a loose box will not.
  if (bodies.size() == 1) return true;
  return std::all_of(bodies.begin(), bodies.end(), [](const gb::Rigidbody* b) {
    return SleepingRagdollBone(b) || (b->isKinematic() && !b->gameObject().CompareTag("DynamicObstacle"));
  });
}

void Tape::ThawCheck() {
  // Only a freeze that involved an enemy's body is undone; a tape frozen on a single loose box
  // stays frozen when the box moves.
  if (!_frozenOnRagdoll || !_tapeCloth->IsFreezed()) return;
  const std::vector<gb::Rigidbody*>& bodies = _tapeCloth->AllAttachedBodies;
  if (std::all_of(bodies.begin(), bodies.end(),
                  [](const gb::Rigidbody* b) { return b->isKinematic() || b->IsSleeping(); }))
    return;
  _frozenOnRagdoll = false;
  // The follower goes along with the freeze, so that a later `Freeze` can add a new one for
  // whichever body is then first.
  if (_fakeChildRef) engine().Destroy(_fakeChildRef.Get());
  _fakeChildRef = nullptr;
  _tapeCloth->Thaw();
}

void Tape::FreezeCheck() {
  // The comparison is negated so that a NaN speed counts as moving. The cloth averages over its
  // free nodes and gives 0 when there are none, so a fully stuck tape counts as resting.
  if (_pendingFreeze || !FreezeAllowed() || !(_tapeCloth->AverageSpeed() < kRestSpeed)) return;
  StartRoutine(Freeze(&_tapeCloth->AllAttachedBodies.front()->gameObject()));
}

gb::Routine Tape::Freeze(gb::Ref<gb::GameObject> parent) {
  _pendingFreeze = true;
  co_await gb::WaitForSeconds{Config->WaitToFreezeTime()};
  // Much can change in the wait: an enemy glued, the tape torn off, the body gone or woken.
  _pendingFreeze = false;
  // `parent` is a `Ref` held by the routine, so it can be tested after the wait. The speed is not
  // measured again; if this refuses, a later `Update` may start a new wait.
  if (!parent || !FreezeAllowed()) co_return;
  _tapeCloth->Freeze();
  _frozenOnRagdoll = std::any_of(_tapeCloth->AllAttachedBodies.begin(), _tapeCloth->AllAttachedBodies.end(),
                                 [](const gb::Rigidbody* b) { return EnemyPartsLookup::GetOwnerEnemy(b) != nullptr; });
  FakeChild* follower = gameObject().AddComponent<FakeChild>();
  follower->SetParent(parent.Get());
  _fakeChildRef = follower;
}

gb::Routine Tape::PlayDestroy(glm::vec3 dir) {
  if (Destroyed()) co_return;
  // Set before anything else, so that `Destroyed()` is true at once: a second tear-off does
  // nothing, a waiting `Freeze` gives up and the loops in `TapeClothOnAttached` stop.
  _dissolved = true;
  _tapeCloth->AttachEnabled = false;
  _tapeCloth->UnAttachAll();
  // A torn tape holds nothing: its springs go now, so they can no longer kill.
  _tapeJoint->RemoveSpringJoints();
  // This comes after the nodes are freed, because the simulation puts an attached node back on its
  // body. `ApplyForce` replaces the old speed with the push, so a `dir` of length 1 starts each
  // node at 0.1 per step.
  _tapeCloth->ApplyForce(dir * kTearOffPush);
  if (_tapeClothMesh) _tapeClothMesh->Dissolve(kDissolveSeconds);
  co_await gb::WaitForSeconds{kDissolveSeconds};
  DestroyTape();
}

void Tape::TearOff(const glm::vec3& dir) {
  if (!Destroyed()) StartRoutine(PlayDestroy(dir));
}

void Tape::TapeClothOnAttached(const std::vector<gb::Rigidbody*>& justAttached) {
  _anyAttached = true;
  // Listeners may tear the tape off or destroy bodies: walk copies, stop once the tape is gone.
  BorrowedList<gb::Rigidbody*> allCopy(_attachedCopy), batchCopy(_batchCopy);
  BorrowedList<ITapeAttachListener*> listenersCopy(_listenersCopy);
  std::vector<gb::Rigidbody*>& all = allCopy.list();
  std::vector<gb::Rigidbody*>& batch = batchCopy.list();
  std::vector<ITapeAttachListener*>& listeners = listenersCopy.list();
  all.assign(_tapeCloth->AllAttachedBodies.begin(), _tapeCloth->AllAttachedBodies.end());
  batch.assign(justAttached.begin(), justAttached.end());
  // Listeners are called for every body held, not just the new ones, and also when `batch` is
  // empty.
  for (gb::Rigidbody* body : all) {
    ListenersOf(body, listeners);
    for (ITapeAttachListener* listener : listeners) {
      listener->OnTapeAttached(all, batch, this);
      if (Destroyed()) return;
    }
  }
  const glm::vec3 forward = transform().forward();
  const float force = Config->Force();
  for (gb::Rigidbody* body : batch) {
    if (Enemy* enemy = EnemyPartsLookup::GetOwnerEnemy(body)) {
      enemy->LockBody(body);
      // Each newly stuck body of an enemy is locked, but `Bound` is called once per enemy and
      // tape.
      if (std::find(_processedEnemies.begin(), _processedEnemies.end(), gb::Ref<Enemy>(enemy)) ==
          _processedEnemies.end()) {
        enemy->Bound(forward);
        _processedEnemies.push_back(enemy);
      }
    } else {
      // The upward part is a fixed share of the force and ignores the tape's own pitch: a force of
      // 10 along (0, 0, 1) gives the impulse (0, 4, 10).
      body->AddForce({forward.x * force, kLiftShare * force, forward.z * force}, gb::ForceMode::Impulse);
      _snappedAnyObstacle = true;
    }
    if (Destroyed()) return;
  }
  // The flag stays set across reports, so the order of sticking does not matter: an enemy caught
  // after an obstacle is told too. Enemies caught earlier are told again at each further report.
  if (_snappedAnyObstacle)
    for (const gb::Ref<Enemy>& enemy : _processedEnemies) {
      if (enemy) enemy->OnAttachedToFixedBody();
      if (Destroyed()) return;
    }
  // The batch is empty when further nodes stuck to bodies the cloth already knew.
  if (!batch.empty()) OnBodyAttached.Raise(batch);
  if (!_fistHitInvoked) {
    _fistHitInvoked = true;
    OnFirstHit.Raise();
  }
}

void Tape::OnBodiesConnected(gb::Rigidbody* a, gb::Rigidbody* b) {
  BorrowedList<ITapeAttachListener*> listenersCopy(_listenersCopy);
  std::vector<ITapeAttachListener*>& listeners = listenersCopy.list();
  // Each side's listeners are given the other body, so a listener found from both `a` and `b` is
  // called twice.
  ListenersOf(a, listeners);
  for (ITapeAttachListener* listener : listeners) listener->OnTapeConnected(b, this);
  ListenersOf(b, listeners);
  for (ITapeAttachListener* listener : listeners) listener->OnTapeConnected(a, this);
}

}  // namespace gluebound
