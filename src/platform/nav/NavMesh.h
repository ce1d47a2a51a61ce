#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshHit.h"

class dtCrowd;

namespace gb {

class NavMeshAgent;

/// The navigation mesh of one engine and the crowd of agents walking on it, over Recast, Detour
/// and DetourCrowd. The mesh is built from the enabled colliders of the loaded scenes: those on
/// the "Ground" layer or on an object marked `NavMeshWalkable` are walkable ground, the other
/// solid colliders are obstacles cut out of it. It is built on first need, again on the first need
/// after a scene (a level) has loaded, and after `MarkDirty` or `Rebuild`. Agents step once a frame in
/// `FramePhase::Navigation`, right after `Update`, on the frame's scaled time, so a run with the same inputs
/// repeats to the bit.
///
/// Areas: every walkable polygon is in area 0 (`kWalkableArea`); an area mask has bit n for
/// area n. The "Ground" layer is number 1, so a mask equal to that layer number selects the
/// walkable area.
class NavMesh : public EngineService {
public:
  static constexpr int kWalkableArea = 0;
  static constexpr int kAreaCount = 16;
  static constexpr int kAllAreas = -1;
  /// The crowd is made for this many agents and doubles as more join, up to `kMaxAgents`; an
  /// agent past that stands still, and the mesh says so once with the number asked for.
  static constexpr int kInitialCrowdCapacity = 256;
  static constexpr int kMaxAgents = 8192;

  /// The engine's navigation mesh, made on first use (empty until built).
  static NavMesh& Of(Engine& engine);
  /// The engine's navigation mesh if one was made, for readers that must not make one.
  static NavMesh* Find(Engine& engine) { return engine.FindService<NavMesh>(); }

  explicit NavMesh(Engine& engine);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  NavMeshBuildSettings settings;

  /// Builds the mesh from the scene now; agents on it are placed again on the new one.
  /// Returns false (and leaves an empty mesh) when there is no walkable ground, or when the
  /// ground's grid would pass the caps of `NavMeshBuildSettings` (an error says so).
  bool Rebuild();
  /// Why the loaded objects of `engine` are too large to build a mesh from with `settings`
  /// (naming `level`, its extent and its grid), or empty when they are not; also for the asset
  /// checker, whose objects never run a hook.
  static std::string GridTooLarge(Engine& engine, const NavMeshBuildSettings& settings, const std::string& level);
  /// Asks for a build before the next query or step (a level was loaded or its ground changed).
  void MarkDirty() { _dirty = true; }
  bool built() const;
  /// Polygons of the current mesh (0 when empty).
  int polygonCount() const;
  /// Wall-clock milliseconds each build took, in build order, for the run report.
  const std::vector<double>& buildTimesMs() const { return _buildTimesMs; }

  /// The point of the mesh nearest to `position` within `maxDistance`, on polygons whose area is
  /// in `areaMask`. False when there is none.
  bool SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance,
                      int areaMask = kAllAreas);

  /// Steps every agent by `deltaTime` seconds (the engine does this once a frame).
  void Step(float deltaTime);

  /// The crowd under the agents (null until built), for measuring this layer against it.
  dtCrowd* detourCrowd();
  /// How many agents the crowd has room for now (0 until built).
  int crowdCapacity() const;

private:
  friend class NavMeshAgent;
  struct Impl;

  void EnsureBuilt();
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  /// Puts the agent into the crowd at its object's position when the mesh is close enough.
  bool TryPlace(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  /// A crowd with room for at least `wanted` agents, the placed ones moved into it with their
  /// paths, targets and velocities. False (and the crowd left as it was) past `kMaxAgents`.
  bool GrowCrowd(int wanted);
  void MoveAgent(NavMeshAgent& agent, const glm::vec3& offset);
  void StopAgent(NavMeshAgent& agent);
  /// The active scene's path (or name), for messages.
  std::string LevelName() const;
  /// The crowd's query filter slot for an area mask.
  int FilterFor(int areaMask);

  Engine& _engine;
  std::unique_ptr<Impl> _impl;
  std::vector<NavMeshAgent*> _agents;  // enabled agents, in the order they were enabled
  std::vector<double> _buildTimesMs;
  int _phaseHandler = 0;
  bool _dirty = true;
  bool _toldCrowdFull = false;
  std::size_t _scenesLoadedAtBuild = 0;
};

}  // namespace gb
