/*
 * Gets a navigation mesh from a file when one matches the geometry and settings, and bakes it
 * otherwise. LoadOrBakeNavMesh hashes the inputs into a key, tries the shipped file and then the
 * kept one, and on a miss bakes and writes the result to the kept file. Reading problems travel
 * upwards as text in `why` and end in the result's note, so a bad file costs a bake but does not
 * fail the load.
 */
#include "platform/navigation/NavMeshCache.h"

#include <array>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/system/CacheFile.h"

namespace engine {

namespace {

// "HIDENAV" and a format number.
constexpr std::array<char, 8> kMagic{'H', 'I', 'D', 'E', 'N', 'A', 'V', '1'};
constexpr cachefile::Format kFormat{kMagic, "navmesh cache"};
// 64 MiB, or 67108864 bytes. The size comes from the file's header, so it is checked against this
// before memory is set aside for the tile.
constexpr std::uint64_t kLargestTile = 64ull << 20;

// Each byte is mixed into the running hash by xor and then multiplication, so the order of the
// bytes counts. Changing either constant changes the keys, and files written before no longer
// match.
struct Fnv {
  std::uint64_t hash = 1469598103934665603ull;
  void Add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  void Add(float value) { Add(&value, sizeof value); }
};

// The tile in `file` when its header names `key`; the reason it is not usable otherwise.
std::vector<unsigned char> ReadTile(const std::filesystem::path& file, std::uint64_t key, std::string& why) {
  cachefile::Contents in;
  const std::optional<std::uint64_t> size = cachefile::ReadHeader(in, file, kFormat, key, why);
  if (!size) return {};
  if (*size == 0 || *size > kLargestTile) {
    why = "is corrupt (tile size " + std::to_string(*size) + ")";
    return {};
  }
  std::vector<unsigned char> tile(*size);
  if (!cachefile::ReadBody(in, tile.data(), tile.size(), why)) return {};
  return tile;
}

// Returns the reason for a failure, or an empty string when the file was written.
std::string WriteTile(const std::filesystem::path& file, std::uint64_t key, const std::vector<unsigned char>& tile) {
  return cachefile::Write(file, kFormat, key, tile.size(), std::vector<char>(tile.begin(), tile.end()));
}

}  // namespace

// Hashes the raw bytes, so the same triangles in another order give another key. A setting that
// affects the bake must be in the list below: left out, a change to it would keep the key and
// reuse a mesh baked with the old value. Hashing `kMagic` too makes a new format number change the
// keys.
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

namespace {

// The mesh in `file` when it is there and was baked from this key; else null, with the reason
// when a file was there but unusable.
std::shared_ptr<NavMesh> ReadMesh(const std::filesystem::path& file, std::uint64_t key, const NavMeshSettings& settings,
                                  std::string& why) {
  std::error_code error;
  // A file that is absent leaves `why` empty, which the caller takes as an ordinary first bake
  // with nothing to report. The error-code overload keeps a failing lookup from throwing.
  if (file.empty() || !std::filesystem::exists(file, error)) return nullptr;
  const std::vector<unsigned char> tile = ReadTile(file, key, why);
  if (tile.empty()) return nullptr;
  std::shared_ptr<NavMesh> mesh = NavMesh::FromData(tile, settings);
  if (!mesh) why = "holds a tile Detour refuses";
  return mesh;
}

}  // namespace

NavMeshCacheResult LoadOrBakeNavMesh(const std::filesystem::path& file, const NavMeshSource& source,
                                     const NavMeshSettings& settings, const std::function<void(float)>& progress,
                                     const std::filesystem::path& shipped) {
  const std::uint64_t key = NavMeshKey(source, settings);
  NavMeshCacheResult result;
  std::string shippedWhy, keptWhy;
  // The pairs hold pointers, so each reason lands in its own string and the paths are not copied.
  for (const auto& [candidate, why] : {std::pair{&shipped, &shippedWhy}, std::pair{&file, &keptWhy}}) {
    result.mesh = ReadMesh(*candidate, key, settings, *why);
    if (result.mesh) {
      result.outcome = NavMeshCacheResult::Outcome::Reused;
      // No bake runs here to report progress, so the final 1 is sent by hand.
      if (progress) progress(1.0f);
      return result;
    }
  }
  // Unusable files are named once, on the load that bakes in their stead.
  if (!shippedWhy.empty()) result.note = "shipped navmesh " + shipped.string() + " " + shippedWhy;
  // Only an unusable kept file makes the outcome Rebuilt; a bad shipped file just adds to the
  // note. A kept file with a zero size gives "navmesh cache <path> is corrupt (tile size 0); baked
  // it again".
  if (!keptWhy.empty()) {
    result.outcome = NavMeshCacheResult::Outcome::Rebuilt;
    result.note += std::string(result.note.empty() ? "" : "; ") + "navmesh cache " + file.string() + " " + keptWhy;
  }
  if (!result.note.empty()) result.note += "; baked it again";
  result.mesh = NavMesh::Bake(source, settings, progress);
  // A failed bake is not stored, so the next load tries again. An empty `file` means the mesh is
  // used without being kept.
  if (!result.mesh || file.empty()) return result;
  if (const std::string failed = WriteTile(file, key, result.mesh->Data()); !failed.empty())
    result.note += std::string(result.note.empty() ? "" : "; ") + "navmesh cache not kept: " + failed;
  return result;
}

}  // namespace engine
