#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/AtomicSharedPtr.h"

namespace gb {

/// Identifies one subscription; pass it back to `Unsubscribe`. 0 is "no subscription".
using SubscriptionId = unsigned long;

template <typename... Args>
class ScopedSubscription;

/// A multicast event: handlers run synchronously, in subscription order, on the raising thread.
/// A raise walks a snapshot of the handler list, so handlers may subscribe or unsubscribe
/// (themselves or others) while it runs; a change takes effect from the next raise.
///
/// The list is replaced as a whole, atomically, whenever a handler is added or removed, so
/// subscribing and unsubscribing are safe from any thread, also while another thread raises.
/// A copy of an event starts with the same handlers and changes independently from then on.
template <typename... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& other)
      : _state(std::make_shared<State>(other._state->list.load(), other._state->lastId.load())) {}
  Event& operator=(const Event& other) {
    if (this != &other)
      _state = std::make_shared<State>(other._state->list.load(), other._state->lastId.load());
    return *this;
  }

  SubscriptionId Subscribe(Handler handler) { return _state->Add(std::move(handler)); }
  /// Subscribes for as long as the returned object lives (or until it is reset).
  [[nodiscard]] ScopedSubscription<Args...> SubscribeScoped(Handler handler);

  /// Removing an id that is not subscribed does nothing.
  void Unsubscribe(SubscriptionId id) { _state->Remove(id); }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = _state->list.load(std::memory_order_acquire);
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) entry.handler(args...);
  }

  void Clear() { _state->list.store(nullptr, std::memory_order_release); }
  std::size_t Count() const {
    std::shared_ptr<const List> snapshot = _state->list.load(std::memory_order_acquire);
    return snapshot ? snapshot->size() : 0;
  }

private:
  friend class ScopedSubscription<Args...>;

  struct Entry {
    SubscriptionId id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  // Shared with scoped subscriptions, which must not reach an event that is gone.
  struct State {
    AtomicSharedPtr<const List> list;
    std::atomic<SubscriptionId> lastId{0};

    State() = default;
    State(std::shared_ptr<const List> handlers, SubscriptionId last)
        : list(std::move(handlers)), lastId(last) {}

    SubscriptionId Add(Handler handler) {
      const Entry entry{++lastId, std::move(handler)};
      Replace([&](List& next) {
        next.push_back(entry);
        return true;
      });
      return entry.id;
    }

    void Remove(SubscriptionId id) {
      if (id == 0) return;
      Replace([id](List& next) {
        auto it = std::find_if(next.begin(), next.end(), [id](const Entry& e) { return e.id == id; });
        if (it == next.end()) return false;
        next.erase(it);
        return true;
      });
    }

    // Builds the next list from the current one and swaps it in, again if another thread swapped
    // first; `change` returns false when there is nothing to change.
    template <typename Change>
    void Replace(Change change) {
      std::shared_ptr<const List> current = list.load(std::memory_order_acquire);
      for (;;) {
        auto next = std::make_shared<List>(current ? *current : List{});
        if (!change(*next)) return;
        if (list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)),
                                       std::memory_order_acq_rel, std::memory_order_acquire))
          return;
      }
    }
  };

  std::shared_ptr<State> _state = std::make_shared<State>();
};

/// Unsubscribes when it ends or is reset; for subscribers whose subscription lasts as long as a
/// C++ object or scope. An event that is gone first is simply forgotten.
template <typename... Args>
class ScopedSubscription {
public:
  ScopedSubscription() = default;
  ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
      : _state(event._state), _id(event.Subscribe(std::move(handler))) {}
  ~ScopedSubscription() { Reset(); }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ScopedSubscription(ScopedSubscription&& other) noexcept
      : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _state = std::move(other._state);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }

  void Reset() {
    if (auto state = _state.lock()) state->Remove(_id);
    _state.reset();
    _id = 0;
  }

private:
  std::weak_ptr<typename Event<Args...>::State> _state;
  SubscriptionId _id = 0;
};

template <typename... Args>
ScopedSubscription<Args...> Event<Args...>::SubscribeScoped(Handler handler) {
  return ScopedSubscription<Args...>(*this, std::move(handler));
}

}  // namespace gb
