#pragma once

namespace gb {

/// Frame-rate settings that game code requests and the window run honours; one set per platform.
/// Main thread only. Headless runs ignore both: their frames are paced by the fixed frame time.
class Application {
public:
  /// Frames per second the run loop aims for; -1 (the default) leaves pacing to the platform
  /// (vertical sync when it is on, otherwise as fast as possible). Values below -1 count as -1.
  int targetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond);

  /// Vertical blanks per frame: 0 = no sync (then `targetFrameRate` paces the loop), 1 = every
  /// blank (the default), 2 = every second blank. Clamped to 0..4.
  int vSyncCount() const { return _vSyncCount; }
  void SetVSyncCount(int count);

private:
  int _targetFrameRate = -1;
  int _vSyncCount = 1;
};

}  // namespace gb
