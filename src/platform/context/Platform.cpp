#include "platform/context/Platform.h"

#include "platform/clock/SystemClock.h"
#include "platform/core/Engine.h"

namespace gb {
namespace {

constexpr BuildFlavour kBuiltFlavour =
#ifdef GLUEBOUND_DEVELOPMENT
    BuildFlavour::Development;
#else
    BuildFlavour::Release;
#endif

}  // namespace

Platform::Platform() : _clock(std::make_unique<SystemClock>()), _flavour(kBuiltFlavour) {}

Platform::~Platform() {
  // Services of other layers may use the built-in ones as they go.
  while (!_services.empty()) _services.pop_back();
}

void Platform::SetClock(std::unique_ptr<Clock> clock) {
  _clock = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

void Platform::Bind(Engine& engine) {
  _ads.Attach(engine);
  _review.Attach(engine);
}

}  // namespace gb
