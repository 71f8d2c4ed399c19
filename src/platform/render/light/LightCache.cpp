/*
 * Gets the light for a scene from the first file that matches the scene's key, and bakes it when
 * none does. On disk the light is one flat run of colours; reading cuts it back into one list per
 * mesh, using the scene's own vertex counts. An empty reason string is the sign of a successful
 * read throughout, because an empty result is also right for a scene without vertices.
 */
#include "platform/render/light/LightCache.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/system/CacheFile.h"

namespace engine::light {

namespace {

// "HIDELIT" and a format number.
constexpr cachefile::Format kFormat{{'H', 'I', 'D', 'E', 'L', 'I', 'T', '1'}, "light cache"};

std::size_t VertexCount(const BakeScene& scene) {
  std::size_t count = 0;
  for (const BakeMesh& mesh : scene.meshes) count += mesh.positions.size();
  return count;
}

// The light in `file` when its header names `key` and it holds exactly one colour per vertex;
// the reason it is not usable otherwise.
std::vector<std::vector<glm::vec3>> Read(const std::filesystem::path& file, const BakeScene& scene, std::uint64_t key,
                                         std::string& why) {
  // With an error code, a failed lookup does not throw but counts as missing. LoadOrBakeLight
  // compares this exact wording to choose its outcome, so the two must change together.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    why = "is missing";
    return {};
  }
  cachefile::Contents in;
  const std::optional<std::uint64_t> stored = cachefile::ReadHeader(in, file, kFormat, key, why);
  if (!stored) return {};
  const std::size_t vertices = VertexCount(scene);
  // Checked before the body is read, so the buffer's size comes from the scene and not from the
  // file.
  if (*stored != vertices) {
    why = "is corrupt (its vertex count differs)";
    return {};
  }
  std::vector<glm::vec3> flat(vertices);
  if (!cachefile::ReadBody(in, flat.data(), vertices * sizeof(glm::vec3), why)) return {};
  for (const glm::vec3& v : flat)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || v.x < 0 || v.y < 0 || v.z < 0) {
      why = "is corrupt (a light out of range)";
      return {};
    }
  std::vector<std::vector<glm::vec3>> light;
  auto from = flat.begin();
  // Meshes of 3 and 5 vertices take colours 0 to 2 and 3 to 7. The order must be that of
  // `scene.meshes`, which is also how BakeLighting returns them.
  for (const BakeMesh& mesh : scene.meshes) {
    light.emplace_back(from, from + static_cast<std::ptrdiff_t>(mesh.positions.size()));
    from += static_cast<std::ptrdiff_t>(mesh.positions.size());
  }
  return light;
}

std::string Write(const std::filesystem::path& file, std::uint64_t key,
                  const std::vector<std::vector<glm::vec3>>& light) {
  // The colours go out as raw floats in memory order, the form Read loads straight into its
  // vectors.
  std::uint64_t vertices = 0;
  std::vector<char> body;
  for (const auto& mesh : light) {
    vertices += mesh.size();
    const auto* raw = reinterpret_cast<const char*>(mesh.data());
    body.insert(body.end(), raw, raw + mesh.size() * sizeof(glm::vec3));
  }
  return cachefile::Write(file, kFormat, key, vertices, body);
}

}  // namespace

LightCacheResult LoadOrBakeLight(const std::filesystem::path& file, const BakeScene& scene, int threads,
                                 const std::filesystem::path& shipped) {
  LightCacheResult result;
  const std::uint64_t key = BakeKey(scene);
  if (!shipped.empty()) {
    // A stale or missing shipped copy is no news: the player's own cache takes over.
    std::string why;
    result.light = Read(shipped, scene, key, why);
    if (why.empty()) {
      result.outcome = LightCacheResult::Outcome::Reused;
      return result;
    }
  }
  if (!file.empty()) {
    std::string why;
    result.light = Read(file, scene, key, why);
    if (why.empty()) {
      result.outcome = LightCacheResult::Outcome::Reused;
      return result;
    }
    const bool missing = why == "is missing";
    result.outcome = missing ? LightCacheResult::Outcome::Baked : LightCacheResult::Outcome::Rebuilt;
    result.note = "light cache " + file.string() + " " + why + (missing ? "; baked it" : "; baked it again");
  }
  result.light = BakeLighting(scene, threads);
  // Without a file to keep it in, the bake is returned as Baked with an empty note, even if a
  // shipped copy was tried first.
  if (file.empty()) return result;
  if (const std::string failed = Write(file, key, result.light); !failed.empty())
    result.note += "; light cache not kept: " + failed;
  return result;
}

}  // namespace engine::light
