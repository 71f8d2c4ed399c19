#include "platform/system/CacheFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/system/RegularFile.h"

namespace engine::cachefile {

namespace {

constexpr std::size_t kHeader = 8 + 16;
// Far beyond any bake of the game's levels; a larger file is not one of ours.
constexpr std::size_t kLargestFile = std::size_t{1} << 30;

// Created here (O_EXCL, never through a link), so nothing but a new regular file is written.
bool WriteNewFile(const std::filesystem::path& file, const std::vector<char>& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && done == bytes.size();
}

void PutU64(std::vector<char>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

std::uint64_t GetU64(const char* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

}  // namespace

std::optional<std::uint64_t> ReadHeader(Contents& in, const std::filesystem::path& file, const Format& format,
                                        std::uint64_t key, std::string& why) {
  std::string unread;
  std::optional<std::string> bytes = ReadRegularFile(file, kLargestFile, unread);
  if (!bytes) {
    why = unread == "is not a regular file" ? unread : "cannot be read";
    return std::nullopt;
  }
  in = {std::move(*bytes), 0};
  const std::array<char, 8>& magic = format.magic;
  if (in.bytes.size() < kHeader || std::memcmp(in.bytes.data(), magic.data(), magic.size()) != 0) {
    why = std::string("is not a ") + format.kind + " of this version";
    return std::nullopt;
  }
  if (GetU64(in.bytes.data() + magic.size()) != key) {
    why = "was baked from another layout";
    return std::nullopt;
  }
  in.at = kHeader;
  return GetU64(in.bytes.data() + magic.size() + 8);
}

bool ReadBody(Contents& in, void* to, std::size_t size, std::string& why) {
  if (in.bytes.size() - in.at != size) {
    why = "is truncated or has trailing bytes";
    return false;
  }
  std::memcpy(to, in.bytes.data() + in.at, size);
  in.at += size;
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
  // Whatever stands at the temporary name (a FIFO would block the open) goes; the file is made new.
  std::filesystem::remove(temporary, error);
  if (!WriteNewFile(temporary, bytes)) {
    std::filesystem::remove(temporary, error);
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
