#include "gluebound/enemies/EnemyBodyLocker.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<EnemyBodyLocker>("EnemyBodyLocker")
                            .Field("UpperRBS", &EnemyBodyLocker::UpperRBS)
                            .Field("LowerRBS", &EnemyBodyLocker::LowerRBS);

constexpr float kLockSeconds = 0.25f;
// The legs keep a little motion so that a held enemy still reads as alive.
constexpr float kLockedLowerSpeed = 0.2f;
}  // namespace

bool EnemyBodyLocker::Holds(const std::vector<gb::Ref<gb::Rigidbody>>& bodies, const gb::Rigidbody* body) {
  return std::any_of(bodies.begin(), bodies.end(), [body](const gb::Ref<gb::Rigidbody>& b) { return b.Get() == body; });
}

bool EnemyBodyLocker::Processed(const gb::Rigidbody* body) const { return Holds(_processedBodies, body); }

void EnemyBodyLocker::OnBodyLocked(gb::Rigidbody* body) {
  if (!body || Processed(body)) return;
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  if (!_upperLocked && Holds(UpperRBS, body)) {
    _upperLocked = true;
    tweens.To(*this, 1.0f, 0.0f, kLockSeconds, [this](float v) { _upperSpeed = v; });
    _processedBodies.emplace_back(body);
  }
  if (!_lowerLocked && Holds(LowerRBS, body)) {
    _lowerLocked = true;
    tweens.To(*this, 1.0f, kLockedLowerSpeed, kLockSeconds, [this](float v) { _lowerSpeed = v; });
    _processedBodies.emplace_back(body);
  }
}

void EnemyBodyLocker::UnlockAll() {
  // A lock still easing in would otherwise write its speed back over the freed one.
  gb::TweenManager::Of(engine()).Kill(*this);
  _processedBodies.clear();
  _upperLocked = _lowerLocked = false;
  _upperSpeed = _lowerSpeed = 1;
}

}  // namespace gluebound
