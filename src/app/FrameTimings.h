#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace gluebound {

/// The calling thread's CPU time, in milliseconds from an arbitrary start: what a frame's own work
/// costs, the same on an idle machine and on one busy with other programs.
double ThreadCpuMs();

/// Times one frame both ways: the main thread's CPU time, and the wall time a player waits (which
/// also counts being preempted and waiting on the disk or the driver).
class FrameStopwatch {
public:
  FrameStopwatch() { Start(); }
  void Start() {
    _cpuStart = ThreadCpuMs();
    _wallStart = std::chrono::steady_clock::now();
  }
  double CpuMs() const { return ThreadCpuMs() - _cpuStart; }
  double WallMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _wallStart).count();
  }

private:
  double _cpuStart = 0;
  std::chrono::steady_clock::time_point _wallStart;
};

/// Milliseconds of every frame of a run (one clock's), with the statistics the run report gives.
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
  /// How many samples are above `value`.
  std::size_t CountAbove(double value) const;
  /// The samples from `first` on (a level's frames, say).
  FrameTimings Since(std::size_t first) const;

private:
  std::vector<double> _samples;
};

}  // namespace gluebound
