#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

  struct Entry {
    Component* component;  // null where one left
    bool runnable;
  };

  /// `slotOf` picks the component's slot number for this list.
  using SlotOf = std::uint32_t& (*)(Component&);
  explicit FrameList(SlotOf slotOf) : _slotOf(slotOf) {}

  void Add(Component& c, bool runnable);
  void Remove(Component& c);
  /// Follows a change of the component's enabled, active or destroyed state.
  void SetRunnable(Component& c, bool runnable) {
    if (std::uint32_t slot = _slotOf(c); slot != kNoSlot) _entries[slot].runnable = runnable;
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
