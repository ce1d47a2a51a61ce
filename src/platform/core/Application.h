#pragma once

namespace gb {

/// Process-wide frame-rate settings that game code requests and the window run honours.
/// Main thread only. Headless runs ignore both: their frames are paced by the fixed frame time.
class Application {
public:
  Application() = delete;

  /// Frames per second the run loop aims for; -1 (the default) leaves pacing to the platform
  /// (vertical sync when it is on, otherwise as fast as possible). Values below -1 count as -1.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  /// Vertical blanks per frame: 0 = no sync (then `targetFrameRate` paces the loop), 1 = every
  /// blank (the default), 2 = every second blank. Clamped to 0..4.
  static int vSyncCount();
  static void SetVSyncCount(int count);

  /// Back to the defaults (tests).
  static void ResetSettings();
};

}  // namespace gb
