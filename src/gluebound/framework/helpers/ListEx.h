#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace gluebound {

/// Picking and cycling over lists. Every random draw comes from the current engine's random source, so a
/// seeded run picks the same elements. An operation with nothing to return gives std::nullopt;
/// asking an empty list also logs a warning, since a caller with an empty list has a data fault.
class ListEx {
public:
  ListEx() = delete;

  /// The element after `element`, the last wrapping to the first; an element not in the list gives
  /// the first.
  template <typename T>
  static std::optional<T> GetNextInLoop(const std::vector<T>& list, const T& element) {
    if (list.empty()) return WarnEmpty("GetNextInLoop");
    const std::size_t index = IndexOf(list, element);
    return list[index == kNotFound ? 0 : (index + 1) % list.size()];
  }

  /// The element after `element`, none after the last; an element not in the list gives the first.
  template <typename T>
  static std::optional<T> GetNext(const std::vector<T>& list, const T& element) {
    if (list.empty()) return WarnEmpty("GetNext");
    const std::size_t index = IndexOf(list, element);
    const std::size_t next = index == kNotFound ? 0 : index + 1;
    if (next >= list.size()) return std::nullopt;
    return list[next];
  }

  /// A uniformly random element.
  template <typename T>
  static std::optional<T> RandomElement(const std::vector<T>& list) {
    if (list.empty()) return WarnEmpty("RandomElement");
    return list[Draw(0, list.size())];
  }

  /// A uniformly random element among those not in `except`; none when every one is excluded.
  template <typename T>
  static std::optional<T> RandomElement(const std::vector<T>& list, const std::vector<T>& except) {
    if (list.empty()) return WarnEmpty("RandomElement");
    std::vector<std::size_t> candidates;
    candidates.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (IndexOf(except, list[i]) == kNotFound) candidates.push_back(i);
    }
    if (candidates.empty()) return std::nullopt;
    return list[candidates[Draw(0, candidates.size())]];
  }

  /// A random element with index drawn from [minIndex mod count, count). The modulo is taken the
  /// mathematical way, so a negative `minIndex` counts back from the end (-1: the last element).
  template <typename T>
  static std::optional<T> RandomElement(const std::vector<T>& list, int minIndex) {
    if (list.empty()) return WarnEmpty("RandomElement");
    const auto count = static_cast<long long>(list.size());
    const long long first = ((minIndex % count) + count) % count;
    return list[Draw(static_cast<std::size_t>(first), list.size())];
  }

  /// Shuffles in place: each index i from the first to the last but one swaps with a uniformly
  /// random index in [i, count - 1].
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
      using std::swap;
      swap(list[i], list[Draw(i, list.size())]);
    }
  }

private:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  template <typename T>
  static std::size_t IndexOf(const std::vector<T>& list, const T& element) {
    const auto it = std::find(list.begin(), list.end(), element);
    return it == list.end() ? kNotFound : static_cast<std::size_t>(it - list.begin());
  }

  /// From the current engine's random source.
  static std::size_t Draw(std::size_t minInclusive, std::size_t maxExclusive);

  static std::nullopt_t WarnEmpty(std::string_view operation) {
    gb::Log::Warning("ListEx::" + std::string(operation) + " on an empty list");
    return std::nullopt;
  }
};

}  // namespace gluebound
