/*
 * Checks that Haptics forwards each pulse to the back end it owns, and that the SDL back end copes
 * without a device and gives usable pulses. A recording back end stands in for hardware.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/SdlHaptics.h"

namespace gb {
namespace {

TEST(Haptics, PlaysThroughItsBackendAndWithoutOneNotAtAll) {
  Haptics haptics;
  haptics.Play(HapticType::Success);  // no back end: nothing to reach, nothing breaks
  auto backend = std::make_unique<RecordingHaptics>();
  // Taken before the move, because Haptics owns the back end afterwards; the pointer is good only
  // while `haptics` keeps it.
  RecordingHaptics* recorder = backend.get();
  haptics.SetBackend(std::move(backend));
  haptics.Play(HapticType::Selection);
  haptics.Play(HapticType::HeavyImpact);
  // The earlier Success is missing: a pulse played without a back end is dropped, not kept for
  // later.
  EXPECT_EQ(recorder->played(), (std::vector<HapticType>{HapticType::Selection, HapticType::HeavyImpact}));
  EXPECT_EQ(haptics.backend(), recorder);
}

TEST(SdlHaptics, WithoutARumbleDeviceEveryPulseIsANoOpLoggedOnce) {
  // Set up before the haptics object, so a line logged during its construction would be counted
  // too.
  LogCapture log;
  SdlHaptics haptics;
  if (haptics.hasDevice()) GTEST_SKIP() << "this machine has a rumble device";
  for (int i = 0; i < 3; ++i) haptics.Play(HapticType::Success);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("haptic feedback is off"), std::string::npos) << log.Lines()[0].text;
}

TEST(SdlHaptics, EveryTypeHasAPulseAndImpactsGrowInStrength) {
  // Covers the enumerators from Selection to HeavyImpact; a type added outside that range would go
  // unchecked.
  for (int t = static_cast<int>(HapticType::Selection); t <= static_cast<int>(HapticType::HeavyImpact); ++t) {
    RumblePulse pulse = SdlHaptics::PulseFor(static_cast<HapticType>(t));
    SCOPED_TRACE(HapticTypeName(static_cast<HapticType>(t)));
    EXPECT_GT(pulse.strength, 0.0f);
    EXPECT_LE(pulse.strength, 1.0f);
    EXPECT_GT(pulse.milliseconds, 0);
  }
  EXPECT_LT(SdlHaptics::PulseFor(HapticType::LightImpact).strength, SdlHaptics::PulseFor(HapticType::MediumImpact).strength);
  EXPECT_LT(SdlHaptics::PulseFor(HapticType::MediumImpact).strength, SdlHaptics::PulseFor(HapticType::HeavyImpact).strength);
}

}  // namespace
}  // namespace gb
