/*
 * Keeps the slot stored on each component equal to its index in the entries, so joining and
 * leaving need no search.
 */
#include "platform/core/FrameList.h"

#include "platform/core/Assert.h"

namespace gb {

void FrameList::Add(Component& c, bool runnable) {
  std::uint32_t& slot = _slotOf(c);
  GB_ASSERT(slot == kNoSlot, "a component joined a frame list twice");
  slot = static_cast<std::uint32_t>(_entries.size());
  _entries.push_back({&c, runnable});
}

void FrameList::Remove(Component& c) {
  std::uint32_t& slot = _slotOf(c);
  if (slot == kNoSlot) return;
  GB_ASSERT(slot < _entries.size() && _entries[slot].component() == &c, "a frame list lost track of a component");
  // Blanked, not erased: erasing would shift later entries and make their stored slots wrong.
  _entries[slot] = {nullptr, false};
  slot = kNoSlot;
  ++_gaps;
}

bool FrameList::Contains(Component& c) const {
  std::uint32_t slot = _slotOf(c);
  return slot != kNoSlot && slot < _entries.size() && _entries[slot].component() == &c;
}

// With 17 gaps a list of 67 entries is compacted and one of 68 is not; 100 entries need 26 gaps.
void FrameList::CompactIfWorthIt() {
  // A quarter of gaps (and a few at least) before a pass: each removal pays a bounded share.
  if (_gaps > 16 && _gaps * 4 > _entries.size()) Compact();
}

void FrameList::Compact() {
  std::size_t kept = 0;
  for (const Entry& e : _entries) {
    if (!e.component()) continue;
    // `kept` never passes the read position, so no unread entry is overwritten.
    _slotOf(*e.component()) = static_cast<std::uint32_t>(kept);
    _entries[kept++] = e;
  }
  _entries.resize(kept);
  _gaps = 0;
}

}  // namespace gb
