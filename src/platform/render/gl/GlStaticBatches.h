#pragma once
// The still meshes of each area as a few merged vertex buffers with their light baked in: made
// the first time an area shows (its light read from the cache folder when the layout has not
// changed, baked otherwise), then drawn in a call or two per material every frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/SceneView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/light/LightBake.h"
#include "platform/render/light/LightCache.h"
#include "platform/render/light/StaticBatch.h"

namespace engine::gl {

// One draw of a merged batch: runs of its indices (the members showing and not highlighted), or
// one highlighted member drawn alone with its own colour and glow.
struct StaticDraw {
  const VertexArray* array = nullptr;
  std::vector<std::pair<GLsizei, GLsizei>> runs;  // first index, index count
  Surface surface = Surface::Plain;
  float roughness = 0.8f;
  glm::vec3 centre{0.0f};
  float radius = 0;
  const GameObject* root = nullptr;
  bool ownTint = false;
  glm::vec4 color{1.0f};
  float emission = 0;
};

class StaticBatches {
 public:
  // Both folders empty: bake every time, keep nothing.
  StaticBatches(light::LightCacheFolders folders, std::function<void(std::string_view)> warn);
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  using Sees = std::function<bool(glm::vec3 centre, float radius)>;
  // Takes the view's still opaque meshes into their areas' batches (`draws`: runs of the members
  // `sees` keeps) and leaves the rest in `loose`.
  void Gather(const SceneView& view, const light::BakeSky& sky, const Sees& sees, std::vector<const MeshDraw*>& loose,
              std::vector<StaticDraw>& draws);

 private:
  struct Area {
    std::vector<const MeshRenderer*> members;
    std::unordered_map<const MeshRenderer*, std::size_t> index;
    std::vector<light::StaticArea::Placement> placements;
    std::vector<std::vector<std::size_t>> membersOfBatch;
    std::vector<light::Batch> batchLooks;  // surface, roughness and bounds (their vertices dropped)
    std::vector<VertexArray> arrays;
    std::vector<glm::vec4> colors;        // each member's colour and glow when merged
    std::vector<glm::mat4> places;        // and its world matrix
    std::vector<const MeshDraw*> drawOf;  // this frame's draw of each member; null: not shown
    std::int64_t lastSeen = 0;
  };
  void Build(Area& area, const GameObject& root, const std::vector<const MeshDraw*>& members, const SceneView& view,
             const light::BakeSky& sky);
  void Emit(const Area& area, const GameObject* root, const Sees& sees, std::vector<StaticDraw>& draws) const;
  void ForgetAreasUnseen();

  light::LightCacheFolders folders_;
  std::function<void(std::string_view)> warn_;
  std::unordered_map<const GameObject*, Area> areas_;
  std::unordered_map<const GameObject*, std::vector<const MeshDraw*>> gathered_;
  std::int64_t frame_ = 0;
};

}  // namespace engine::gl
