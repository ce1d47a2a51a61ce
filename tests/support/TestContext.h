#pragma once

#include <memory>

#include "platform/analytics/RecordingAnalyticsBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/clock/ManualClock.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/TempDataDir.h"

namespace gb::test {

/// Everything a test needs around its object world, in one line (`gb::test::TestContext ctx;`):
/// an engine on a platform of its own whose back ends record (sound, haptics, analytics), whose
/// clocks stand still until the test moves them, whose pointer is scripted and whose data
/// directory is a scratch folder removed afterwards. Nothing is shared with another context.
struct TestContext {
  TestContext();

  TempDataDir data;
  ScriptedInputSource input;
  Platform platform;
  RecordingAudioBackend& audio;
  RecordingHaptics& haptics;
  std::shared_ptr<RecordingAnalyticsBackend> analytics = std::make_shared<RecordingAnalyticsBackend>();
  ManualClock& clock;
  Engine engine{platform};
};

}  // namespace gb::test
