#pragma once

#include <array>
#include <cstdint>

namespace gb {

/// Durations on a logarithmic scale (1 % wide buckets), so a long run keeps exact-enough median
/// and tail values in fixed memory and recording never allocates.
class DurationHistogram {
public:
  void Add(double seconds);
  long count() const { return _count; }
  /// The duration below which `fraction` of the samples lie (0 without samples).
  double Percentile(double fraction) const;

private:
  static constexpr int kBuckets = 2400;  // 1 ns to beyond 10 s
  std::array<std::uint32_t, kBuckets> _buckets{};
  long _count = 0;
};

/// What a physics world has done, for the run report.
struct PhysicsStats {
  int bodies = 0;            ///< rigid bodies alive
  int joints = 0;            ///< joints alive (springs included)
  long contactsBegun = 0;    ///< contact and trigger begin events raised
  long steps = 0;            ///< fixed steps run
  double stepMedianMs = 0;   ///< CPU time of one step
  double stepP99Ms = 0;
};

}  // namespace gb
