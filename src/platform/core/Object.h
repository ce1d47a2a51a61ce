#pragma once

#include <memory>
#include <string>

namespace gb {

/// Shared between an engine object and every weak handle to it. Cleared the moment the object is
/// destroyed, so a handle tests false from then on even though the memory lives until frame end.
struct LifeToken {
  bool alive = true;
};

/// Base of everything the engine hands out by handle: scene objects, components and data assets.
class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the whole run, never reused; 0 is never an id.
  int GetInstanceID() const { return _instanceId; }
  /// True from creation until `Destroy` is called on it (or on its owner).
  bool IsAlive() const { return _life->alive; }
  const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
  void MarkDead() { _life->alive = false; }

private:
  int _instanceId;
  std::shared_ptr<LifeToken> _life;
};

}  // namespace gb
