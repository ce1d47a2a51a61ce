#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Destroyable;

/// A grinder: every destroyable touching it takes `DamagePerSecond` while it touches. Entries that
/// broke, or were destroyed by something else, are dropped. Registered as "DestroyOnCollision".
class DestroyOnCollision : public gb::Component {
public:
  float DamagePerSecond = 100;

  std::size_t touching() const { return _currentDestroyables.size(); }

  void Update() override;
  void OnCollisionEnter(const gb::Collision& collision) override;
  void OnCollisionExit(const gb::Collision& collision) override;

private:
  std::vector<gb::Ref<Destroyable>> _currentDestroyables;
};

}  // namespace gluebound
