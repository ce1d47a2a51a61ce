#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"

#include <tweeny/tweeny.h>

namespace gb {

namespace {

// A fight makes and ends tweens every few frames (a coin's flight, a hit's blink): their states
// (with the shared count beside them) come from blocks that ended tweens left, one list a thread,
// so that making one asks the heap for nothing once as many have lived at once. A block freed on
// another thread joins that thread's list.
struct FreeTweenBlock {
  FreeTweenBlock* next;
};

struct TweenBlockList {
  FreeTweenBlock* head = nullptr;
  ~TweenBlockList() {
    while (FreeTweenBlock* b = head) {
      head = b->next;
      ::operator delete(b);
    }
  }
};

// The kinds the lane of plain moves writes: three-vector moves of a transform.
bool LaneKind(TweenState::Kind kind) {
  return kind == TweenState::Kind::Position || kind == TweenState::Kind::LocalPosition ||
         kind == TweenState::Kind::LocalScale;
}

template <typename T>
struct RecycledTweenBlocks {
  using value_type = T;
  RecycledTweenBlocks() = default;
  template <typename U>
  explicit RecycledTweenBlocks(const RecycledTweenBlocks<U>&) noexcept {}

  static TweenBlockList& List() {
    static_assert(sizeof(T) >= sizeof(FreeTweenBlock) && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    thread_local TweenBlockList list;
    return list;
  }
  T* allocate(std::size_t n) {
    TweenBlockList& list = List();
    if (n == 1 && list.head) {
      FreeTweenBlock* b = list.head;
      list.head = b->next;
      return reinterpret_cast<T*>(b);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) return ::operator delete(p);
    auto* b = reinterpret_cast<FreeTweenBlock*>(p);
    TweenBlockList& list = List();
    b->next = list.head;
    list.head = b;
  }
  template <typename U>
  bool operator==(const RecycledTweenBlocks<U>&) const noexcept {
    return true;
  }
};

}  // namespace
namespace {

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// The height of `jumps` hops at progress t, each a parabola from 0 up to 1 and back.
float HopHeight(float t, int jumps) {
  // The whole part of x is the hop, the rest the place in it: t = 0.25 with 2 jumps gives x = 0.5,
  // f = 0.5 and height 4 * 0.5 * 0.5 = 1.
  float x = t * static_cast<float>(jumps);
  float f = x - std::floor(x);
  // From the end on it stays on the ground; an eased t just past 1 would otherwise begin one more
  // hop.
  if (t >= 1.0f) f = 0;
  return 4.0f * f * (1.0f - f);
}

// What a lane taken off the lane points at instead of its target's life.
const LifeToken kOffTheLane{false};

// The default and the plainest eases without a call; the rest through EaseValue. `t` is in [0, 1).
inline float LaneEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return tweeny::easing::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return tweeny::easing::quadraticInOut.run(t, 0.0f, 1.0f);
    default: return EaseValue(ease, t);
  }
}

}  // namespace

void TweenState::Touch() {
  if (lane >= 0 && manager) manager->Unlane(*this);
}

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
  // Both clocks are passed on, since each tween picks its own. The handler captures `this`, so it
  // must not outlive the manager.
  _phaseHandler = _engine.AddPhaseHandler(FramePhase::Tweens, [this] {
    const TimeState& time = _engine.time();
    Step(time.deltaTime, time.unscaledDeltaTime);
  });
}

TweenManager::~TweenManager() {
  _engine.RemovePhaseHandler(_phaseHandler);
  for (const auto& s : _tweens) s->manager = nullptr;  // handles may outlive the manager
  for (const auto& s : _laneOwners) {
    if (!s) continue;  // taken off the lane, and on the general list
    // With no manager and no lane, a later `Touch` through a handle does nothing.
    s->manager = nullptr;
    s->lane = -1;
  }
}

TweenManager& TweenManager::Of(Engine& engine) { return engine.Service<TweenManager>(); }

std::shared_ptr<TweenState> TweenManager::Make(const Object* target, const Object& owner, float duration) {
  auto s = std::allocate_shared<TweenState>(RecycledTweenBlocks<TweenState>{});
  s->target = target;
  if (target) s->targetLife = target->Life();
  s->ownerLife = owner.Life();
  s->duration = std::max(0.0f, duration);
  s->manager = this;
  _tweens.push_back(s);
  return s;
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
  ++_step;
  _stepping = true;
  _laneCursor = 0;
  // Tweens made by callbacks during this step wait for the next frame.
  const std::size_t count = _tweens.size();
  StepLanes(deltaTime, unscaledDeltaTime);
  bool finished = false;
  auto advance = [&](TweenState& s) {
    if (s.nested || s.completed || !s.LivesOn()) {
      finished = true;
      return;
    }
    if (s.lane >= 0 || s.steppedAt == _step || s.paused) return;
    s.steppedAt = _step;
    if (!s.autoKill) {
      s.AdvanceKept(s.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
      finished |= s.Finished();
      return;
    }
    finished |= s.Advance(s.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  };
  for (std::size_t i = 0; i < count; ++i) advance(*_tweens[i]);
  for (std::size_t i = 0; i < _owed.size(); ++i) advance(*_owed[i]);
  _owed.clear();
  _stepping = false;
  if (finished) Compact();
  // Moves that have started and need nothing but their numbers join the lane.
  for (std::size_t i = 0; i < _tweens.size();) {
    TweenState& s = *_tweens[i];
    if (!FitsLane(s)) {
      ++i;
      continue;
    }
    s.lane = static_cast<int>(_lanes.size());
    _laneOwners.push_back(std::move(_tweens[i]));
    _lanes.push_back({s.transform, s.targetLife.get(), s.from, s.to - s.from, s.elapsed, s.delay, s.duration,
                      1.0f / s.duration, s.ease, s.kind, s.ignoreTimeScale, false});
    _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (_lanesDirty) CompactLanes();
}

bool TweenManager::FitsLane(const TweenState& s) {
  return s.manager && s.started && !s.completed && s.autoKill && !s.paused && s.duration > 0 && !s.nested && !s.isSequence && LaneKind(s.kind) &&
         s.loops == 1 && !s.hasOnUpdate && !s.applyRawFraction && !s.linkLife && s.targetLife &&
         s.ownerLife == s.targetLife && s.LivesOn();
}

void TweenManager::StepLanes(float deltaTime, float unscaledDeltaTime) {
  // Nothing is added to the lane while it is walked (a completion callback may only kill or
  // change tweens, which takes them off it), so its size and storage hold for the whole walk.
  Lane* const lanes = _lanes.data();
  const std::size_t count = _lanes.size();
  // The life of each target lives in an allocation of its own; fetched a few lanes ahead, it is
  // there when its lane comes, instead of every lane waiting for its own.
  constexpr std::size_t kLookAhead = 8;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kLookAhead < count) __builtin_prefetch(lanes[i + kLookAhead].life);
    Lane& l = lanes[i];
    // One test for both: a lane taken off points at a life that has ended.
    if (!l.life->alive) {
      if (!l.dead) {
        // The cursor stays at this lane, so `Unlane` counts it as not yet stepped and puts it on
        // `_owed`; there the general path sees the ended life and asks for a compaction.
        _laneCursor = i;
        Unlane(*_laneOwners[i]);  // dropped with the general path's next compaction
      }
      continue;
    }
    // `elapsed` includes the delay: with delay 0.5, duration 2 and elapsed 1.5, t is 1 and the
    // fraction 1 * 0.5 = 0.5.
    l.elapsed += l.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    const float t = l.elapsed - l.delay;
    if (t >= l.duration) {
      // The completion callback may change other tweens: those before this one have moved.
      _laneCursor = i + 1;
      TweenState& s = *_laneOwners[i];
      // `Unlane` comes first, so that the state has the lane's time. Then `Goto` rather than
      // `Advance`, because this frame's seconds are already in `elapsed`.
      Unlane(s);
      s.Goto(s.elapsed);  // the end value and the completion callback
      continue;
    }
    const glm::vec3 value = l.from + l.delta * LaneEase(l.ease, t * l.perSecond);
    if (l.kind == TweenState::Kind::Position) l.transform->SetPosition(value);
    else if (l.kind == TweenState::Kind::LocalPosition) l.transform->SetLocalPosition(value);
    else l.transform->SetLocalScale(value);
  }
  _laneCursor = count;  // every lane has had its step
}

// Hands a state back to the general list and leaves a dead slot with a null owner. The slot is not
// removed at once, because the walk in `StepLanes` and the `lane` index of other states rely on
// places that stay put; `CompactLanes` clears it at the end of a step.
void TweenManager::Unlane(TweenState& s) {
  if (s.lane < 0) return;
  const auto index = static_cast<std::size_t>(s.lane);
  Lane& l = _lanes[index];
  s.elapsed = l.elapsed;
  l.dead = true;
  l.life = &kOffTheLane;
  s.lane = -1;
  _lanesDirty = true;
  // With the cursor at 5, lane 3 is marked as stepped and lane 7 is owed its step, so neither
  // moves twice or misses the frame.
  if (_stepping) {
    // Off the lane in the middle of a step: moved already if the lane had reached it.
    if (index < _laneCursor) s.steppedAt = _step;
    else if (s.steppedAt != _step) _owed.push_back(&s);
  }
  _tweens.push_back(std::move(_laneOwners[index]));
}

// Closes the gaps in order: of lanes A, dead, C, the last moves to index 1 and its state's `lane`
// changes from 2 to 1. Lanes and owners must shift together, as they share their index.
void TweenManager::CompactLanes() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _lanes.size(); ++i) {
    if (_lanes[i].dead) continue;
    _lanes[kept] = _lanes[i];
    _laneOwners[kept] = std::move(_laneOwners[i]);
    _laneOwners[kept]->lane = static_cast<int>(kept);
    ++kept;
  }
  _lanes.resize(kept);
  _laneOwners.resize(kept);
  _lanesDirty = false;
}

void TweenManager::Compact() {
  std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return s->nested || s->Finished(); });
}

int TweenManager::Kill(const Object& target, bool complete) {
  // The list is kept for the next call (a bump kills its last one every time); a kill from a
  // completion callback on the way finds it taken and makes its own.
  std::vector<std::shared_ptr<TweenState>> doomed = std::move(_killed);
  doomed.clear();
  for (const auto& s : _tweens)
    if (s->target == &target && !s->nested && !s->Finished()) doomed.push_back(s);
  for (std::size_t i = 0; i < _lanes.size(); ++i)
    if (!_lanes[i].dead && _laneOwners[i]->target == &target && !_laneOwners[i]->Finished())
      doomed.push_back(_laneOwners[i]);
  for (const auto& s : doomed) Tween(s).Kill(complete);  // a completion callback may add tweens
  const int killed = static_cast<int>(doomed.size());
  doomed.clear();
  _killed = std::move(doomed);
  return killed;
}

int TweenManager::CountOf(const Object& target) const {
  int n = 0;
  for (const auto& s : _tweens) n += s->target == &target && !s->nested && !s->Finished();
  for (std::size_t i = 0; i < _lanes.size(); ++i)
    n += !_lanes[i].dead && _laneOwners[i]->target == &target && !_laneOwners[i]->Finished();
  return n;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (const auto& s : _tweens) n += !s->nested && !s->Finished();
  for (std::size_t i = 0; i < _lanes.size(); ++i) n += !_lanes[i].dead && !_laneOwners[i]->Finished();
  return n;
}

// --- transforms ----------------------------------------------------------------------------------

Tween TweenManager::DOMove(Transform& target, glm::vec3 to, float duration) {
  // Stores only where to go; `Begin` reads where from, once the delay is over. With a built-in
  // kind instead of callbacks the tween can later join the lane.
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  s->kind = TweenState::Kind::Position;
  s->transform = &target;
  s->to = to;
  return Tween(s);
}

Tween TweenManager::DOLocalMove(Transform& target, glm::vec3 to, float duration) {
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  s->kind = TweenState::Kind::LocalPosition;
  s->transform = &target;
  s->to = to;
  return Tween(s);
}

Tween TweenManager::DORotate(Transform& target, glm::vec3 toEuler, float duration) {
  // As a quaternion the angle loses its full turns and its direction: 270 degrees from 0 arrives
  // by turning 90 the other way.
  return DORotateQuaternion(target, EulerToQuat(toEuler), duration);
}

Tween TweenManager::DOLocalRotate(Transform& target, glm::vec3 toEuler, float duration) {
  return DOLocalRotateQuaternion(target, EulerToQuat(toEuler), duration);
}

Tween TweenManager::DORotateQuaternion(Transform& target, glm::quat to, float duration) {
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  s->kind = TweenState::Kind::Rotation;
  s->transform = &target;
  s->toRotation = to;
  return Tween(s);
}

Tween TweenManager::DOLocalRotateQuaternion(Transform& target, glm::quat to, float duration) {
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  s->kind = TweenState::Kind::LocalRotation;
  s->transform = &target;
  s->toRotation = to;
  return Tween(s);
}

Tween TweenManager::DOScale(Transform& target, glm::vec3 to, float duration) {
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  s->kind = TweenState::Kind::LocalScale;
  s->transform = &target;
  s->to = to;
  return Tween(s);
}

Tween TweenManager::DOJump(Transform& target, glm::vec3 to, float power, int jumps, float duration) {
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &target;
  jumps = std::max(1, jumps);
  s->begin = [t, from] { *from = t->position(); };
  // Track and hop take the same eased e, and the hop is added on top of the straight line: from y
  // 0 to y 2 with power 3, one jump and e = 0.5 gives 1 + 3 = 4.
  s->apply = [t, from, to, power, jumps](float e) {
    glm::vec3 p = Lerp(*from, to, e);
    p.y += power * HopHeight(e, jumps);
    t->SetPosition(p);
  };
  return Tween(s);
}

Tween TweenManager::DOLocalJump(Transform& target, glm::vec3 to, float power, int jumps, float duration) {
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &target;
  jumps = std::max(1, jumps);
  s->begin = [t, from] { *from = t->localPosition(); };
  s->apply = [t, from, to, power, jumps](float e) {
    glm::vec3 p = Lerp(*from, to, e);
    p.y += power * HopHeight(e, jumps);
    t->SetLocalPosition(p);
  };
  return Tween(s);
}

Tween TweenManager::Punch(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity,
                          std::function<glm::vec3()> read, std::function<void(const glm::vec3&)> write) {
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  auto start = std::make_shared<glm::vec3>();
  s->applyRawFraction = true;
  s->begin = [start, read] { *start = read(); };
  const float swings = static_cast<float>(std::max(1, vibrato));
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  s->apply = [start, write, punch, swings, elasticity](float u) {
    // One swing is half a sine wave: with 2 swings, u = 0.25 gives wave 1, faded to 0.75 of
    // `punch`, and u = 0.75 gives -1 times `elasticity`, faded to 0.25. At u = 1 the fade is 0, so
    // the last write is the start itself.
    float wave = std::sin(u * swings * std::numbers::pi_v<float>);
    if (wave < 0) wave *= elasticity;
    write(*start + punch * wave * (1.0f - u));
  };
  return Tween(s);
}

Tween TweenManager::DOPunchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &target;
  return Punch(target, punch, duration, vibrato, elasticity, [t] { return t->localPosition(); },
               [t](const glm::vec3& v) { t->SetLocalPosition(v); });
}

Tween TweenManager::DOPunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &target;
  return Punch(target, punch, duration, vibrato, elasticity, [t] { return t->localScale(); },
               [t](const glm::vec3& v) { t->SetLocalScale(v); });
}

Tween TweenManager::DOPunchRotation(Transform& target, glm::vec3 punchEuler, float duration, int vibrato,
                                    float elasticity) {
  // Punched as an offset from the start rotation, so the turn never passes through a wrap.
  Transform* t = &target;
  // `Punch` works on vectors, so `read` saves the real start rotation here and reports zero;
  // `write` then receives the bare offset.
  auto start = std::make_shared<glm::quat>();
  return Punch(target, punchEuler, duration, vibrato, elasticity,
               [t, start] {
                 *start = t->localRotation();
                 return glm::vec3(0);
               },
               [t, start](const glm::vec3& v) { t->SetLocalRotation(*start * EulerToQuat(v)); });
}

Tween TweenManager::Shake(Transform& target, float duration, glm::vec3 strength, int vibrato,
                          std::function<glm::vec3()> read, std::function<void(const glm::vec3&)> write,
                          Random* source) {
  Random& random = source ? *source : _random;
  GameObject& object = target.gameObject();
  auto s = Make(&object, object, duration);
  const int points = std::max(1, vibrato);
  // Drawn now rather than on the first step, so the same run always draws the same shakes.
  auto offsets = std::make_shared<std::vector<glm::vec3>>();
  for (int i = 0; i < points; ++i) {
    float fade = 1.0f - static_cast<float>(i) / static_cast<float>(points);
    offsets->push_back(random.InsideUnitSphere() * strength * fade);
  }
  offsets->push_back(glm::vec3(0));
  auto start = std::make_shared<glm::vec3>();
  s->applyRawFraction = true;
  s->begin = [start, read] { *start = read(); };
  s->apply = [start, offsets, write, points](float u) {
    float x = u * static_cast<float>(points);
    int i = std::min(static_cast<int>(x), points);
    int j = std::min(i + 1, points);
    float f = x - static_cast<float>(i);
    write(*start + Lerp((*offsets)[static_cast<std::size_t>(i)], (*offsets)[static_cast<std::size_t>(j)], f));
  };
  return Tween(s);
}

Tween TweenManager::DOShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato) {
  Transform* t = &target;
  return Shake(target, duration, strength, vibrato, [t] { return t->localPosition(); },
               [t](const glm::vec3& v) { t->SetLocalPosition(v); });
}

Tween TweenManager::DOShakeScale(Transform& target, float duration, glm::vec3 strength, int vibrato,
                                 Random* source) {
  Transform* t = &target;
  return Shake(target, duration, strength, vibrato, [t] { return t->localScale(); },
               [t](const glm::vec3& v) { t->SetLocalScale(v); }, source);
}

Tween TweenManager::DOShakeRotation(Transform& target, float duration, glm::vec3 strengthEuler, int vibrato) {
  Transform* t = &target;
  auto start = std::make_shared<glm::quat>();
  return Shake(target, duration, strengthEuler, vibrato,
               [t, start] {
                 *start = t->localRotation();
                 return glm::vec3(0);
               },
               [t, start](const glm::vec3& v) { t->SetLocalRotation(*start * EulerToQuat(v)); });
}

// --- values -------------------------------------------------------------------------------------

Tween TweenManager::To(const Object& target, float from, float to, float duration, std::function<void(float)> setter) {
  auto s = Make(&target, target, duration);
  s->apply = [setter = std::move(setter), from, to](float e) { setter(from + (to - from) * e); };
  return Tween(s);
}

Tween TweenManager::To(const Object& target, std::function<float()> getter, float to, float duration,
                       std::function<void(float)> setter) {
  auto s = Make(&target, target, duration);
  auto from = std::make_shared<float>();
  // Read once: `started` stays set through loops and rewinds, so later loops run from the same
  // value.
  s->begin = [getter = std::move(getter), from] { *from = getter(); };
  s->apply = [setter = std::move(setter), from, to](float e) { setter(*from + (to - *from) * e); };
  return Tween(s);
}

Tween TweenManager::ToColor(const Object& target, std::function<Color()> getter, Color to, float duration,
                            std::function<void(const Color&)> setter) {
  auto s = Make(&target, target, duration);
  auto from = std::make_shared<Color>();
  s->begin = [getter = std::move(getter), from] { *from = getter(); };
  s->apply = [setter = std::move(setter), from, to](float e) {
    const Color& a = *from;
    setter(Color{a.r + (to.r - a.r) * e, a.g + (to.g - a.g) * e, a.b + (to.b - a.b) * e, a.a + (to.a - a.a) * e});
  };
  return Tween(s);
}

// --- time ---------------------------------------------------------------------------------------

Tween TweenManager::DelayedCall(const Object& owner, float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // A tween of length 0 behind a delay: the first step at or past the delay completes it, and all
  // it does is call `onComplete`. Without a target, `Kill` and `CountOf` do not find it by its
  // owner.
  auto s = Make(nullptr, owner, 0);
  s->delay = std::max(0.0f, delay);
  s->ignoreTimeScale = ignoreTimeScale;
  s->onComplete = std::move(callback);
  return Tween(s);
}

Sequence TweenManager::CreateSequence(const Object& owner) {
  auto s = Make(nullptr, owner, 0);
  // Makes `Goto` step the items instead of applying a value, and keeps the state off the lane.
  s->isSequence = true;
  return Sequence(s);
}

}  // namespace gb
