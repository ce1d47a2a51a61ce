#pragma once

#include <cstddef>
#include <vector>

class btCollisionDispatcher;

namespace gb {

class Collider;

/// Turns the touching contact points Bullet keeps after a step into begin, stay and end hooks
/// (contact or trigger) for each pair of colliders, delivered in the order of the pairs'
/// instance ids so that a run repeats exactly. Its lists keep their storage between steps.
class ContactTracker {
public:
  ContactTracker();
  ~ContactTracker();

  /// Compares this step's touching pairs with the last step's and calls the hooks.
  void Update(btCollisionDispatcher& dispatcher);
  /// A collider left the world: its pairs end without a hook (even while hooks are running).
  void Forget(const Collider& collider);
  /// Begin events raised so far.
  long begun() const { return _begun; }
  /// Bytes its lists hold (their capacity): about 150 a touching pair at most, a small part of
  /// what Bullet keeps for the same pair.
  std::size_t storageBytes() const;

  struct Pair;
  struct Point;

private:
  void Deliver(const Pair& pair, int phase);

  std::vector<Point> _points;  // this step's touching points, before they are folded into pairs
  std::vector<Pair> _current, _previous;
  long _begun = 0;
};

}  // namespace gb
