#pragma once
// Private to the physics .cpp files: the registries of the physics world.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Assert.h"

namespace gb {

/// Entries that each keep their position in the list (a slot stored on the entry), as the
/// engine's frame lists do: an entry leaves in constant time, its place set to null, and the
/// list closes its gaps in one pass, keeping the order, once they make up a good part of it.
/// Walkers skip the nulls; the order is the order of joining, as if left entries were erased.
template <typename T>
class SlotList {
public:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;
  /// `slotOf` picks the entry's slot for this list.
  using SlotOf = std::uint32_t& (*)(T&);
  explicit SlotList(SlotOf slotOf) : _slotOf(slotOf) {}

  void Add(T& entry) {
    std::uint32_t& slot = _slotOf(entry);
    GB_ASSERT(slot == kNoSlot, "an entry joined a physics registry twice");
    slot = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back(&entry);
  }
  /// Nothing happens for an entry that is not in the list.
  void Remove(T& entry) {
    std::uint32_t& slot = _slotOf(entry);
    if (slot == kNoSlot) return;
    GB_ASSERT(slot < _entries.size() && _entries[slot] == &entry, "a physics registry lost track of an entry");
    _entries[slot] = nullptr;
    slot = kNoSlot;
    ++_gaps;
  }
  bool Contains(T& entry) const {
    std::uint32_t slot = _slotOf(entry);
    return slot != kNoSlot && slot < _entries.size() && _entries[slot] == &entry;
  }
  void Clear() {
    for (T* e : _entries)
      if (e) _slotOf(*e) = kNoSlot;
    _entries.clear();
    _gaps = 0;
  }
  /// Sorts the entries (no gaps first), keeping the order of equal ones.
  template <typename Less>
  void StableSort(Less less) {
    Compact();
    std::stable_sort(_entries.begin(), _entries.end(), less);
    for (std::size_t i = 0; i < _entries.size(); ++i) _slotOf(*_entries[i]) = static_cast<std::uint32_t>(i);
  }
  /// Closes the gaps when they make up a quarter of the list; never while the list is walked.
  void CompactIfWorthIt() {
    if (_gaps > 16 && _gaps * 4 > _entries.size()) Compact();
  }

  /// Entries still in the list.
  std::size_t count() const { return _entries.size() - _gaps; }
  bool empty() const { return count() == 0; }
  /// Entries with the gaps (null) in them.
  std::size_t size() const { return _entries.size(); }
  T* operator[](std::size_t i) const { return _entries[i]; }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  void reserve(std::size_t n) { _entries.reserve(n); }

private:
  void Compact() {
    if (_gaps == 0) return;
    std::size_t kept = 0;
    for (T* e : _entries) {
      if (!e) continue;
      _slotOf(*e) = static_cast<std::uint32_t>(kept);
      _entries[kept++] = e;
    }
    _entries.resize(kept);
    _gaps = 0;
  }

  SlotOf _slotOf;
  std::vector<T*> _entries;
  std::size_t _gaps = 0;
};

}  // namespace gb
