#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace gb {

struct LifeToken;

/// Sound through OpenAL Soft: one device and context for the process, a pool of up to
/// `kMaxVoices` sources, one buffer per clip made on its first play.
///
/// Spatial blend: OpenAL has no partial spatialisation, so a blend above 0 pans fully and sets
/// the source's roll-off factor to the blend. With the linear clamped distance model the gain is
/// then 1 - blend * (d - min) / (max - min), which is exactly the mix of a 2D voice and a fully
/// 3D one with linear roll-off. Stereo clips are never spatialised (an OpenAL rule).
class OpenAlBackend final : public AudioBackend {
public:
  static constexpr int kMaxVoices = 32;

  /// Opens `device` (empty: the default output). Null, with `error` set, when there is none.
  static std::unique_ptr<OpenAlBackend> Open(const std::string& device, std::string& error);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  std::string_view Name() const override { return _name; }
  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetListener(const ListenerPose& pose) override;
  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;

private:
  OpenAlBackend() = default;
  struct Slot {
    unsigned source = 0;
    VoiceId voice = 0;
    unsigned buffer = 0;
    bool loop = false;
    bool paused = false;  // held by SetPaused, to go on when it is lifted
  };
  struct Buffer {
    unsigned id = 0;
    std::shared_ptr<LifeToken> clipLife;
  };
  unsigned BufferFor(const AudioClip& clip);
  void ReleaseDeadBuffers();
  Slot* FindSlot(VoiceId voice);
  const Slot* FindSlot(VoiceId voice) const;
  Slot* FreeSlot();
  void Apply(const Slot& slot, const VoiceParams& params) const;
  void ReportError(const char* what);

  void* _device = nullptr;   // ALCdevice*; AL types stay out of this header
  void* _context = nullptr;  // ALCcontext*
  std::string _name;
  std::vector<Slot> _slots;
  std::unordered_map<const AudioClip*, Buffer> _buffers;
  bool _errorLogged = false;
};

}  // namespace gb
