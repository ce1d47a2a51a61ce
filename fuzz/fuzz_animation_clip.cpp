// Animation clip files: an accepted clip keeps its keys rising inside its length and its events
// sorted inside it, and samples to finite values at any play time, before, inside or far past it.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "platform/anim/AnimationClip.h"
#include "platform/files/JsonText.h"

namespace gluebound {
namespace {

bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <typename Keys>
void CheckKeys(const Keys& keys, float length, const std::string& what) {
  fuzz::Require(!keys.empty(), "an accepted track has keys", what);
  float previous = -1;
  for (const auto& key : keys) {
    fuzz::Require(key.time > previous && key.time >= 0 && key.time <= length,
                  "key times rise inside the clip", what);
    previous = key.time;
  }
}

void CheckSamplesAt(const gb::AnimationClip& clip, double playTime) {
  const float t = clip.ClipTime(playTime);
  fuzz::Require(t >= 0 && t <= clip.length, "the clip time stays inside the clip", std::to_string(playTime));
  for (const auto& track : clip.tracks)
    fuzz::Require(Finite(clip.SampleRotation(track, t)), "a rotation samples finite", track.bone);
  fuzz::Require(Finite(clip.SampleRootOffset(t)), "the root offset samples finite", std::to_string(t));
}

}  // namespace
}  // namespace gluebound

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  gb::JsonTextResult<nlohmann::json> parsed = gb::ParseJsonText(fuzz::Text(data, size), 16);
  if (!parsed) return 0;
  std::string error;
  std::shared_ptr<gb::AnimationClip> clip = gb::AnimationClip::FromJson(parsed.value, error);
  if (!clip) {
    fuzz::Require(!error.empty(), "a refused clip says why");
    return 0;
  }
  fuzz::Require(std::isfinite(clip->length) && clip->length > 0, "an accepted clip has a length");
  for (const auto& track : clip->tracks) CheckKeys(track.keys, clip->length, track.bone);
  if (!clip->rootOffsets.empty()) CheckKeys(clip->rootOffsets, clip->length, "root");
  for (std::size_t i = 0; i < clip->events.size(); ++i) {
    const auto& event = clip->events[i];
    fuzz::Require(event.time >= 0 && event.time <= clip->length, "an event lies inside the clip", event.function);
    fuzz::Require(i == 0 || clip->events[i - 1].time <= event.time, "events are sorted by time", event.function);
  }

  // Between and on the keys, just past the last one (where a loop eases back), at the ends, and
  // after many loops.
  const double length = clip->length;
  for (double playTime : {-1.0, 0.0, length * 0.25, length * 0.5, length * 0.999, length, length * 1.5,
                          length * 1000.25, 1e9})
    CheckSamplesAt(*clip, playTime);
  for (const auto& track : clip->tracks)
    for (std::size_t i = 0; i < track.keys.size() && i < 64; ++i) {
      CheckSamplesAt(*clip, track.keys[i].time);
      CheckSamplesAt(*clip, std::nextafter(track.keys[i].time, clip->length));
    }
  for (std::size_t i = 0; i < clip->rootOffsets.size() && i < 64; ++i)
    CheckSamplesAt(*clip, std::nextafter(clip->rootOffsets[i].time, clip->length));
  return 0;
}
