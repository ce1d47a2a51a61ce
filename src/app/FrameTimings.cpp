/*
 * Reads the calling thread's CPU clock and reduces a run's samples to a median, a nearest-rank
 * percentile, a count or a tail; both rank statistics sort a copy, so the recording order that
 * Since depends on stays intact.
 */
#include "app/FrameTimings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ctime>

namespace gluebound {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double FrameTimings::Median() const {
  if (_samples.empty()) return 0;
  std::vector<double> s = _samples;
  std::sort(s.begin(), s.end());
  std::size_t mid = s.size() / 2;
  return s.size() % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
}

double FrameTimings::Percentile(double fraction) const {
  if (_samples.empty()) return 0;
  std::vector<double> s = _samples;
  std::sort(s.begin(), s.end());
  double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(s.size()));
  // Ranks start at 1: with 10 samples, 0.99 gives rank 10 and index 9. Fraction 0 gives rank 0,
  // which goes straight to index 0 because subtracting 1 would not fit an unsigned index.
  std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  return s[std::min(index, s.size() - 1)];
}

FrameTimings FrameTimings::Since(std::size_t first) const {
  FrameTimings part;
  if (first < _samples.size())
    part._samples.assign(_samples.begin() + static_cast<std::ptrdiff_t>(first), _samples.end());
  return part;
}

std::size_t FrameTimings::CountAbove(double value) const {
  return static_cast<std::size_t>(std::count_if(_samples.begin(), _samples.end(), [&](double s) { return s > value; }));
}

}  // namespace gluebound
