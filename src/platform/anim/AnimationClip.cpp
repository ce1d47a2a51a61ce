#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

// What a clip file holds, read through the type registry's field tables: the codecs refuse
// values of the wrong kind, numbers past the float range and keys of no field, and their
// messages name the field. What ties one field to another (key times inside the clip and
// rising) is checked below.
struct ClipKey {
  float time = 0;
  glm::vec3 value{0};
};

struct ClipTrackFile {
  std::optional<std::string> bone;
  std::vector<ClipKey> keys;
};

struct ClipEventFile {
  std::optional<float> time;
  std::optional<std::string> function;
};

struct ClipFile {
  std::string name;
  float length = 0;  // left at 0 when missing, which the range check refuses
  bool loop = true;
  std::vector<ClipTrackFile> tracks;
  std::vector<ClipKey> root;
  std::vector<ClipEventFile> events;
};

}  // namespace

/// A key is [time, x, y, z], every entry finite once stored as a float (a key of 1e300 would
/// become infinity and sample to NaN).
template <>
struct FieldCodec<ClipKey> {
  static constexpr FieldType kType = FieldType::Vec4;
  static void Read(const nlohmann::json& v, ClipKey& out, FieldReadContext&) {
    if (!v.is_array() || v.size() != 4) detail::Expected("[time, x, y, z]", v);
    float f[4];
    for (std::size_t i = 0; i < 4; ++i) {
      if (!v[i].is_number() || !detail::FitsFloat(v[i].get<double>()))
        detail::Expected("[time, x, y, z] of numbers in the range of a float", v);
      f[i] = v[i].get<float>();
    }
    out = {f[0], {f[1], f[2], f[3]}};
  }
  static nlohmann::json Write(const ClipKey& k, FieldWriteContext&) {
    return nlohmann::json::array({k.time, k.value.x, k.value.y, k.value.z});
  }
};

namespace {

void RegisterClipFile() {
  static const bool registered = RegisterType<ClipTrackFile>("AnimationClipTrack")
                                     .Field("bone", &ClipTrackFile::bone)
                                     .Field("keys", &ClipTrackFile::keys) &&
                                 RegisterType<ClipEventFile>("AnimationClipEvent")
                                     .Field("time", &ClipEventFile::time)
                                     .Field("function", &ClipEventFile::function) &&
                                 RegisterType<ClipFile>("AnimationClipFile")
                                     .Field("name", &ClipFile::name)
                                     .Field("length", &ClipFile::length)
                                     .Field("loop", &ClipFile::loop)
                                     .Field("tracks", &ClipFile::tracks)
                                     .Field("root", &ClipFile::root)
                                     .Field("events", &ClipFile::events);
  (void)registered;
}

// Keys rise in time and stay inside the clip; an empty list is refused where one is written.
std::string KeysProblem(const std::vector<ClipKey>& keys, float length) {
  if (keys.empty()) return "keys must be a non-empty list of [time, x, y, z]";
  float previous = -1;
  for (const ClipKey& k : keys) {
    if (k.time < 0 || k.time > length || k.time <= previous)
      return "every key is [time, x, y, z] with times rising within the clip";
    previous = k.time;
  }
  return "";
}

// Finds the last key at or before `t`, or index 0 when `t` lies before the first key. With keys at
// 0, 1 and 2 and t = 1, upper_bound stops at index 2 and the result is 1. The keys must be sorted
// by time. An empty list also gives 0, so callers rule that out before they index.
template <typename Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float t) {
  auto upper = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  return upper == keys.begin() ? 0 : static_cast<std::size_t>(upper - keys.begin()) - 1;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "a clip is a JSON object";
    return nullptr;
  }
  RegisterClipFile();
  ClipFile file;
  try {
    FieldReadContext noReferences;
    FieldCodec<ClipFile>::Read(json, file, noReferences);
  } catch (const FieldError& e) {
    error = e.what();
    return nullptr;
  }
  auto fail = [&](std::string message) {
    error = std::move(message);
    return nullptr;
  };
  if (!(file.length > 0 && file.length <= 3600)) return fail("\"length\" must be a number of seconds above 0");

  auto clip = std::make_shared<AnimationClip>();
  clip->name = file.name;
  clip->length = file.length;
  clip->loop = file.loop;
  for (ClipTrackFile& t : file.tracks) {
    if (!t.bone) return fail("a track has a \"bone\" name and \"keys\"");
    if (std::string problem = KeysProblem(t.keys, clip->length); !problem.empty())
      return fail("track " + *t.bone + ": " + problem);
    Track track;
    track.bone = std::move(*t.bone);
    for (const ClipKey& k : t.keys) track.keys.push_back({k.time, EulerToQuat(k.value)});
    clip->tracks.push_back(std::move(track));
  }
  if (json.contains("root")) {
    if (std::string problem = KeysProblem(file.root, clip->length); !problem.empty()) return fail("root: " + problem);
    for (const ClipKey& k : file.root) clip->rootOffsets.push_back({k.time, k.value});
  }
  for (const ClipEventFile& e : file.events) {
    if (!e.time || !e.function || *e.time < 0 || *e.time > clip->length)
      return fail("an event has a \"time\" within the clip and a \"function\" name");
    clip->events.push_back({*e.time, *e.function});
  }
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return clip;
}

// For a clip of length 2, a play time of 5 gives 1 when looping and 2 when not. A looping clip at
// exactly 2 is back at 0.
float AnimationClip::ClipTime(double playTime) const {
  if (playTime <= 0) return 0;
  if (!loop) return static_cast<float>(std::min<double>(playTime, length));
  return static_cast<float>(std::fmod(playTime, static_cast<double>(length)));
}

glm::quat AnimationClip::SampleRotation(const Track& track, float t) const {
  const auto& keys = track.keys;
  std::size_t i = KeyBefore(keys, t);
  // True before the first key, exactly on a key, or from the last key onwards. The first two hold
  // the key's value, and so does the end of a clip that does not loop.
  if (t <= keys[i].time || i + 1 >= keys.size()) {
    if (i + 1 < keys.size() || !loop || t <= keys[i].time) return keys[i].rotation;
    // Past the last key of a looping clip: ease back towards the first key at the loop's end.
    float span = length - keys[i].time;
    // With length 2, a last key at 1.5 and t = 1.75, f is 0.25 / 0.5 = 0.5, halfway back to the
    // first key.
    float f = span > 0 ? (t - keys[i].time) / span : 1.0f;
    return glm::slerp(keys[i].rotation, keys.front().rotation, f);
  }
  float f = (t - keys[i].time) / (keys[i + 1].time - keys[i].time);
  return glm::slerp(keys[i].rotation, keys[i + 1].rotation, f);
}

glm::vec3 AnimationClip::SampleRootOffset(float t) const {
  // Root keys are optional, unlike a track's keys, so the empty list must be caught before
  // indexing.
  if (rootOffsets.empty()) return glm::vec3(0);
  std::size_t i = KeyBefore(rootOffsets, t);
  if (t <= rootOffsets[i].time || i + 1 >= rootOffsets.size()) {
    if (i + 1 < rootOffsets.size() || !loop || t <= rootOffsets[i].time) return rootOffsets[i].offset;
    float span = length - rootOffsets[i].time;
    float f = span > 0 ? (t - rootOffsets[i].time) / span : 1.0f;
    return glm::mix(rootOffsets[i].offset, rootOffsets.front().offset, f);
  }
  float f = (t - rootOffsets[i].time) / (rootOffsets[i + 1].time - rootOffsets[i].time);
  return glm::mix(rootOffsets[i].offset, rootOffsets[i + 1].offset, f);
}

}  // namespace gb
