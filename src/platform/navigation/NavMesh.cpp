/*
 * Answers path and nearest-point queries by first snapping world points to Detour polygons through
 * Impl::Nearest. FindPath then finds a corridor of polygons and pulls it tight into corner points.
 * Results sit in fixed-size stack buffers, so a very long path comes back cut short rather than
 * failing.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>

#include "platform/navigation/NavMeshImpl.h"

namespace engine {
namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

}  // namespace

// Defined here because unique_ptr needs the complete Impl type to create and destroy it.
NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::Impl::Nearest(const glm::vec3& point, const float* halfExtents, dtPolyRef& ref, glm::vec3& onMesh) const {
  ref = 0;
  float nearest[3];
  // Detour reports success with a zero ref when no polygon lies in the search box, so both are
  // tested.
  if (dtStatusFailed(query->findNearestPoly(&point.x, halfExtents, &filter, &ref, nearest)) || ref == 0) return false;
  onMesh = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  glm::vec3 start;
  glm::vec3 end;
  if (!impl_->Nearest(from, Impl::kSearchHalfExtents, startRef, start) ||
      !impl_->Nearest(to, Impl::kSearchHalfExtents, endRef, end))
    return {};

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus status =
      impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return {};
  // Short of the goal (it is on an island, or the path ran out of room): end where the walk can.
  if (polys[polyCount - 1] != endRef) {
    float closest[3];
    if (dtStatusFailed(impl_->query->closestPointOnPoly(polys[polyCount - 1], &end.x, closest, nullptr))) return {};
    end = glm::vec3(closest[0], closest[1], closest[2]);
  }

  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int cornerCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(&start.x, &end.x, polys, polyCount, corners, flags, refs,
                                                    &cornerCount, kMaxCorners, 0)))
    return {};
  std::vector<glm::vec3> path;
  path.reserve(static_cast<std::size_t>(cornerCount));
  // Corners are packed as x, y, z floats: 3 corners fill 9 floats, read from i = 0, 3 and 6.
  for (std::size_t i = 0; i < static_cast<std::size_t>(cornerCount) * 3; i += 3)
    path.emplace_back(corners[i], corners[i + 1], corners[i + 2]);
  return path;
}

bool NavMesh::SamplePosition(const glm::vec3& near, float radius, glm::vec3& onMesh) const {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > 0.0f)) return false;
  const float halfExtents[3] = {radius, radius, radius};
  dtPolyRef ref = 0;
  glm::vec3 found;
  // The search box reaches beyond the sphere: with radius 1, a point offset by (0.9, 0, 0.9) fits
  // the box but is about 1.27 away, so it is rejected. onMesh stays untouched on failure.
  if (!impl_->Nearest(near, halfExtents, ref, found) || glm::distance(found, near) > radius) return false;
  onMesh = found;
  return true;
}

}  // namespace engine
