/*
 * Keeps the counts in a service owned by the engine, so two engines never mix theirs. Note asks
 * for that service and fills it, while All only looks for it and otherwise returns one shared
 * empty map.
 */
#include "gluebound/props/PropActions.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"

namespace gluebound {

namespace {

class PropActionCounts : public gb::EngineService {
public:
  explicit PropActionCounts(gb::Engine&) {}
  PropActions::Counts counts;
};

}  // namespace

void PropActions::Note(gb::Engine& engine, std::string_view kind) {
  PropActions::Counts& counts = engine.Service<PropActionCounts>().counts;
  // The map's transparent comparator allows a search by string_view, so a key string is built only
  // for a kind's first action.
  if (auto it = counts.find(kind); it != counts.end()) {
    ++it->second;
  } else {
    counts.emplace(std::string(kind), 1);
  }
}

const PropActions::Counts& PropActions::All(const gb::Engine& engine) {
  static const PropActions::Counts kNone;
  const PropActionCounts* service = engine.FindService<PropActionCounts>();
  return service ? service->counts : kNone;
}

}  // namespace gluebound
