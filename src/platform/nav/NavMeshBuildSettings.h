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

  /// The largest grid a build takes: a level wider than this (or content far from the rest) would
  /// cost time and memory without bound, so it gets no mesh and an error saying why. A shipped
  /// level is well under a tenth of either.
  static constexpr int kMaxCellsPerSide = 4096;        ///< 819 m at the usual 0.2 m cell
  static constexpr long kMaxCells = 4096L * 2048L;     ///< about 335,000 m² at 0.2 m
};

}  // namespace gb
