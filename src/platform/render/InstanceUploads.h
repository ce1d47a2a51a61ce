#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gb {

/// Which groups of instanced copies the GPU holds, so that copies that stay put (grass, pebbles)
/// go up once instead of with every draw. The drawer asks `Use` for each call with a key: a new
/// key gets a slot and must be uploaded; a known one is drawn from its slot. Slots unused for
/// `kKeepFrames` frames are swept (the copies went away, or stayed out of view): their buffers
/// are given back. No GL here: the drawer keeps its buffer names in the slots, and the CPU side
/// (benchmarks, tests) counts what would go up.
class InstanceUploads {
public:
  static constexpr int kKeepFrames = 300;

  struct Slot {
    std::uint64_t key = 0;
    unsigned buffer = 0;  ///< the drawer's GPU buffer; 0 until it makes one
    long long lastFrame = 0;
  };

  /// The key of group `group` of the copies named `uploadKey` (see `MeshInstances::uploadKey`).
  static std::uint64_t Key(std::uint64_t uploadKey, int group) {
    return (uploadKey << 16) ^ static_cast<std::uint64_t>(group);
  }

  /// Starts frame `frame`: the bytes of this frame's uploads count from 0.
  void BeginFrame(long long frame) {
    _frame = frame;
    _bytesThisFrame = 0;
  }
  /// The slot of `key`, and whether its `bytes` must go up now (a key not held before).
  Slot& Use(std::uint64_t key, std::size_t bytes, bool& upload);
  /// Gives back the slots unused for `kKeepFrames` frames; `release(slot)` frees each buffer.
  template <typename Release>
  void Sweep(Release&& release) {
    for (std::size_t i = 0; i < _slots.size();) {
      if (_frame - _slots[i].lastFrame <= kKeepFrames) {
        ++i;
        continue;
      }
      release(_slots[i]);
      _slots[i] = _slots.back();
      _slots.pop_back();
    }
  }
  /// Every slot, for freeing them all.
  const std::vector<Slot>& slots() const { return _slots; }
  void Clear() { _slots.clear(); }

  std::size_t bytesThisFrame() const { return _bytesThisFrame; }

private:
  std::vector<Slot> _slots;
  long long _frame = 0;
  std::size_t _bytesThisFrame = 0;
};

}  // namespace gb
