/*
 * Turns the colliders of the loaded scenes into a single Detour tile and walks agents across it
 * with a DetourCrowd. A build flows one way: colliders become triangles tagged with an area,
 * Recast samples them into a height grid and reduces that to polygons, and Detour receives those
 * plus a query and a crowd. Building is lazy: position queries, placement and the frame step first
 * check a dirty flag and the scene load count. A step pushes agent settings into the crowd,
 * updates it, then copies positions and velocities back. An agent's crowd index is valid only for
 * the current crowd, so it is reset before that crowd is dropped and rewritten when a bigger one
 * takes over.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWalkable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsLayers.h"

namespace gb {
namespace {

// Recast reserves area 0 for "not walkable", so our area n is Recast's n + 1 until the polygons
// are made, where it becomes n again.
unsigned char RecastArea(int area) {
  // Out-of-range areas are clamped, not refused: 20 becomes 15 and is stored as 16, and -3 becomes
  // 0 and is stored as 1. The result therefore never collides with Recast's 0.
  return static_cast<unsigned char>(std::clamp(area, 0, NavMesh::kAreaCount - 1) + 1);
}

// Detour filters polygons by flags, not areas: each polygon carries the one flag of its area, so
// an area mask is the filter's include set.
unsigned short FlagsFor(int areaMask) {
  // Detour's polygon flags are 16 bits wide, one per area. `kAllAreas` (-1) becomes 0xffff and
  // admits every area; a mask of 0 admits no polygon.
  return static_cast<unsigned short>(areaMask & 0xffff);
}

constexpr int kMaxSearchNodes = 2048;
// DetourCrowd slows down in proportion to the distance left over its last two radii, so the last
// centimetres would take ever longer: closer than this counts as there.
constexpr float kArrivalEpsilon = 0.05f;
// How far from the asked-for point a destination may be snapped to the mesh.
constexpr float kDestinationHalfExtents[3] = {2.0f, 4.0f, 2.0f};

// Parallel arrays in the layout Recast reads: three floats per vertex, three indices and one area
// per triangle. Vertices are not shared between triangles, so the second triangle added uses
// indices 3, 4 and 5.
struct Geometry {
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> areas;

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(areas.size()); }

  // A walkable triangle too steep to stand on is kept as an obstacle.
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, unsigned char area,
                   float minNormalY) {
    // The winding matters: n.y / length is the cosine of the slope for a face turned upwards and
    // negative for one turned down, so undersides become obstacles. With a 45 degree limit
    // `minNormalY` is about 0.707; a 60 degree ramp gives 0.5 and is refused.
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    // A triangle without area has no normal, and the division below would be by zero.
    if (length <= 0) return;
    if (area != RC_NULL_AREA && n.y / length <= minNormalY) area = RC_NULL_AREA;
    int base = vertexCount();
    for (const glm::vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    areas.push_back(area);
  }

  // A box's six faces, each wound so that its normal points out of the box.
  void AddBox(const std::array<glm::vec3, 8>& corners, unsigned char area, float minNormalY) {
    // The mean of the eight corners (0.125 each) is a point inside the box that the faces can be
    // oriented against, even when the transform rotates or mirrors it.
    glm::vec3 middle(0.0f);
    for (const glm::vec3& c : corners) middle += c * 0.125f;
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : kFaces) {
      glm::vec3 q[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
      glm::vec3 faceMiddle = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
      // Swapping the second and fourth corners reverses the winding but keeps the outline. For an
      // unrotated unit box, face {0, 2, 6, 4} lies at -x while its cross product points to +x, so
      // the dot product is negative and it becomes {0, 4, 6, 2}. Without this a floor's top could
      // face down and be lost as ground.
      if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), faceMiddle - middle) < 0) std::swap(q[1], q[3]);
      AddTriangle(q[0], q[1], q[2], area, minNormalY);
      AddTriangle(q[0], q[2], q[3], area, minNormalY);
    }
  }
};

std::array<glm::vec3, 8> BoxCorners(const glm::mat4& toWorld, const glm::vec3& center,
                                    const glm::vec3& size) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs in the numbering `AddBox` expects: i = 5 (binary 101) gives +x,
    // -y, +z, so a box of size (2, 1, 2) around the origin has that corner at (1, -0.5, 1) before
    // the transform.
    glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    corners[static_cast<std::size_t>(i)] = glm::vec3(toWorld * glm::vec4(center + sign * size, 1.0f));
  }
  return corners;
}

// Level geometry only: triggers and colliders that move with a body are not ground.
Geometry GatherGeometry(Engine& engine, float minNormalY) {
  Geometry geometry;
  const int groundLayer = PhysicsLayers::NameToLayer("Ground");
  for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
    if (!collider->enabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
    GameObject& object = collider->gameObject();
    // Solid geometry starts as an obstacle and becomes ground only through the component or the
    // layer. The component is asked first, so its area wins on a "Ground" object that has both.
    unsigned char area = RC_NULL_AREA;
    if (auto* walkable = object.GetComponent<NavMeshWalkable>())
      area = RecastArea(walkable->area);
    else if (object.layer() == groundLayer)
      area = RecastArea(NavMesh::kWalkableArea);
    const glm::mat4 toWorld = object.transform().localToWorldMatrix();
    if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
      geometry.AddBox(BoxCorners(toWorld, box->center(), box->size()), area, minNormalY);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
      const auto& v = mesh->vertices();
      const auto& idx = mesh->indices();
      auto world = [&](int i) {
        return glm::vec3(toWorld * glm::vec4(v[static_cast<std::size_t>(i)], 1.0f));
      };
      // Testing t + 2 drops an incomplete last triple and handles an empty list without unsigned
      // underflow: seven indices give two triangles.
      for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        geometry.AddTriangle(world(idx[t]), world(idx[t + 1]), world(idx[t + 2]), area, minNormalY);
    } else {
      // Round shapes are small props on a level: their box is close enough to walk around.
      Bounds b = collider->bounds();
      // The bounds are used as world-space values, hence the identity matrix; applying the
      // object's transform as well would move the shape twice.
      geometry.AddBox(BoxCorners(glm::mat4(1.0f), b.center(), b.size()), area, minNormalY);
    }
  }
  return geometry;
}

// The grid Recast would sample the geometry on, and whether it passes the caps.
struct Grid {
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  int width = 0, height = 0;

  Grid(const Geometry& geometry, float cellSize) {
    // With no geometry everything stays zero, which counts as not too large, so callers have to
    // test for walkable ground separately.
    if (geometry.vertexCount() == 0) return;
    rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), bmin, bmax);
    // Computed in double: a level a thousand kilometres wide has more cells than an int holds.
    auto cells = [&](int axis) { return std::ceil((double(bmax[axis]) - double(bmin[axis])) / double(cellSize)); };
    // Both counts must be stored before `TooLarge` is called, because it reads them.
    cellsX = cells(0);
    cellsZ = cells(2);
    // Integer sizes are computed only once the caps hold, so the conversion to int cannot
    // overflow. A grid that is too large keeps width and height at 0.
    if (!TooLarge()) rcCalcGridSize(bmin, bmax, cellSize, &width, &height);
  }
  bool TooLarge() const {
    // Written as a negated "fits" test so that NaN counts as too large: a zero cell size over a
    // zero extent gives 0/0, every comparison with it is false, and the grid is refused. The
    // product is checked too, as two sides within their cap can still have too many cells
    // together.
    return !(cellsX <= NavMeshBuildSettings::kMaxCellsPerSide && cellsZ <= NavMeshBuildSettings::kMaxCellsPerSide &&
             cellsX * cellsZ <= double(NavMeshBuildSettings::kMaxCells));
  }
  std::string Describe(const std::string& level, float cellSize) const {
    char text[512];
    // The write is bounded by the buffer, so a very long level path cuts the message short.
    std::snprintf(text, sizeof text,
                  "%s: the navigation ground spans %.0f x %.0f m (from %.0f, %.0f to %.0f, %.0f), %.0f x %.0f "
                  "cells of %.2f m; a navigation mesh takes at most %d cells a side and %ld in all, so none is built",
                  level.c_str(), double(bmax[0]) - double(bmin[0]), double(bmax[2]) - double(bmin[2]),
                  double(bmin[0]), double(bmin[2]), double(bmax[0]), double(bmax[2]), cellsX, cellsZ,
                  double(cellSize), NavMeshBuildSettings::kMaxCellsPerSide, NavMeshBuildSettings::kMaxCells);
    return text;
  }

  double cellsX = 0, cellsZ = 0;
};

// These objects come from Recast's and Detour's own allocation functions and have to go back
// through the matching free function, not `delete`. One overload per type lets a single deleter
// serve every `RecastPtr`.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

}  // namespace

// Declaration order matters: members are destroyed in reverse, so the crowd and the query go
// before the mesh they point into. `Clear` follows the same order by hand.
struct NavMesh::Impl {
  RecastPtr<dtNavMesh> mesh;
  RecastPtr<dtNavMeshQuery> query;
  RecastPtr<dtCrowd> crowd;
  int crowdCapacity = 0;
  int placed = 0;  // agents in the crowd
  // Area mask of each crowd filter slot, meaningful for the first `filterCount` entries. It is
  // kept outside the crowd so that a replacement crowd can be given the same slots and the agents'
  // slot numbers stay valid.
  std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
  int filterCount = 0;

  // Agents are not told about this: whoever clears a crowd with agents in it must `Unplace` them
  // first, or their indices would point into a crowd that is gone.
  void Clear() {
    crowd.reset();
    crowdCapacity = 0;
    placed = 0;
    query.reset();
    mesh.reset();
    filterCount = 0;
  }

  // Recast's pipeline for one tile covering the whole level.
  bool Build(const Geometry& geometry, const NavMeshBuildSettings& s, int agents) {
    // The false argument turns off Recast's logging and timers.
    rcContext context(false);
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Metres become whole cells, rounded to the stricter side: height and radius up, climb down.
    // With 0.25 m cells a height of 1.8 needs 8 cells (7.2 rounded up), while a climb of 0.4
    // allows 1 (1.6 rounded down).
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    config.maxSimplificationError = 1.3f;
    // Region sizes are counted in cells, so their area in metres changes with the cell size: at
    // 0.25 m, 64 cells are 4 square metres and 400 are 25. Smaller isolated patches are dropped,
    // and regions under the second limit are merged into neighbours where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Six is also the most vertices a Detour polygon holds; `dtCreateNavMeshData` refuses a larger
    // value.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 6.0f * s.cellSize;
    config.detailSampleMaxError = s.cellHeight;
    const Grid grid(geometry, config.cs);
    if (grid.TooLarge()) return false;
    rcVcopy(config.bmin, grid.bmin);
    rcVcopy(config.bmax, grid.bmax);
    config.width = grid.width;
    config.height = grid.height;

    RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
    if (!heightfield || !rcCreateHeightfield(&context, *heightfield, config.width, config.height, config.bmin,
                                             config.bmax, config.cs, config.ch))
      return false;
    // The `RC_NULL_AREA` triangles are rasterized as well: they fill space nobody may stand on,
    // which is what cuts obstacles out of the ground.
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.vertexCount(),
                              geometry.triangles.data(), geometry.areas.data(), geometry.triangleCount(),
                              *heightfield, config.walkableClimb))
      return false;
    // The order counts. This first filter can turn unwalkable spans walkable, such as a kerb
    // within climbing height, and the next two then remove ledges and places without headroom. Run
    // last, it could bring back spans they had rejected.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *heightfield);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb,
                                               *heightfield, *compact))
      return false;
    // The compact field carries everything the later stages read, so the larger structure's memory
    // is released before they allocate theirs.
    heightfield.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that paths can
    // be planned for the agent's centre alone. This must precede the regions, which are formed
    // from what is left.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return false;
    // `rcBuildRegions` grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&context, *compact)) return false;
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) return false;

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
      return false;
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys)) return false;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail))
      return false;
    // Ground can vanish completely here, for example a strip narrower than the agent after
    // erosion. That counts as a failed build.
    if (polys->npolys == 0) return false;

    for (int i = 0; i < polys->npolys; ++i) {
      // Undoes the offset of `RecastArea` and gives the polygon its filter flag: area 3 arrives as
      // 4, is stored as 3 and gets flag 8. The highest area, 15, gives 32768, which still fits the
      // 16-bit flags.
      int area = std::max(0, polys->areas[i] - 1);
      polys->areas[i] = static_cast<unsigned char>(area);
      polys->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in world units, unlike the cell counts in `config`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;

    mesh.reset(dtAllocNavMesh());
    // `DT_TILE_FREE_DATA` hands the buffer to the mesh once init succeeds. After a failure it
    // still belongs to this function and is freed here; the half-made mesh is left for the
    // caller's `Clear`.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
      dtFree(data);
      return false;
    }
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) return false;
    // Slot 0 is the filter for all areas. A new Detour filter already includes every flag, so only
    // the mask is recorded, and `FilterFor` can fall back on this slot.
    filterMasks[0] = NavMesh::kAllAreas;
    filterCount = 1;
    // Sized for the agents already registered, which avoids growing during the first step: 600
    // agents take 256 to 512 to 1024. Doubling stops at `kMaxAgents`.
    int capacity = NavMesh::kInitialCrowdCapacity;
    while (capacity < agents && capacity < NavMesh::kMaxAgents) capacity *= 2;
    crowd = MakeCrowd(capacity, s);
    return crowd != nullptr;
  }

  // An empty crowd on the mesh with this impl's filters.
  RecastPtr<dtCrowd> MakeCrowd(int capacity, const NavMeshBuildSettings& s) {
    RecastPtr<dtCrowd> made(dtAllocCrowd());
    if (!made || !made->init(capacity, std::max(2.0f, s.agentRadius * 2.0f), mesh.get())) return nullptr;
    // Starts at 1 because slot 0 keeps its default. During a build there are no others yet; when
    // the crowd grows, this restores the slots in use.
    for (int i = 1; i < filterCount; ++i)
      made->getEditableFilter(i)->setIncludeFlags(FlagsFor(filterMasks[static_cast<std::size_t>(i)]));
    // Recorded before the caller installs the crowd, so a successful result has to become `crowd`.
    crowdCapacity = capacity;
    return made;
  }
};

NavMesh& NavMesh::Of(Engine& engine) {
  if (auto* mesh = engine.FindService<NavMesh>()) return *mesh;
  return engine.AddService(std::make_unique<NavMesh>(engine));
}

NavMesh::NavMesh(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
  _phaseHandler = engine.AddPhaseHandler(FramePhase::Navigation, [this] { Step(_engine.time().deltaTime); });
}

NavMesh::~NavMesh() {
  // The handler captures `this`, so it must not outlive the object.
  _engine.RemovePhaseHandler(_phaseHandler);
}

dtCrowd* NavMesh::detourCrowd() {
  return _impl->crowd.get();
}

int NavMesh::crowdCapacity() const { return _impl->crowd ? _impl->crowdCapacity : 0; }

bool NavMesh::built() const {
  return _impl->mesh != nullptr;
}

int NavMesh::polygonCount() const {
  if (!_impl->mesh) return 0;
  const dtNavMesh& mesh = *_impl->mesh;
  int count = 0;
  // A tile slot without a header holds no data.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

bool NavMesh::Rebuild() {
  // Both markers are updated before the build, so a failed one is not repeated on every query and
  // frame: the next attempt waits for `MarkDirty`, another scene load or a direct call.
  _dirty = false;
  _scenesLoadedAtBuild = _engine.scenes().loadHistory().size();
  // Has to happen while the old crowd still exists. Destinations survive this, and `TryPlace` asks
  // for them again on the new mesh.
  for (NavMeshAgent* agent : _agents) Unplace(*agent);
  _impl->Clear();

  auto start = std::chrono::steady_clock::now();
  const float minNormalY = std::cos(glm::radians(settings.agentMaxSlope));
  Geometry geometry = GatherGeometry(_engine, minNormalY);
  // A scene without any walkable triangle is not an error: the function returns false and logs
  // nothing.
  bool walkable = std::any_of(geometry.areas.begin(), geometry.areas.end(),
                              [](unsigned char a) { return a != RC_NULL_AREA; });
  const Grid grid(geometry, settings.cellSize);
  bool ok = walkable && !grid.TooLarge() && _impl->Build(geometry, settings, static_cast<int>(_agents.size()));
  // Failed builds are timed too, and the time includes gathering the colliders.
  _buildTimesMs.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  if (!ok) {
    // `Build` can fail after the mesh or query was made; clearing again keeps a partial result
    // from passing for a built mesh.
    _impl->Clear();
    if (walkable && grid.TooLarge())
      Log::Error("NavMesh: " + grid.Describe(LevelName(), settings.cellSize));
    else if (walkable)
      Log::Error("NavMesh: the walkable ground could not be turned into a navigation mesh");
  }
  return ok;
}

std::string NavMesh::LevelName() const {
  const Scene* scene = _engine.scenes().GetActiveScene();
  if (!scene) return "the level";
  return scene->path().empty() ? scene->name() : scene->path();
}

std::string NavMesh::GridTooLarge(Engine& engine, const NavMeshBuildSettings& settings, const std::string& level) {
  // Gathers the same geometry as `Rebuild`, so both reach the same verdict. Obstacles count
  // towards the extent, not just walkable ground.
  const Grid grid(GatherGeometry(engine, std::cos(glm::radians(settings.agentMaxSlope))), settings.cellSize);
  return grid.TooLarge() ? grid.Describe(level, settings.cellSize) : std::string();
}

void NavMesh::EnsureBuilt() {
  if (_dirty || _engine.scenes().loadHistory().size() != _scenesLoadedAtBuild) Rebuild();
}

bool NavMesh::SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
  // The result is reset first, so a caller never sees an earlier hit after a false return.
  hit = NavMeshHit{};
  EnsureBuilt();
  if (!_impl->query || maxDistance < 0) return false;
  dtQueryFilter filter;
  filter.setIncludeFlags(FlagsFor(areaMask));
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  // Finding nothing is not a failure status in Detour: the call succeeds and leaves `ref` at 0, so
  // both have to be checked.
  if (dtStatusFailed(_impl->query->findNearestPoly(&position.x, extents, &filter, &ref, &nearest.x)) ||
      ref == 0)
    return false;
  // The search box reaches further than the sphere in its corners.
  float distance = glm::distance(position, nearest);
  // With a maximum of 1, a point 0.9 away along both x and z fits the box but is about 1.27 away,
  // and is refused.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  _impl->mesh->getPolyArea(ref, &area);
  hit.position = nearest;
  hit.distance = distance;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

int NavMesh::FilterFor(int areaMask) {
  // Agents with the same mask share a slot. Slots are not given back one by one; they last until
  // the mesh is cleared.
  for (int i = 0; i < _impl->filterCount; ++i)
    if (_impl->filterMasks[static_cast<std::size_t>(i)] == areaMask) return i;
  if (_impl->filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    Log::Warning("NavMesh: too many different agent area masks; one walks on every area");
    return 0;
  }
  int slot = _impl->filterCount++;
  _impl->filterMasks[static_cast<std::size_t>(slot)] = areaMask;
  // Needs a crowd; the callers have made sure there is one.
  _impl->crowd->getEditableFilter(slot)->setIncludeFlags(FlagsFor(areaMask));
  return slot;
}

void NavMesh::AddAgent(NavMeshAgent& agent) {
  // Registration only: the agent enters the crowd in a later `TryPlace`. The list holds raw
  // pointers, so an agent must be removed before it is destroyed.
  agent._mesh = this;
  _agents.push_back(&agent);
}

void NavMesh::RemoveAgent(NavMeshAgent& agent) {
  Unplace(agent);
  agent._mesh = nullptr;
  std::erase(_agents, &agent);
}

bool NavMesh::TryPlace(NavMeshAgent& agent) {
  EnsureBuilt();
  // True for an agent that is already placed, false for an unplaced one when there is no crowd.
  if (!_impl->crowd || agent._crowdIndex >= 0) return agent._crowdIndex >= 0;
  const glm::vec3 position = agent.transform().position();
  const float extents[3] = {agent.radius, NavMeshAgent::kPlacementHeight, agent.radius};
  dtQueryFilter filter;
  filter.setIncludeFlags(FlagsFor(agent.areaMask));
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  if (dtStatusFailed(_impl->query->findNearestPoly(&position.x, extents, &filter, &ref, &nearest.x)) ||
      ref == 0)
    return false;
  // Detour picks polygons whose bounds touch the search box, so on a large slope the nearest point
  // can still lie outside it vertically.
  if (std::abs(nearest.y - position.y) > NavMeshAgent::kPlacementHeight) return false;
  if (_impl->placed >= _impl->crowdCapacity && !GrowCrowd(_impl->placed + 1)) return false;

  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  params.maxSpeed = agent.speed;
  // The ranges scale with the agent's size: a radius of 0.5 looks 6 m around for neighbours and 15
  // m ahead when shortening its path.
  params.collisionQueryRange = agent.radius * 12.0f;
  params.pathOptimizationRange = agent.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = static_cast<unsigned char>(FilterFor(agent.areaMask));
  int index = _impl->crowd->addAgent(&nearest.x, &params);
  if (index < 0) return false;
  ++_impl->placed;
  agent._crowdIndex = index;
  // The object is snapped onto the mesh and the same point remembered, otherwise the next `Step`
  // would take the snap for a teleport.
  agent._lastPosition = nearest;
  agent.transform().SetPosition(nearest);
  // A new crowd slot has no target, so a destination set earlier, or held through a rebuild or
  // teleport, must be requested again.
  if (agent._hasDestination) agent._destinationChanged = true;
  return true;
}

void NavMesh::Unplace(NavMeshAgent& agent) {
  if (agent._crowdIndex >= 0 && _impl->crowd) {
    _impl->crowd->removeAgent(agent._crowdIndex);
    --_impl->placed;
  }
  // Reset even without a crowd, so calling this on an unplaced agent does no harm. The destination
  // is left alone.
  agent._crowdIndex = -1;
  agent._velocity = glm::vec3(0.0f);
}

bool NavMesh::GrowCrowd(int wanted) {
  // At least 1, since doubling 0 would loop forever. Going from 256 to 257 agents gives 512.
  int capacity = std::max(1, _impl->crowdCapacity);
  while (capacity < wanted && capacity < kMaxAgents) capacity *= 2;
  if (capacity < wanted) {
    if (!_toldCrowdFull) {
      _toldCrowdFull = true;
      Log::Warning("NavMesh: " + std::to_string(_agents.size()) + " agents asked for a crowd that takes at most " +
                   std::to_string(kMaxAgents) + "; the rest stand still");
    }
    return false;
  }
  RecastPtr<dtCrowd> grown = _impl->MakeCrowd(capacity, settings);
  if (!grown) {
    Log::Error("NavMesh: no room for a crowd of " + std::to_string(capacity) + " agents");
    return false;
  }
  // Placed agents move over in the order they joined, so a run repeats; each keeps its corridor
  // and target, and walks on from where it was at the speed it had.
  dtCrowd& old = *_impl->crowd;
  for (NavMeshAgent* agent : _agents) {
    if (agent->_crowdIndex < 0) continue;
    const dtCrowdAgent& from = *old.getAgent(agent->_crowdIndex);
    // `addAgent` gives a fresh agent whose index may differ from the old one, so path, target and
    // velocities are copied separately below.
    const int index = grown->addAgent(from.npos, &from.params);
    dtCrowdAgent& to = *grown->getEditableAgent(index);
    // The polygon references in the corridor stay valid because only the crowd is replaced, not
    // the mesh.
    to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    if (from.targetState != DT_CROWDAGENT_TARGET_NONE && from.targetRef)
      grown->requestMoveTarget(index, from.targetRef, from.targetPos);
    dtVcopy(to.vel, from.vel);
    dtVcopy(to.dvel, from.dvel);
    dtVcopy(to.nvel, from.nvel);
    agent->_crowdIndex = index;
  }
  // The old crowd is freed here, after the last read from it. References to it held by a caller
  // are dead from now on, which is why `Step` fetches the crowd again.
  _impl->crowd = std::move(grown);
  return true;
}

void NavMesh::MoveAgent(NavMeshAgent& agent, const glm::vec3& offset) {
  if (agent._crowdIndex < 0) return;
  dtCrowdAgent* a = _impl->crowd->getEditableAgent(agent._crowdIndex);
  const dtQueryFilter* filter = _impl->crowd->getFilter(a->params.queryFilterType);
  glm::vec3 target = glm::vec3(a->npos[0], a->npos[1], a->npos[2]) + offset;
  // The corridor slides the point along the mesh surface, so an offset that leads over an edge
  // ends at the edge. The corridor's own position is then copied back to keep both in agreement.
  a->corridor.movePosition(&target.x, _impl->query.get(), filter);
  dtVcopy(a->npos, a->corridor.getPos());
  agent._lastPosition = glm::vec3(a->npos[0], a->npos[1], a->npos[2]);
  agent.transform().SetPosition(agent._lastPosition);
}

void NavMesh::StopAgent(NavMeshAgent& agent) {
  if (agent._crowdIndex < 0) return;
  _impl->crowd->resetMoveTarget(agent._crowdIndex);
  dtCrowdAgent* a = _impl->crowd->getEditableAgent(agent._crowdIndex);
  // All three velocities are cleared, because resetting the target alone would let the agent coast
  // to a halt. The destination and arrival flags are left to the caller.
  dtVset(a->vel, 0, 0, 0);
  dtVset(a->dvel, 0, 0, 0);
  dtVset(a->nvel, 0, 0, 0);
  agent._velocity = glm::vec3(0.0f);
}

namespace {

// Along the corners the crowd steers by; past the last one that is not the end, straight on.
float PathLeft(const dtCrowdAgent& a) {
  glm::vec3 from(a.npos[0], a.npos[1], a.npos[2]);
  float length = 0;
  for (int i = 0; i < a.ncorners; ++i) {
    glm::vec3 corner(a.cornerVerts[i * 3], a.cornerVerts[i * 3 + 1], a.cornerVerts[i * 3 + 2]);
    length += glm::distance(from, corner);
    from = corner;
  }
  // From (0,0,0) by corners (3,0,0) and (3,0,4) to a target at (3,0,10), the corners give 3 + 4
  // and this adds 6, making 13. If the last corner is the path's end, nothing is added. Testing
  // for no corners first also avoids reading flag -1.
  if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
    length += glm::distance(from, glm::vec3(a.targetPos[0], a.targetPos[1], a.targetPos[2]));
  return length;
}

}  // namespace

void NavMesh::Step(float deltaTime) {
  EnsureBuilt();
  if (!_impl->crowd) return;

  for (NavMeshAgent* agent : _agents) {
    // Someone else moved the object (a teleport): the agent starts again from there.
    if (agent->_crowdIndex >= 0 && glm::distance(agent->transform().position(), agent->_lastPosition) > 1e-4f)
      Unplace(*agent);
    // An agent with no mesh nearby is tried again each step; one just taken out after a teleport
    // is put back in the same step.
    if (!TryPlace(*agent)) continue;
    dtCrowd& crowd = *_impl->crowd;  // placing may have moved everyone into a bigger crowd

    // Starting from the current parameters keeps what `TryPlace` set once, such as ranges and
    // update flags, while changes to the fields below take effect every step.
    dtCrowdAgentParams params = crowd.getAgent(agent->_crowdIndex)->params;
    params.radius = agent->radius;
    params.height = agent->height;
    params.maxAcceleration = agent->acceleration;
    params.maxSpeed = agent->speed;
    // Slow enough to come to a halt at the stopping distance decelerating at `acceleration`.
    if (agent->autoBraking && agent->_hasDestination && !agent->_arrived) {
      // From v² = 2ad: with acceleration 8, 1.5 m left and a stopping distance of 0.5, the room is
      // 1 m and the limit is 4 m/s; at 0.25 m of room it is 2. Inside the stopping distance the
      // room is 0, so the limit is 0 as well.
      float brakingRoom = std::max(0.0f, agent->_remaining - agent->stoppingDistance);
      params.maxSpeed = std::min(agent->speed, std::sqrt(2.0f * agent->acceleration * brakingRoom));
    }
    params.queryFilterType = static_cast<unsigned char>(FilterFor(agent->areaMask));
    crowd.updateAgentParameters(agent->_crowdIndex, &params);

    if (agent->_destinationChanged) {
      agent->_destinationChanged = false;
      const dtQueryFilter* filter = crowd.getFilter(params.queryFilterType);
      dtPolyRef ref = 0;
      glm::vec3 nearest(0.0f);
      // The status is not needed: `ref` stays 0 unless a polygon within reach passes the agent's
      // own filter.
      _impl->query->findNearestPoly(&agent->_destination.x, kDestinationHalfExtents, filter, &ref,
                                    &nearest.x);
      if (ref != 0) {
        crowd.requestMoveTarget(agent->_crowdIndex, ref, &nearest.x);
        const dtCrowdAgent* a = crowd.getAgent(agent->_crowdIndex);
        // A straight-line estimate for braking to use until the crowd has a valid path and
        // `PathLeft` can measure it.
        agent->_remaining = glm::distance(glm::vec3(a->npos[0], a->npos[1], a->npos[2]), nearest);
      } else {
        StopAgent(*agent);
        agent->_hasDestination = false;
      }
    }
  }

  dtCrowd& crowd = *_impl->crowd;
  // With no time passing the crowd is not updated, but the positions below are still written.
  if (deltaTime > 0) crowd.update(deltaTime, nullptr);

  for (NavMeshAgent* agent : _agents) {
    if (agent->_crowdIndex < 0) continue;
    const dtCrowdAgent& a = *crowd.getAgent(agent->_crowdIndex);
    // While the path request is pending, the corners do not yet describe the route, so arrival is
    // not judged.
    if (agent->_hasDestination && !agent->_arrived && a.targetState == DT_CROWDAGENT_TARGET_VALID) {
      agent->_remaining = PathLeft(a);
      if (agent->_remaining <= std::max(agent->stoppingDistance, kArrivalEpsilon)) {
        agent->_arrived = true;
        // `a` refers to the live crowd agent, so the velocity read below is already zero in the
        // step of arrival.
        StopAgent(*agent);
      }
    }
    glm::vec3 position(a.npos[0], a.npos[1], a.npos[2]);
    agent->_velocity = glm::vec3(a.vel[0], a.vel[1], a.vel[2]);
    agent->_lastPosition = position;
    Transform& transform = agent->transform();
    transform.SetPosition(position);
    // The vertical part is dropped so that agents stay upright on slopes; this also keeps the
    // direction from ever being parallel to the up vector.
    glm::vec3 heading(agent->_velocity.x, 0.0f, agent->_velocity.z);
    if (agent->updateRotation && glm::length(heading) > 1e-3f && deltaTime > 0) {
      // `quatLookAt` turns -Z towards the given direction, so passing the negated heading makes +Z
      // face the movement.
      glm::quat wanted = glm::quatLookAt(glm::normalize(-heading), glm::vec3(0, 1, 0));
      glm::quat current = transform.rotation();
      // A quaternion and its negative are the same rotation, so the absolute value gives the
      // shorter angle; the minimum keeps rounding from pushing `acos` out of its range.
      float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(current, wanted)))));
      float step = agent->angularSpeed * deltaTime;
      // At 120 degrees per second and 0.05 s the step is 6 degrees: a 90 degree turn advances by
      // 6/90 of the way. An angle of 0 takes the first branch, so the division is never by zero.
      transform.SetRotation(angle <= step ? wanted : glm::slerp(current, wanted, step / angle));
    }
  }
}

}  // namespace gb
