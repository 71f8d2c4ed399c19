#include "platform/system/CacheFile.h"

#include <cstring>
#include <system_error>

namespace engine::cachefile {

namespace {

constexpr std::size_t kHeader = 8 + 16;

void PutU64(std::vector<char>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

std::uint64_t GetU64(const char* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

}  // namespace

std::optional<std::uint64_t> ReadHeader(std::ifstream& in, const std::filesystem::path& file, const Format& format,
                                        std::uint64_t key, std::string& why) {
  in.open(file, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return std::nullopt;
  }
  std::array<char, kHeader> header{};
  const std::array<char, 8>& magic = format.magic;
  if (!in.read(header.data(), header.size()) || std::memcmp(header.data(), magic.data(), magic.size()) != 0) {
    why = std::string("is not a ") + format.kind + " of this version";
    return std::nullopt;
  }
  if (GetU64(header.data() + magic.size()) != key) {
    why = "was baked from another layout";
    return std::nullopt;
  }
  return GetU64(header.data() + magic.size() + 8);
}

bool ReadBody(std::ifstream& in, void* to, std::size_t size, std::string& why) {
  if (!in.read(static_cast<char*>(to), static_cast<std::streamsize>(size)) || in.peek() != EOF) {
    why = "is truncated or has trailing bytes";
    return false;
  }
  return true;
}

std::string Write(const std::filesystem::path& file, const Format& format, std::uint64_t key, std::uint64_t count,
                  const std::vector<char>& body) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "cannot make " + file.parent_path().string() + ": " + error.message();
  std::vector<char> bytes(format.magic.begin(), format.magic.end());
  PutU64(bytes, key);
  PutU64(bytes, count);
  bytes.insert(bytes.end(), body.begin(), body.end());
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

}  // namespace engine::cachefile
