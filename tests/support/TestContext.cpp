/*
 * Wires a platform to recording and scripted back ends and keeps references to them for the test.
 * Member order matters: the platform exists before the back ends are set, and is destroyed before
 * the input source it points to.
 */
#include "support/TestContext.h"

#include <utility>

namespace gb::test {
namespace {

template <typename T>
T& SetAudio(Platform& platform) {
  auto backend = std::make_unique<T>();
  // Taken before the move; the object stays at its heap address when ownership passes on.
  T& kept = *backend;
  platform.audio().SetBackend(std::move(backend));
  return kept;
}

template <typename T>
T& SetHaptics(Platform& platform) {
  auto backend = std::make_unique<T>();
  T& kept = *backend;
  platform.haptics().SetBackend(std::move(backend));
  return kept;
}

ManualClock& SetClock(Platform& platform) {
  auto clock = std::make_unique<ManualClock>();
  ManualClock& kept = *clock;
  platform.SetClock(std::move(clock));
  return kept;
}

}  // namespace

TestContext::TestContext()
    : audio(SetAudio<RecordingAudioBackend>(platform)),
      haptics(SetHaptics<RecordingHaptics>(platform)),
      clock(SetClock(platform)) {
  platform.input().SetSource(&input);
  platform.files().Set(data.Path());
  platform.analytics().SetBackend(analytics);
}

}  // namespace gb::test
