/*
 * Sends every pulse to one process-wide back end, made on first use as an SDL one if none is
 * installed.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/SdlHaptics.h"

namespace gb {
namespace {

std::shared_ptr<HapticsBackend>& Current() {
  static std::shared_ptr<HapticsBackend> backend;
  return backend;
}

HapticsBackend& Backend() {
  auto& backend = Current();
  if (!backend) backend = std::make_shared<SdlHaptics>();
  return *backend;
}

}  // namespace

void Haptics::Init() { Backend(); }

void Haptics::Play(HapticType type) { Backend().Play(type); }

// Returns the old back end so the caller can restore it; after a null, the next use creates an SDL
// one.
std::shared_ptr<HapticsBackend> Haptics::Install(std::shared_ptr<HapticsBackend> backend) {
  auto previous = std::move(Current());
  Current() = std::move(backend);
  return previous;
}

void Haptics::Shutdown() { Current().reset(); }

}  // namespace gb
