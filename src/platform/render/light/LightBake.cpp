/*
 * Computes the light reaching each mesh vertex by casting rays against the shadow-casting
 * triangles, spread over several threads. BakeLighting builds one Baker, which finishes its ray
 * tree in the constructor and is only read afterwards; workers then claim vertex ranges from a
 * shared counter and write to separate slots of the result. BakeKey hashes the inputs together
 * with a version, so a stored result can be matched to the scene it came from.
 */
#include "platform/render/light/LightBake.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/light/TriangleBvh.h"

namespace engine::light {

namespace {

// Bumped whenever the bake's formulae change, so an old cache is stale rather than misread.
constexpr std::uint64_t kBakeVersion = 1;
// Rays start this far off the surface so it does not shadow itself.
constexpr float kLift = 0.02f;
// A lamp's own shade and fitting (within this of the bulb) do not shadow the room it lights.
constexpr float kFittingReach = 0.35f;
constexpr float kMoonReach = 300.0f;
constexpr std::size_t kVerticesPerJob = 256;

// The scene shader's wrap-around diffuse and fall-off, so a baked lamp looks like a live one.
float Diffuse(glm::vec3 n, glm::vec3 toLight) { return std::clamp((glm::dot(n, toLight) + 0.25f) * 0.8f, 0.0f, 1.0f); }

float Reach(const BakeLamp& lamp, glm::vec3 toLamp, float distance) {
  const float x = std::min(distance / std::max(lamp.range, 0.01f), 1.0f);
  // Falls smoothly to zero at the lamp's range; at half of it, (1 - 0.25) squared is about 0.56.
  float reach = (1 - x * x) * (1 - x * x);
  // A cosOuter of -1 or less means the lamp shines all round. Otherwise the light eases from none
  // at the outer cone to full at the inner one; the small minimum avoids dividing by zero when
  // both are equal.
  if (lamp.cosOuter > -1) {
    const float c = glm::dot(-toLamp, lamp.direction);
    const float t = std::clamp((c - lamp.cosOuter) / std::max(lamp.cosInner - lamp.cosOuter, 1e-4f), 0.0f, 1.0f);
    reach *= t * t * (3 - 2 * t);
  }
  return reach;
}

// Directions over the hemisphere around +z, denser toward the pole as a matte surface weighs them
// (a Fibonacci spiral, so the same every bake).
std::vector<glm::vec3> HemisphereRays(int count) {
  std::vector<glm::vec3> rays;
  const float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < count; ++i) {
    // The square root spreads points evenly over a disc, and lifting them onto the dome gives the
    // cosine weighting, so Openness can count rays equally. Four rays get radii 0.35, 0.61, 0.79
    // and 0.94.
    const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    const float angle = golden * static_cast<float>(i);
    rays.emplace_back(r * std::cos(angle), r * std::sin(angle), std::sqrt(std::max(0.0f, 1 - r * r)));
  }
  return rays;
}

class Baker {
 public:
  // At least one ray, as Openness divides by their number.
  explicit Baker(const BakeScene& scene) : scene_(scene), rays_(HemisphereRays(std::max(1, scene.sky.skyRays))) {
    for (const BakeMesh& mesh : scene.meshes)
      if (mesh.castsShadow) bvh_.Add(mesh.positions, mesh.indices);
    bvh_.Build();
  }

  // Adds up ambient light, the moon and the lamps, without an upper limit. The normal must have
  // unit length.
  glm::vec3 At(glm::vec3 position, glm::vec3 normal) const {
    const glm::vec3 p = position + normal * kLift;
    const BakeSky& sky = scene_.sky;
    // Up-facing normals take the sky colour, down-facing ones the ground's, level ones half of
    // each. A fully enclosed point still keeps 0.2 of it.
    glm::vec3 light =
        glm::mix(sky.groundColor, sky.skyColor, normal.y * 0.5f + 0.5f) * (0.2f + 0.8f * Openness(p, normal));
    const glm::vec3 moon = glm::normalize(sky.towardMoon);
    // Diffuse is zero from -0.25 down, so this saves a ray without changing the result.
    if (glm::dot(normal, moon) > -0.25f && !bvh_.Blocked(p, moon, 0, kMoonReach))
      light += sky.moonColor * Diffuse(normal, moon);
    for (const BakeLamp& lamp : scene_.lamps) {
      const glm::vec3 d = lamp.position - p;
      const float distance = glm::length(d);
      // Reach is zero from the range on, and a lamp almost at the point has no usable direction to
      // divide out.
      if (distance >= lamp.range || distance < 1e-4f) continue;
      const glm::vec3 toLamp = d / distance;
      const float share = Diffuse(normal, toLamp) * Reach(lamp, toLamp, distance);
      if (share <= 0) continue;
      // The ray comes last because it costs the most. It stops 0.35 short of the lamp, or halfway
      // when that is nearer: 1.65 of a distance of 2, but 0.25 of 0.5.
      if (bvh_.Blocked(p, toLamp, 0, distance - std::min(kFittingReach, distance * 0.5f))) continue;
      light += lamp.color * share;
    }
    return light;
  }

 private:
  // The share of sky rays that leave without meeting anything close.
  float Openness(glm::vec3 p, glm::vec3 n) const {
    // The helper must not be parallel to the normal, or the cross product would be zero and could
    // not be normalised.
    const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t = glm::normalize(glm::cross(helper, n));
    const glm::vec3 b = glm::cross(n, t);
    int open = 0;
    for (const glm::vec3& r : rays_)
      if (!bvh_.Blocked(p, t * r.x + b * r.y + n * r.z, 0, scene_.sky.occlusionReach)) ++open;
    return static_cast<float>(open) / static_cast<float>(rays_.size());
  }

  // Held by reference, so the scene must outlive the Baker and stay unchanged during the bake.
  const BakeScene& scene_;
  std::vector<glm::vec3> rays_;
  TriangleBvh bvh_;
};

struct Fnv {
  std::uint64_t hash = 1469598103934665603ull;
  void Add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const std::vector<T>& values) {
    // The count goes in first so that moving a value from one list to the next changes the hash.
    // Elements are hashed as raw bytes, so T must have no padding.
    const std::uint64_t count = values.size();
    Add(&count, sizeof count);
    Add(values.data(), values.size() * sizeof(T));
  }
  void Add(glm::vec3 v) { Add(&v, sizeof v); }
  void Add(float v) { Add(&v, sizeof v); }
};

}  // namespace

// The result is indexed by mesh, then vertex, in the scene's order. Each mesh needs a normal for
// every position. With `threads` at zero or below, the hardware's count is used.
std::vector<std::vector<glm::vec3>> BakeLighting(const BakeScene& scene, int threads) {
  const Baker baker(scene);
  std::vector<std::vector<glm::vec3>> light(scene.meshes.size());
  // Jobs of a few hundred vertices, taken by the workers in turn.
  struct Job {
    std::size_t mesh, first, last;
  };
  std::vector<Job> jobs;
  for (std::size_t m = 0; m < scene.meshes.size(); ++m) {
    const std::size_t count = scene.meshes[m].positions.size();
    // Sized before the workers start, so nothing reallocates under them; as job ranges do not
    // overlap, the writes need no lock.
    light[m].resize(count);
    // 600 vertices make the ranges 0 to 256, 256 to 512 and 512 to 600; an empty mesh makes none.
    for (std::size_t first = 0; first < count; first += kVerticesPerJob)
      jobs.push_back({m, first, std::min(count, first + kVerticesPerJob)});
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t j = next++; j < jobs.size(); j = next++) {
      const BakeMesh& mesh = scene.meshes[jobs[j].mesh];
      for (std::size_t v = jobs[j].first; v < jobs[j].last; ++v)
        light[jobs[j].mesh][v] = baker.At(mesh.positions[v], mesh.normals[v]);
    }
  };
  // hardware_concurrency may return 0, which the clamp raises to 1. The upper bound is kept at 1
  // or more, since clamp needs its bounds in order even without jobs.
  const int workers = std::clamp(threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency()), 1,
                                 std::max<int>(1, static_cast<int>(jobs.size())));
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too. The joins must come before the return, as
  // the workers use this function's locals.
  for (int i = 1; i < workers; ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return light;
}

// An input that affects the light must be hashed here as well, or a change to it would leave the
// key the same.
std::uint64_t BakeKey(const BakeScene& scene) {
  Fnv fnv;
  fnv.Add(&kBakeVersion, sizeof kBakeVersion);
  for (const BakeMesh& mesh : scene.meshes) {
    fnv.Add(mesh.positions);
    fnv.Add(mesh.normals);
    fnv.Add(mesh.indices);
    const std::uint8_t casts = mesh.castsShadow ? 1 : 0;
    fnv.Add(&casts, 1);
  }
  const std::uint64_t lamps = scene.lamps.size();
  fnv.Add(&lamps, sizeof lamps);
  for (const BakeLamp& lamp : scene.lamps) {
    fnv.Add(lamp.position);
    fnv.Add(lamp.color);
    fnv.Add(lamp.direction);
    for (const float v : {lamp.range, lamp.cosOuter, lamp.cosInner}) fnv.Add(v);
  }
  const BakeSky& sky = scene.sky;
  for (const glm::vec3 v : {sky.towardMoon, sky.moonColor, sky.skyColor, sky.groundColor}) fnv.Add(v);
  fnv.Add(sky.occlusionReach);
  fnv.Add(&sky.skyRays, sizeof sky.skyRays);
  return fnv.hash;
}

}  // namespace engine::light
