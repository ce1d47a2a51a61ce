#pragma once

namespace gb {

/// The agent a navigation mesh is built for, and the size of the grid its geometry is sampled on.
/// Walkable ground is eroded by `agentRadius`, so agents of that size keep clear of walls.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;   ///< highest step the agent walks up
  float agentMaxSlope = 45.0f;  ///< degrees
  float cellSize = 0.2f;        ///< horizontal grid step: radius / 2.5, the usual Recast rule
  float cellHeight = 0.1f;      ///< vertical grid step
};

}  // namespace gb
