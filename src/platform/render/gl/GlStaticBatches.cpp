/*
 * Draws the still meshes that share a root object as merged batches with baked light. Gather
 * splits the view's meshes into still ones, grouped by root, and loose ones; Build merges and
 * uploads a group when it contains a mesh the area does not hold; Emit then turns the members in
 * sight into runs of indices. An area's per-member lists share one index and its per-batch lists
 * another, so they must be filled in step. The draws handed out point at the area's vertex arrays
 * and go stale once that area is rebuilt or forgotten.
 */
#include "platform/render/gl/GlStaticBatches.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/light/LightCache.h"
#include "platform/render/light/StillAreas.h"

namespace engine::gl {

namespace {

constexpr std::size_t kAreasKept = 8;

// The attribute numbers are the layout locations in the mesh vertex shader, where tint carries the
// glow in w and light arrives as aBaked. Changing one side alone feeds the shader the wrong data.
VertexArray Upload(const light::Batch& batch) {
  using light::BatchVertex;
  VertexArray array =
      BeginStaticArray(batch.vertices.data(), batch.vertices.size() * sizeof(BatchVertex), batch.indices);
  FloatAttribute(0, 3, sizeof(BatchVertex), offsetof(BatchVertex, position));
  FloatAttribute(1, 3, sizeof(BatchVertex), offsetof(BatchVertex, normal));
  FloatAttribute(2, 2, sizeof(BatchVertex), offsetof(BatchVertex, uv));
  FloatAttribute(3, 4, sizeof(BatchVertex), offsetof(BatchVertex, tint));
  FloatAttribute(4, 3, sizeof(BatchVertex), offsetof(BatchVertex, light));
  glBindVertexArray(0);
  return array;
}

// Emission rides in w, so Emit's single exact comparison notices a change of colour or of glow.
glm::vec4 LookOf(const MeshRenderer& mesh) { return {mesh.color.r, mesh.color.g, mesh.color.b, mesh.emission}; }

}  // namespace

StaticBatches::StaticBatches(light::LightCacheFolders folders, std::function<void(std::string_view)> warn)
    : folders_(std::move(folders)), warn_(std::move(warn)) {}

StaticBatches::~StaticBatches() {
  for (auto& [root, area] : areas_)
    for (VertexArray& array : area.arrays) DeleteVertexArray(array);
}

void StaticBatches::Gather(const SceneView& view, const light::BakeSky& sky, const Sees& sees,
                           std::vector<const MeshDraw*>& loose, std::vector<StaticDraw>& draws) {
  ++frame_;
  // The lists are emptied but their keys stay: a root with no still mesh this frame is skipped
  // below, and its lastSeen falls behind.
  for (auto& [root, list] : gathered_) list.clear();
  for (const MeshDraw& draw : view.meshes) {
    if (light::IsBakedStill(draw)) gathered_[draw.root].push_back(&draw);
    else loose.push_back(&draw);
  }
  for (auto& [root, list] : gathered_) {
    if (list.empty()) continue;
    Area& area = areas_[root];
    // A member the batches do not hold (a new scene, or a mesh made still later): merged afresh.
    const bool complete = !area.members.empty() && std::all_of(list.begin(), list.end(), [&](const MeshDraw* d) {
      return area.index.contains(d->mesh);
    });
    if (!complete) Build(area, *root, list, view, sky);
    // Last frame's pointers belong to an earlier view. A member missing from this one stays null,
    // so Emit leaves it out without a new merge.
    std::fill(area.drawOf.begin(), area.drawOf.end(), nullptr);
    for (const MeshDraw* d : list) {
      const std::size_t m = area.index.at(d->mesh);
      // A still mesh that moved after all is drawn alone, lit live, rather than where it was merged.
      if (d->world == area.places[m]) area.drawOf[m] = d;
      else loose.push_back(d);
    }
    area.lastSeen = frame_;
    Emit(area, root, sees, draws);
  }
  ForgetAreasUnseen();
}

void StaticBatches::Build(Area& area, const GameObject& root, const std::vector<const MeshDraw*>& members,
                          const SceneView& view, const light::BakeSky& sky) {
  // The arrays go before the reset, which would lose their handles.
  for (VertexArray& array : area.arrays) DeleteVertexArray(array);
  area = {};
  std::vector<light::StaticMember> still;
  for (const MeshDraw* d : members) {
    // The index stored here is the member's place in members, colors, places and drawOf, and in
    // still, whose order the placements are read back by.
    area.index.emplace(d->mesh, area.members.size());
    area.members.push_back(d->mesh);
    area.colors.push_back(LookOf(*d->mesh));
    area.places.push_back(d->world);
    still.push_back({d->mesh, d->world});
  }
  area.drawOf.assign(area.members.size(), nullptr);
  const auto started = std::chrono::steady_clock::now();
  const light::BakeScene scene = light::BakeSceneOf(still, light::StillLampsOf(view, root), sky);
  // An empty folder stays empty; joined to the file name it would become a path relative to the
  // working directory.
  const auto in = [&root](const std::filesystem::path& folder) {
    return folder.empty() ? folder : folder / light::LightCacheFileName(root.name);
  };
  const light::LightCacheResult baked = light::LoadOrBakeLight(in(folders_.kept), scene, 0, in(folders_.shipped));
  light::StaticArea merged = light::MergeStatic(still, scene, baked.light);
  if (!baked.note.empty()) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    warn_(baked.note + " (" + std::to_string(ms.count()) + " ms)");
  }
  area.placements = std::move(merged.placements);
  area.membersOfBatch.resize(merged.batches.size());
  for (std::size_t m = 0; m < area.placements.size(); ++m) area.membersOfBatch[area.placements[m].batch].push_back(m);
  // In the order they lie in their batch, so neighbours join into one run.
  for (auto& list : area.membersOfBatch)
    std::sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
      return area.placements[a].firstIndex < area.placements[b].firstIndex;
    });
  for (light::Batch& batch : merged.batches) {
    area.arrays.push_back(Upload(batch));
    batch.vertices = {};
    batch.indices = {};
    area.batchLooks.push_back(std::move(batch));
  }
}

void StaticBatches::Emit(const Area& area, const GameObject* root, const Sees& sees,
                         std::vector<StaticDraw>& draws) const {
  for (std::size_t b = 0; b < area.arrays.size(); ++b) {
    const light::Batch& look = area.batchLooks[b];
    StaticDraw draw;
    draw.array = &area.arrays[b];
    draw.surface = look.surface;
    draw.roughness = look.roughness;
    // A sphere round the batch's box: corners (0,0,0) and (4,2,4) give centre (2,1,2) and radius
    // 3, half the diagonal of 6.
    draw.centre = (look.low + look.high) * 0.5f;
    draw.radius = glm::length(look.high - look.low) * 0.5f;
    draw.root = root;
    // Three members of 36 indices at 0, 36 and 72 become one run (0, 108). With the middle one out
    // of sight they become (0, 36) and (72, 36).
    for (const std::size_t m : area.membersOfBatch[b]) {
      const MeshDraw* shown = area.drawOf[m];
      if (!shown || !sees(shown->centre, shown->radius)) continue;
      const light::StaticArea::Placement& at = area.placements[m];
      const glm::vec4 now = LookOf(*area.members[m]);
      if (now != area.colors[m]) {
        // Highlighted since it was merged: alone, in its present colour.
        StaticDraw alone = draw;
        // The copy brings along the runs gathered so far, so they are replaced by this member's
        // own.
        alone.runs = {{static_cast<GLsizei>(at.firstIndex), static_cast<GLsizei>(at.indexCount)}};
        alone.ownTint = true;
        alone.color = glm::vec4(glm::vec3(now), 1.0f);
        alone.emission = now.w;
        draws.push_back(std::move(alone));
        continue;
      }
      // Members follow each other in the index list: a neighbour extends the run.
      if (!draw.runs.empty() && draw.runs.back().first + draw.runs.back().second == static_cast<GLsizei>(at.firstIndex))
        draw.runs.back().second += static_cast<GLsizei>(at.indexCount);
      else draw.runs.emplace_back(static_cast<GLsizei>(at.firstIndex), static_cast<GLsizei>(at.indexCount));
    }
    if (!draw.runs.empty()) draws.push_back(std::move(draw));
  }
}

void StaticBatches::ForgetAreasUnseen() {
  while (areas_.size() > kAreasKept) {
    auto oldest = std::min_element(areas_.begin(), areas_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastSeen < b.second.lastSeen; });
    for (VertexArray& array : oldest->second.arrays) DeleteVertexArray(array);
    // Erased first, because the key is read through the iterator that the next line invalidates.
    gathered_.erase(oldest->first);
    areas_.erase(oldest);
  }
}

}  // namespace engine::gl
