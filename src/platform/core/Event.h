#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace gb {

/// Identifies one subscription; pass it back to `Unsubscribe`. 0 is "no subscription".
using SubscriptionId = unsigned long;

/// A multicast event: handlers run synchronously, in subscription order. A raise walks a snapshot
/// of the handler list, so handlers may subscribe or unsubscribe (themselves or others) while it
/// runs; a change takes effect from the next raise.
template <typename... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) {
    auto next = std::make_shared<List>(_handlers ? *_handlers : List{});
    SubscriptionId id = ++_lastId;
    next->push_back({id, std::move(handler)});
    _handlers = std::move(next);
    return id;
  }

  /// Removing an id that is not subscribed does nothing.
  void Unsubscribe(SubscriptionId id) {
    if (!_handlers || id == 0) return;
    auto it = std::find_if(_handlers->begin(), _handlers->end(), [id](const Entry& e) { return e.id == id; });
    if (it == _handlers->end()) return;
    auto next = std::make_shared<List>(*_handlers);
    next->erase(next->begin() + (it - _handlers->begin()));
    _handlers = std::move(next);
  }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = _handlers;
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) entry.handler(args...);
  }

  void Clear() { _handlers.reset(); }
  std::size_t Count() const { return _handlers ? _handlers->size() : 0; }

private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  std::shared_ptr<const List> _handlers;
  SubscriptionId _lastId = 0;
};

/// Unsubscribes on destruction; for subscribers whose lifetime is a C++ scope.
template <typename... Args>
class ScopedSubscription {
public:
  ScopedSubscription() = default;
  ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
      : _event(&event), _id(event.Subscribe(std::move(handler))) {}
  ~ScopedSubscription() { Reset(); }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  void Reset() {
    if (_event) _event->Unsubscribe(_id);
    _event = nullptr;
  }

private:
  Event<Args...>* _event = nullptr;
  SubscriptionId _id = 0;
};

}  // namespace gb
