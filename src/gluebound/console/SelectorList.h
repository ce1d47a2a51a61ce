#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace gluebound {

/// The choices of a console selector: (display name, value) pairs in order.
class ISelectorList {
public:
  virtual ~ISelectorList() = default;
  virtual std::size_t Count() const = 0;
  virtual const std::string& NameAt(std::size_t index) const = 0;
  /// The value as an object (what the selector passes to its property).
  virtual std::any ValueAt(std::size_t index) const = 0;
};

/// A selector's choices with values of type T, as a listing method returns them.
template <typename T>
class SelectorList final : public ISelectorList {
public:
  void Add(std::string displayName, T value) { _pairs.emplace_back(std::move(displayName), std::move(value)); }

  const std::vector<std::pair<std::string, T>>& pairs() const { return _pairs; }
  /// The display name at `index`.
  const std::string& operator[](std::size_t index) const { return _pairs[index].first; }

  std::size_t Count() const override { return _pairs.size(); }
  const std::string& NameAt(std::size_t index) const override { return _pairs[index].first; }
  std::any ValueAt(std::size_t index) const override { return std::any(_pairs[index].second); }

  /// The values as objects, in order.
  explicit operator std::vector<std::any>() const {
    std::vector<std::any> out;
    out.reserve(_pairs.size());
    for (const auto& p : _pairs) out.emplace_back(p.second);
    return out;
  }

private:
  std::vector<std::pair<std::string, T>> _pairs;
};

}  // namespace gluebound
