/*
 * Keeps the lines already logged in a set held by an engine service, so a repeated line ends at
 * the look-up and a new one is stored, then logged.
 */
#include "gluebound/framework/helpers/MissingPartLog.h"

#include <functional>
#include <string>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/core/Log.h"

namespace gluebound {

namespace {

// `is_transparent`, together with `std::equal_to<>`, lets `find` take the string_view itself,
// without building a std::string first.
struct LineHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view line) const noexcept { return std::hash<std::string_view>{}(line); }
};

class MissingPartLines : public gb::EngineService {
public:
  explicit MissingPartLines(gb::Engine&) {}
  std::unordered_set<std::string, LineHash, std::equal_to<>> written;
};

}  // namespace

void LogMissingPartOnce(gb::Engine& engine, std::string_view line) {
  auto& written = engine.Service<MissingPartLines>().written;
  if (written.find(line) != written.end()) return;
  gb::Log::Info(*written.emplace(line).first);
}

}  // namespace gluebound
