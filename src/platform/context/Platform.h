#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/audio/Audio.h"
#include "platform/clock/Clock.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/files/DataDirectory.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Random.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/publisher/RemoteConfig.h"
#include "platform/review/StoreReview.h"

namespace gb {

class Engine;

/// Whether the development switches (simulated ads, analytics that only logs, input recording)
/// may be used. The build decides the default; tests choose either, so one build tests both.
enum class BuildFlavour { Development, Release };

/// Everything a run reaches outside its object world, in one place: sound, haptics, the pointer
/// and keys, the publisher's SDK (ads and remote configuration), analytics, the data directory and
/// its file operations, the clocks, the screen and its safe area, frame-rate settings and the random
/// source. Nothing of this is process-wide: two platforms (two engines, say, in one test) never
/// share a service.
///
/// A fresh platform is quiet: silent sound, no haptics, no input, the simulated ads with default
/// settings, no remote values, analytics into the data directory (the working directory until one
/// is set), the device's clocks, a default-sized screen. The app puts in the real back ends, a test
/// the recording ones (tests/support/TestContext). Then an engine is made on it; the engine reaches
/// its platform at any time (`engine.platform()`), components through their engine. The platform
/// must outlive every engine made on it.
///
/// Services of other layers (the game's input provider, say) and of later subsystems join as
/// `Service<T>()`: one T per platform, made on first use and destroyed with the platform, newest
/// first.
class Platform {
public:
  Platform();
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Audio& audio() { return _audio; }
  Haptics& haptics() { return _haptics; }
  /// Per-frame pointer and keys; no source (nothing pressed) until something sets one.
  InputSystem& input() { return _input; }
  PublisherAds& ads() { return _ads; }
  RemoteConfig& remoteConfig() { return _remoteConfig; }
  /// The store's in-app review service.
  StoreReview& review() { return _review; }
  AnalyticsService& analytics() { return _analytics; }
  DataDirectory& files() { return _files; }
  const DataDirectory& files() const { return _files; }
  const Clock& clock() const { return *_clock; }
  /// Replaces the clocks; null goes back to the device's.
  void SetClock(std::unique_ptr<Clock> clock);
  Screen& screen() { return _screen; }
  const Screen& screen() const { return _screen; }
  Application& application() { return _application; }
  /// The seeded source behind every game-side random draw; reseed with `random() = Random(seed)`.
  Random& random() { return _random; }

  BuildFlavour buildFlavour() const { return _flavour; }
  bool developmentBuild() const { return _flavour == BuildFlavour::Development; }
  void SetBuildFlavour(BuildFlavour flavour) { _flavour = flavour; }

  /// The one T of this platform, default-constructed on first use.
  template <typename T>
  T& Service() {
    for (const auto& slot : _services)
      if (slot->type == typeid(T)) return *static_cast<T*>(slot->object());
    auto slot = std::make_unique<Slot<T>>();
    T& object = slot->value;
    _services.push_back(std::move(slot));
    return object;
  }

  /// Called by the engine made on this platform: services that act at a point of the frame (ads
  /// deliver their notifications at its end) hook into it.
  void Bind(Engine& engine);

private:
  struct AnySlot {
    explicit AnySlot(std::type_index t) : type(t) {}
    virtual ~AnySlot() = default;
    virtual void* object() = 0;
    std::type_index type;
  };
  template <typename T>
  struct Slot final : AnySlot {
    Slot() : AnySlot(typeid(T)) {}
    void* object() override { return &value; }
    T value;
  };

  std::unique_ptr<Clock> _clock;
  DataDirectory _files;
  Screen _screen;
  Application _application;
  Random _random;
  Audio _audio;
  Haptics _haptics;
  InputSystem _input;
  RemoteConfig _remoteConfig;
  PublisherAds _ads;
  StoreReview _review;
  AnalyticsService _analytics{_files};
  BuildFlavour _flavour;
  std::vector<std::unique_ptr<AnySlot>> _services;
};

}  // namespace gb
