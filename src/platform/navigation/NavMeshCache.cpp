#include "platform/navigation/NavMeshCache.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// "HIDENAV" and a format number: a file of another format is stale, not misread.
constexpr std::array<char, 8> kMagic{'H', 'I', 'D', 'E', 'N', 'A', 'V', '1'};
constexpr std::uint64_t kLargestTile = 64ull << 20;

struct Fnv {
  std::uint64_t hash = 1469598103934665603ull;
  void Add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  void Add(float value) { Add(&value, sizeof value); }
};

void PutU64(std::vector<char>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

std::uint64_t GetU64(const char* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

// The tile in `file` when its header names `key`; the reason it is not usable otherwise.
std::vector<unsigned char> ReadTile(const std::filesystem::path& file, std::uint64_t key, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return {};
  }
  std::array<char, kMagic.size() + 16> header{};
  if (!in.read(header.data(), header.size()) || std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) {
    why = "is not a navmesh cache of this version";
    return {};
  }
  if (GetU64(header.data() + kMagic.size()) != key) {
    why = "was baked from another layout";
    return {};
  }
  const std::uint64_t size = GetU64(header.data() + kMagic.size() + 8);
  if (size == 0 || size > kLargestTile) {
    why = "is corrupt (tile size " + std::to_string(size) + ")";
    return {};
  }
  std::vector<unsigned char> tile(size);
  if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(size)) || in.peek() != EOF) {
    why = "is truncated or has trailing bytes";
    return {};
  }
  return tile;
}

std::string WriteTile(const std::filesystem::path& file, std::uint64_t key, const std::vector<unsigned char>& tile) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "cannot make " + file.parent_path().string() + ": " + error.message();
  std::vector<char> bytes(kMagic.begin(), kMagic.end());
  PutU64(bytes, key);
  PutU64(bytes, tile.size());
  bytes.insert(bytes.end(), tile.begin(), tile.end());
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

std::uint64_t NavMeshKey(const NavMeshSource& source, const NavMeshSettings& settings) {
  Fnv fnv;
  fnv.Add(kMagic.data(), kMagic.size());
  fnv.Add(source.vertices.data(), source.vertices.size() * sizeof(glm::vec3));
  fnv.Add(source.indices.data(), source.indices.size() * sizeof(int));
  for (const float value : {settings.cellSize, settings.cellHeight, settings.agentRadius, settings.agentHeight,
                            settings.agentMaxClimb, settings.agentMaxSlopeDegrees})
    fnv.Add(value);
  return fnv.hash;
}

NavMeshCacheResult LoadOrBakeNavMesh(const std::filesystem::path& file, const NavMeshSource& source,
                                     const NavMeshSettings& settings, const std::function<void(float)>& progress) {
  const std::uint64_t key = NavMeshKey(source, settings);
  NavMeshCacheResult result;
  std::error_code error;
  const bool present = std::filesystem::exists(file, error);
  if (present) {
    std::string why;
    const std::vector<unsigned char> tile = ReadTile(file, key, why);
    if (!tile.empty()) {
      result.mesh = NavMesh::FromData(tile, settings);
      if (result.mesh) {
        result.outcome = NavMeshCacheResult::Outcome::Reused;
        if (progress) progress(1.0f);
        return result;
      }
      why = "holds a tile Detour refuses";
    }
    result.outcome = NavMeshCacheResult::Outcome::Rebuilt;
    result.note = "navmesh cache " + file.string() + " " + why + "; baked it again";
  }
  result.mesh = NavMesh::Bake(source, settings, progress);
  if (!result.mesh) return result;
  if (const std::string failed = WriteTile(file, key, result.mesh->Data()); !failed.empty())
    result.note += std::string(result.note.empty() ? "" : "; ") + "navmesh cache not kept: " + failed;
  return result;
}

}  // namespace engine
