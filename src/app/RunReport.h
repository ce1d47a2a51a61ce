#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gluebound {

/// The JSON summary a run writes with `--report FILE`. The run fills the top-level numbers;
/// features add their own part with `Section("game")`.
class RunReport {
public:
  /// Sets a top-level value ("frames": 120).
  void Set(const std::string& key, nlohmann::json value) { _doc[key] = std::move(value); }
  /// The named top-level object, created empty on first use.
  nlohmann::json& Section(const std::string& name);
  const nlohmann::json& json() const { return _doc; }

  /// Writes the report (pretty-printed) to `path`. Returns false with `error` set on failure.
  bool WriteTo(const std::string& path, std::string& error) const;

private:
  nlohmann::json _doc = nlohmann::json::object();
};

}  // namespace gluebound
