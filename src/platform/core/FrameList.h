#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Assert.h"

namespace gb {

class Component;

/// The components one per-frame hook is called on, in the order they joined. A component leaves
/// in constant time: its slot (kept on the component) is cleared and the list closes its gaps in
/// one pass once enough of them piled up, so destroying objects never walks the list. Each entry
/// also says whether its hook may run now (enabled, active, not destroyed), so that the walk
/// touches a component only to call it.
class FrameList {
public:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  /// A component (null where one left) with its "may run" mark in the pointer's low bit, which
  /// alignment leaves free: eight bytes an entry keep long lists in cache.
  class Entry {
  public:
    Entry() = default;
    Entry(Component* c, bool runnable) : _bits(reinterpret_cast<std::uintptr_t>(c) | (runnable ? 1u : 0u)) {}
    Component* component() const { return reinterpret_cast<Component*>(_bits & ~std::uintptr_t{1}); }
    bool runnable() const { return (_bits & 1u) != 0; }
    void SetRunnable(bool runnable) { _bits = (_bits & ~std::uintptr_t{1}) | (runnable ? 1u : 0u); }

  private:
    std::uintptr_t _bits = 0;
  };

  /// `slotOf` picks the component's slot number for this list.
  using SlotOf = std::uint32_t& (*)(Component&);
  explicit FrameList(SlotOf slotOf) : _slotOf(slotOf) {}

  void Add(Component& c, bool runnable);
  void Remove(Component& c);
  /// Follows a change of the component's enabled, active or destroyed state.
  void SetRunnable(Component& c, bool runnable) {
    if (std::uint32_t slot = _slotOf(c); slot != kNoSlot) {
      GB_ASSERT(slot < _entries.size() && _entries[slot].component() == &c, "a frame list lost track of a component");
      _entries[slot].SetRunnable(runnable);
    }
  }
  bool Contains(Component& c) const;
  /// Closes the gaps when they make up a good part of the list; never while the list is walked.
  void CompactIfWorthIt();

  /// Entries, gaps (null) included; walk by index, the list may grow while it is walked.
  std::size_t size() const { return _entries.size(); }
  const Entry& operator[](std::size_t i) const { return _entries[i]; }
  const Entry* data() const { return _entries.data(); }

private:
  void Compact();

  SlotOf _slotOf;
  std::vector<Entry> _entries;
  std::size_t _gaps = 0;
};

}  // namespace gb
