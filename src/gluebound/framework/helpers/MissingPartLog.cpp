/*
 * Keeps the text already written in a set held by an engine service, so each engine has its own
 * memory of it.
 */
#include "gluebound/framework/helpers/MissingPartLog.h"

#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/core/Log.h"

namespace gluebound {

namespace {

class MissingPartLines : public gb::EngineService {
public:
  explicit MissingPartLines(gb::Engine&) {}
  std::unordered_set<std::string> written;
};

}  // namespace

void LogMissingPartOnce(gb::Engine& engine, const std::string& line) {
  // insert gives second as false for text already in the set, so a repeat logs nothing.
  if (engine.Service<MissingPartLines>().written.insert(line).second) gb::Log::Info(line);
}

}  // namespace gluebound
