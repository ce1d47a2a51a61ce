/*
 * Turns a clip's JSON into checked key lists and samples them at a given time. FromJson gives up
 * on the whole clip at the first bad length, key, track or event, so the samplers can rely on a
 * track having at least one key and on key times that strictly rise. While playing, ClipTime first
 * maps the ever-growing play time into the clip, and its result is what both samplers expect. They
 * take the same steps, one with slerp for rotations and the other with mix for offsets.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/math/MathEx.h"

namespace gb {
namespace {

// Finite once stored as a float: a key of 1e300 would become infinity and sample to NaN.
bool IsFiniteNumber(const nlohmann::json& v) {
  return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// [time, x, y, z] with every entry a finite number and the time inside the clip.
bool ReadKey(const nlohmann::json& key, float length, float& time, glm::vec3& value) {
  if (!key.is_array() || key.size() != 4) return false;
  for (const auto& v : key)
    if (!IsFiniteNumber(v)) return false;
  time = key[0].get<float>();
  value = {key[1].get<float>(), key[2].get<float>(), key[3].get<float>()};
  return time >= 0 && time <= length;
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
  auto clip = std::make_shared<AnimationClip>();
  if (!json.is_object()) {
    error = "a clip is a JSON object";
    return nullptr;
  }
  if (json.contains("name") && json["name"].is_string()) clip->name = json["name"].get<std::string>();
  // A length of zero would make ClipTime take fmod by zero, which is NaN. Anything above 3600
  // seconds is refused too.
  if (!json.contains("length") || !IsFiniteNumber(json["length"]) || json["length"].get<double>() <= 0 ||
      json["length"].get<double>() > 3600) {
    error = "\"length\" must be a number of seconds above 0";
    return nullptr;
  }
  clip->length = json["length"].get<float>();
  if (json.contains("loop")) {
    if (!json["loop"].is_boolean()) {
      error = "\"loop\" must be true or false";
      return nullptr;
    }
    clip->loop = json["loop"].get<bool>();
  }

  // Keys reach `add` one by one as they pass, so a failure halfway leaves some already stored. The
  // callers then return null, which drops the half-filled clip.
  auto readKeys = [&](const nlohmann::json& keys, const std::string& what, auto&& add) {
    if (!keys.is_array() || keys.empty()) {
      error = what + ": keys must be a non-empty list of [time, x, y, z]";
      return false;
    }
    // Lies below every time ReadKey accepts, so a first key at 0 passes the rising test. Equal
    // times are refused because the samplers divide by the gap between neighbouring keys.
    float previous = -1;
    for (const auto& key : keys) {
      float time;
      glm::vec3 value;
      if (!ReadKey(key, clip->length, time, value) || time <= previous) {
        error = what + ": every key is [time, x, y, z] with times rising within the clip";
        return false;
      }
      previous = time;
      add(time, value);
    }
    return true;
  };

  if (json.contains("tracks")) {
    const auto& tracks = json["tracks"];
    if (!tracks.is_array()) {
      error = "\"tracks\" must be a list";
      return nullptr;
    }
    for (const auto& t : tracks) {
      if (!t.is_object() || !t.contains("bone") || !t["bone"].is_string() || !t.contains("keys")) {
        error = "a track has a \"bone\" name and \"keys\"";
        return nullptr;
      }
      Track track;
      track.bone = t["bone"].get<std::string>();
      bool ok = readKeys(t["keys"], "track " + track.bone, [&](float time, const glm::vec3& euler) {
        track.keys.push_back({time, EulerToQuat(euler)});
      });
      if (!ok) return nullptr;
      clip->tracks.push_back(std::move(track));
    }
  }
  if (json.contains("root")) {
    bool ok = readKeys(json["root"], "root", [&](float time, const glm::vec3& offset) {
      clip->rootOffsets.push_back({time, offset});
    });
    if (!ok) return nullptr;
  }
  if (json.contains("events")) {
    const auto& events = json["events"];
    if (!events.is_array()) {
      error = "\"events\" must be a list";
      return nullptr;
    }
    for (const auto& e : events) {
      if (!e.is_object() || !e.contains("time") || !IsFiniteNumber(e["time"]) || !e.contains("function") ||
          !e["function"].is_string() || e["time"].get<double>() < 0 || e["time"].get<double>() > clip->length) {
        error = "an event has a \"time\" within the clip and a \"function\" name";
        return nullptr;
      }
      clip->events.push_back({e["time"].get<float>(), e["function"].get<std::string>()});
    }
    // Stable, so events that share a time keep their order in the file, which is also the order
    // they fire in.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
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
