#pragma once

#include <cstddef>
#include <vector>

namespace gluebound {

/// CPU milliseconds of every frame of a run, with the statistics the run report gives.
class FrameTimings {
public:
  void Add(double milliseconds) { _samples.push_back(milliseconds); }
  /// Room for `frames` samples, so that recording a frame never allocates.
  void Reserve(std::size_t frames) { _samples.reserve(frames); }
  /// The middle value (mean of the two middle ones for an even count); 0 without samples.
  double Median() const;
  /// Nearest-rank percentile, `fraction` in (0, 1] (0.99 for p99); 0 without samples.
  double Percentile(double fraction) const;
  std::size_t count() const { return _samples.size(); }
  /// The samples from `first` on (a level's frames, say).
  FrameTimings Since(std::size_t first) const;

private:
  std::vector<double> _samples;
};

}  // namespace gluebound
