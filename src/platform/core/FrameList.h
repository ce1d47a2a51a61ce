#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gb {

class Component;

/// The components one per-frame hook is called on, in the order they joined. A component leaves
/// in constant time: its slot (kept on the component) is cleared and the list closes its gaps in
/// one pass once enough of them piled up, so destroying objects never walks the list.
class FrameList {
public:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  /// `slotOf` picks the component's slot number for this list.
  using SlotOf = std::uint32_t& (*)(Component&);
  explicit FrameList(SlotOf slotOf) : _slotOf(slotOf) {}

  void Add(Component& c);
  void Remove(Component& c);
  bool Contains(Component& c) const;
  /// Closes the gaps when they make up a good part of the list; never while the list is walked.
  void CompactIfWorthIt();

  /// Entries, gaps (null) included; walk by index, the list may grow while it is walked.
  std::size_t size() const { return _entries.size(); }
  Component* operator[](std::size_t i) const { return _entries[i]; }

private:
  void Compact();

  SlotOf _slotOf;
  std::vector<Component*> _entries;
  std::size_t _gaps = 0;
};

}  // namespace gb
