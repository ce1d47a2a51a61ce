/*
 * Counts durations in logarithmic buckets and reads percentiles back from the counts.
 */
#include "platform/physics/PhysicsStats.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {
const double kLogStep = std::log(1.01);
}

void DurationHistogram::Add(double seconds) {
  // Anything shorter counts as 1 ns, which keeps the logarithm and the bucket from going negative.
  double ns = std::max(1.0, seconds * 1e9);
  int bucket = std::min(kBuckets - 1, static_cast<int>(std::log(ns) / kLogStep));
  ++_buckets[static_cast<std::size_t>(bucket)];
  ++_count;
}

double DurationHistogram::Percentile(double fraction) const {
  if (_count == 0) return 0;
  // The rank of the wanted sample: of 10 samples, 0.5 asks for the 5th and 0.99 for the 10th.
  auto rank = static_cast<long>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(_count)));
  rank = std::max(1L, rank);
  long seen = 0;
  for (int i = 0; i < kBuckets; ++i) {
    seen += _buckets[static_cast<std::size_t>(i)];
    if (seen >= rank) return std::exp((i + 0.5) * kLogStep) * 1e-9;  // the bucket's middle
  }
  return 0;
}

}  // namespace gb
