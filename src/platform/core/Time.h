#pragma once

namespace gb {

/// The engine's clock for the running frame. Scaled values stop when `timeScale` is 0.
struct TimeState {
  float deltaTime = 0;          ///< scaled seconds of this frame (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  float timeScale = 1;          ///< 0 pauses game time; 1 is normal speed
  float fixedDeltaTime = 0.02f;  ///< seconds per physics step
  float maximumDeltaTime = 1.0f / 3.0f;  ///< longest frame the simulation accepts (stalls are cut)
  double time = 0;              ///< scaled seconds since start, at the start of this frame
  double unscaledTime = 0;      ///< real seconds since start
  double fixedTime = 0;         ///< scaled time of the last physics step
  double levelLoadTime = 0;     ///< `time` when a level scene last became active
  int frameCount = 0;           ///< frames begun so far; 1 during the first frame
  long fixedStepCount = 0;      ///< physics steps run so far
  bool inFixedStep = false;

  double timeSinceLevelLoad() const { return time - levelLoadTime; }
};

/// Reads the clock of the current engine (`Engine::Current()`), for game code.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static double timeSinceLevelLoad();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
};

}  // namespace gb
