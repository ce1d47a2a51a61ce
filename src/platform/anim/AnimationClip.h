#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

namespace gb {

/// A keyframed motion: per bone, rotations relative to the bone's bind pose; for the root bone,
/// offsets from its bind position; and named events at clip times. Keys are sampled with
/// spherical (rotations) and linear (offsets) interpolation; a looping clip wraps to its start.
class AnimationClip {
public:
  struct RotationKey {
    float time;
    glm::quat rotation;
  };
  struct OffsetKey {
    float time;
    glm::vec3 offset;
  };
  struct Track {
    std::string bone;
    std::vector<RotationKey> keys;
  };
  struct Event {
    float time;
    std::string function;
  };

  std::string name;
  float length = 1;
  bool loop = true;
  std::vector<Track> tracks;
  std::vector<OffsetKey> rootOffsets;
  std::vector<Event> events;  ///< sorted by time

  /// Reads a clip file's JSON (see docs/animation.md); null with `error` saying what is wrong.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string& error);

  /// The time inside the clip at `playTime` seconds of playing (wrapped or held at the end).
  float ClipTime(double playTime) const;
  glm::quat SampleRotation(const Track& track, float clipTime) const;
  glm::vec3 SampleRootOffset(float clipTime) const;
};

}  // namespace gb
