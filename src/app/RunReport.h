#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gluebound {

/// The JSON summary a run writes with `--report FILE`: top-level numbers and sections ("game")
/// set by the run.
class RunReport {
public:
  /// Sets a top-level value ("frames": 120).
  void Set(const std::string& key, nlohmann::json value) { _doc[key] = std::move(value); }

  /// Writes the report (pretty-printed) to `path`. Returns false with `error` set on failure.
  bool WriteTo(const std::string& path, std::string& error) const;

private:
  nlohmann::json _doc = nlohmann::json::object();
};

}  // namespace gluebound
