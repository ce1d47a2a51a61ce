#include "platform/core/FrameList.h"

#include "platform/core/Assert.h"

namespace gb {

void FrameList::Add(Component& c) {
  std::uint32_t& slot = _slotOf(c);
  GB_ASSERT(slot == kNoSlot, "a component joined a frame list twice");
  slot = static_cast<std::uint32_t>(_entries.size());
  _entries.push_back(&c);
}

void FrameList::Remove(Component& c) {
  std::uint32_t& slot = _slotOf(c);
  if (slot == kNoSlot) return;
  GB_ASSERT(slot < _entries.size() && _entries[slot] == &c, "a frame list lost track of a component");
  _entries[slot] = nullptr;
  slot = kNoSlot;
  ++_gaps;
}

bool FrameList::Contains(Component& c) const {
  std::uint32_t slot = _slotOf(c);
  return slot != kNoSlot && slot < _entries.size() && _entries[slot] == &c;
}

void FrameList::CompactIfWorthIt() {
  // A quarter of gaps (and a few at least) before a pass: each removal pays a bounded share.
  if (_gaps > 16 && _gaps * 4 > _entries.size()) Compact();
}

void FrameList::Compact() {
  std::size_t kept = 0;
  for (Component* c : _entries) {
    if (!c) continue;
    _slotOf(*c) = static_cast<std::uint32_t>(kept);
    _entries[kept++] = c;
  }
  _entries.resize(kept);
  _gaps = 0;
}

}  // namespace gb
