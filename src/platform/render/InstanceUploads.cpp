#include "platform/render/InstanceUploads.h"

namespace gb {

InstanceUploads::Slot& InstanceUploads::Use(std::uint64_t key, std::size_t bytes, bool& upload) {
  // A level holds a few dozen groups at most: a walk of the list beats a map and allocates nothing.
  for (Slot& slot : _slots) {
    if (slot.key != key) continue;
    slot.lastFrame = _frame;
    upload = false;
    return slot;
  }
  _slots.push_back({key, 0, _frame});
  upload = true;
  _bytesThisFrame += bytes;
  return _slots.back();
}

}  // namespace gb
