#include "platform/render/light/LightCache.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::light {

namespace {

// "HIDELIT" and a format number: a file of another format is stale, not misread.
constexpr std::array<char, 8> kMagic{'H', 'I', 'D', 'E', 'L', 'I', 'T', '1'};
constexpr std::size_t kHeader = kMagic.size() + 16;

std::size_t VertexCount(const BakeScene& scene) {
  std::size_t count = 0;
  for (const BakeMesh& mesh : scene.meshes) count += mesh.positions.size();
  return count;
}

void PutU64(std::vector<char>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

std::uint64_t GetU64(const char* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

// The light in `file` when its header names `key` and it holds exactly one colour per vertex;
// the reason it is not usable otherwise.
std::vector<std::vector<glm::vec3>> Read(const std::filesystem::path& file, const BakeScene& scene, std::uint64_t key,
                                         std::string& why) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    why = "is missing";
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return {};
  }
  std::array<char, kHeader> header{};
  if (!in.read(header.data(), header.size()) || std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) {
    why = "is not a light cache of this version";
    return {};
  }
  if (GetU64(header.data() + kMagic.size()) != key) {
    why = "was baked from another layout";
    return {};
  }
  const std::size_t vertices = VertexCount(scene);
  if (GetU64(header.data() + kMagic.size() + 8) != vertices) {
    why = "is corrupt (its vertex count differs)";
    return {};
  }
  std::vector<glm::vec3> flat(vertices);
  if (!in.read(reinterpret_cast<char*>(flat.data()), static_cast<std::streamsize>(vertices * sizeof(glm::vec3))) ||
      in.peek() != EOF) {
    why = "is truncated or has trailing bytes";
    return {};
  }
  for (const glm::vec3& v : flat)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || v.x < 0 || v.y < 0 || v.z < 0) {
      why = "is corrupt (a light out of range)";
      return {};
    }
  std::vector<std::vector<glm::vec3>> light;
  auto from = flat.begin();
  for (const BakeMesh& mesh : scene.meshes) {
    light.emplace_back(from, from + static_cast<std::ptrdiff_t>(mesh.positions.size()));
    from += static_cast<std::ptrdiff_t>(mesh.positions.size());
  }
  return light;
}

std::string Write(const std::filesystem::path& file, std::uint64_t key, const std::vector<std::vector<glm::vec3>>& light) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "cannot make " + file.parent_path().string() + ": " + error.message();
  std::vector<char> bytes(kMagic.begin(), kMagic.end());
  PutU64(bytes, key);
  std::uint64_t vertices = 0;
  for (const auto& mesh : light) vertices += mesh.size();
  PutU64(bytes, vertices);
  for (const auto& mesh : light) {
    const auto* raw = reinterpret_cast<const char*>(mesh.data());
    bytes.insert(bytes.end(), raw, raw + mesh.size() * sizeof(glm::vec3));
  }
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
      return "cannot write " + temporary.string();
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return "cannot replace " + file.string();
  }
  return {};
}

}  // namespace

LightCacheResult LoadOrBakeLight(const std::filesystem::path& file, const BakeScene& scene, int threads) {
  LightCacheResult result;
  const std::uint64_t key = BakeKey(scene);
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
  if (file.empty()) return result;
  if (const std::string failed = Write(file, key, result.light); !failed.empty())
    result.note += "; light cache not kept: " + failed;
  return result;
}

}  // namespace engine::light
