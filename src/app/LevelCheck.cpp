#include "app/LevelCheck.h"

#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/QuietScene.h"
#include "gluebound/enemies/NavMeshAgentMediator.h"
#include "gluebound/stages/StageRV.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/JsonFile.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace gluebound {
namespace {

bool IsTemplate(const std::string& file) {
  for (const std::filesystem::path& part : std::filesystem::path(file))
    if (part == "templates") return true;
  return false;
}

}  // namespace

namespace {

std::string OverlapWarning(const std::string& file, gb::PhysicsWorld& physics) {
  constexpr std::size_t kNamed = 3;
  std::size_t found = 0;
  const auto pairs = physics.StartingOverlaps(kNamed, &found);
  if (pairs.empty()) return {};
  std::string names;
  for (const auto& [a, b] : pairs)
    names += (names.empty() ? "" : ", ") + a->gameObject().name() + " and " + b->gameObject().name();
  const std::string count = found >= 1000 ? "1000 or more" : std::to_string(found);
  return file + ": " + count + (found == 1 ? " pair" : " pairs") + " of dynamic bodies start inside each other (" +
         names + (found > pairs.size() ? ", ..." : "") + "); they fly apart at the first step, and every such pair " +
         "costs a contact";
}

}  // namespace

std::vector<std::string> CheckSceneInPlay(const std::string& file, const std::string& assetRoot,
                                          std::vector<std::string>* warnings) {
  std::vector<std::string> messages;
  if (IsTemplate(file)) return messages;
  try {
    const nlohmann::json json = gb::ReadJsonFile(file);
    if (!json.is_object() || !json.contains("objects")) return messages;
    // A level woken alone misses the boot scene and says so; that is no defect of the file.
    gb::LogCapture quiet;
    QuietScene scene(assetRoot);
    gb::Engine& engine = scene.engine();
    scene.Build(file, "check");
    // A rescue stage that lacks its victim or hazard can only be refused.
    for (const StageRV* stage : engine.FindObjectsOfType<StageRV>(/*includeInactive=*/true))
      if (std::string missing = stage->Missing(); !missing.empty())
        messages.push_back(file + ": rescue stage '" + stage->gameObject().name() + "' has " + missing);
    if (warnings)
      if (std::string overlap = OverlapWarning(file, gb::PhysicsWorld::Of(engine)); !overlap.empty())
        warnings->push_back(std::move(overlap));
    gb::NavMesh& mesh = gb::NavMesh::Of(engine);
    if (std::string tooLarge = gb::NavMesh::GridTooLarge(engine, mesh.settings, file); !tooLarge.empty()) {
      messages.push_back(std::move(tooLarge));
      return messages;
    }
    if (!mesh.Rebuild()) return messages;  // no walkable ground: nothing to stand off
    // The same test the enemy makes when it first looks for the ground.
    const int groundMask = gb::PhysicsLayers::NameToLayer("Ground");
    for (const NavMeshAgentMediator* mediator : engine.FindObjectsOfType<NavMeshAgentMediator>(/*includeInactive=*/true)) {
      gb::NavMeshHit hit;
      if (!mesh.SamplePosition(mediator->transform().position(), hit, NavMeshAgentMediator::kSampleDistance, groundMask))
        messages.push_back(file + ": " + NavMeshAgentMediator::OffMeshMessage(mediator->gameObject()));
    }
  } catch (const std::exception&) {
    // A file that does not build is reported by the asset checker.
  }
  return messages;
}

}  // namespace gluebound
