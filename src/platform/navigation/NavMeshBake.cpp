// Single-tile Recast build. Runs on any thread: it touches nothing but its own inputs and outputs.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshImpl.h"

namespace engine {
namespace {

// Bake writes this flag into polygons and Adopt makes the query filter require it, so both must
// use the same value; a polygon whose flags are 0 is never matched by the filter.
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxQueryNodes = 4096;

// One deleter with an overload per Recast type, so each early return in Bake releases whatever has
// been built so far through the matching Recast function.
struct FreeRecast {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, FreeRecast>;

// Turns settings in world units into Recast's voxel counts. It divides by both cell sizes and
// reads the first vertex, so the caller must have ruled out zero sizes and an empty vertex list,
// as Bake does.
rcConfig MakeConfig(const NavMeshSettings& s, const std::vector<glm::vec3>& vertices) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
  // Height rounds up and climb rounds down, so voxel rounding never lets the agent through a gap
  // too low or up a step too high: with 0.2 cells, a height of 1.7 gives 9 voxels and a climb of
  // 0.5 gives 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  // The small slack keeps a quotient just over a whole number, such as 3.00001, from rounding up
  // to 4 cells and eroding one ring too many.
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  // Twelve world units expressed in cells, for example 48 cells at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so their world size follows the cell size: 64 cells of 0.25
  // cover 4 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 6.0f * s.cellSize;  // Recast's detail pass misbehaves with 0
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(&vertices[0].x, static_cast<int>(vertices.size()), cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Reports full progress on failure too, so a caller waiting for 1 is not left hanging; the null
// result is what tells failure from success.
std::shared_ptr<NavMesh> Fail(const std::function<void(float)>& progress) {
  if (progress) progress(1.0f);
  return nullptr;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Bake(const NavMeshSource& source, const NavMeshSettings& settings,
                                       const std::function<void(float)>& progress) {
  const auto report = [&](float value) {
    if (progress) progress(value);
  };
  report(0.0f);
  const int vertexCount = static_cast<int>(source.vertices.size());
  const int triangleCount = static_cast<int>(source.indices.size() / 3);
  if (vertexCount == 0 || triangleCount == 0 || settings.cellSize <= 0 || settings.cellHeight <= 0)
    return Fail(progress);
  // Recast uses the indices to address the vertices without checking them, so one bad index would
  // read outside the array.
  for (const int index : source.indices)
    if (index < 0 || index >= vertexCount) return Fail(progress);

  rcContext ctx(false);
  rcConfig cfg = MakeConfig(settings, source.vertices);
  const float* verts = &source.vertices[0].x;
  const int* tris = source.indices.data();

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(progress);
  // Triangles start as unwalkable and only those within the slope limit are marked. Steep ones are
  // still rasterized, so they go on blocking the space they fill.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, tris, triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, vertexCount, tris, areas.data(), triangleCount, *solid, cfg.walkableClimb))
    return Fail(progress);
  report(0.2f);

  // The order matters: the first filter makes low obstacles walkable when they can be stepped
  // onto, and run after the ledge filter it could restore spans that one had just rejected.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail(progress);
  solid.reset();
  // Shrinks the walkable area by the agent's radius, so that afterwards the agent can be treated
  // as a point that may go right up to a polygon's edge.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(progress);
  report(0.35f);

  // The region builder floods outward using these distances, so the field has to exist first.
  if (!rcBuildDistanceField(&ctx, *chf)) return Fail(progress);
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail(progress);
  report(0.6f);

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours, RC_CONTOUR_TESS_WALL_EDGES))
    return Fail(progress);
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail(progress);
  contours.reset();
  // Nothing walkable survived the filters and erosion; that counts as a failed bake, not as an
  // empty mesh.
  if (polys->npolys == 0) return Fail(progress);
  report(0.75f);

  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return Fail(progress);
  // The compact heightfield had to live this long because the detail mesh samples its heights.
  chf.reset();
  report(0.9f);

  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // The parameters only point into `polys` and `detail`, so both must outlive dtCreateNavMeshData,
  // which packs everything into one new block.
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
  // Detour wants these three in world units, so they come from the settings and not from the voxel
  // counts in `cfg`.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail(progress);

  std::shared_ptr<NavMesh> result = NavMesh::Adopt(data, dataSize, settings);
  if (!result) return Fail(progress);
  report(1.0f);
  return result;
}

// Takes ownership of `data`, which must come from Detour's allocator, whether or not it succeeds.
// Once init has succeeded the mesh frees the block itself, which is why only the first failure
// branch calls dtFree.
std::shared_ptr<NavMesh> NavMesh::Adopt(unsigned char* data, int size, const NavMeshSettings& settings) {
  std::shared_ptr<NavMesh> result(new NavMesh());
  Impl& impl = result->impl();
  impl.settings = settings;
  impl.mesh.reset(dtAllocNavMesh());
  if (!impl.mesh || dtStatusFailed(impl.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  impl.query.reset(dtAllocNavMeshQuery());
  if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), kMaxQueryNodes))) return nullptr;
  impl.filter.setIncludeFlags(kWalkableFlag);
  impl.filter.setExcludeFlags(0);
  return result;
}

// A baked mesh has a single tile, at index 0, so its bytes are the whole mesh. The result is empty
// when there is no tile.
std::vector<unsigned char> NavMesh::Data() const {
  const dtNavMesh* mesh = impl_->mesh.get();
  const dtMeshTile* tile = mesh ? mesh->getTile(0) : nullptr;
  if (!tile || !tile->data || tile->dataSize <= 0) return {};
  return {tile->data, tile->data + tile->dataSize};
}

std::shared_ptr<NavMesh> NavMesh::FromData(const std::vector<unsigned char>& data, const NavMeshSettings& settings) {
  // Detour checks the tile's magic and version; a tile too short for its header is refused first.
  if (data.size() < sizeof(dtMeshHeader) || data.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  const auto* header = reinterpret_cast<const dtMeshHeader*>(data.data());
  if (header->magic != DT_NAVMESH_MAGIC || header->version != DT_NAVMESH_VERSION) return nullptr;
  // Adopt needs a block that dtFree can release, so the vector's bytes are copied and the caller
  // keeps its own.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::copy(data.begin(), data.end(), copy);
  return Adopt(copy, static_cast<int>(data.size()), settings);
}

}  // namespace engine
