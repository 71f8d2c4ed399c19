#include "platform/system/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "platform/http/ShownUrl.h"
#include "platform/system/DebugLog.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The host between "scheme://" (and any user@) and the port, path, query or fragment.
std::string_view HostOf(std::string_view afterScheme) {
  std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    return close == std::string_view::npos ? std::string_view{} : authority.substr(1, close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

// Addresses go into a log line: control characters are shown as escapes so it stays one line.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// Closes what it holds whatever path Open leaves by.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The browser must not read the game's terminal or write into its output, and must not inherit
  // signals the game has blocked.
  bool Prepare() {
    sigset_t none;
    sigemptyset(&none);
    return posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0) == 0 &&
           posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
           posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK) == 0;
  }

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

void ReapInBackground(pid_t child) {
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

bool UrlOpener::IsAcceptable(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  std::string_view afterScheme;
  if (StartsWithIgnoringCase(url, "https://")) afterScheme = url.substr(8);
  else if (StartsWithIgnoringCase(url, "http://")) afterScheme = url.substr(7);
  else return false;
  return !HostOf(afterScheme).empty();
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAcceptable(url)) {
    // Shown as given (escaped), so the fault can be found; the log masks any address with a secret.
    log_.Warning("url: refused to open '" + Printable(url) + "'");
    return false;
  }
  SpawnSetup setup;
  if (!setup.Prepare()) {
    log_.Warning("url: cannot prepare to start " + launcher_);
    return false;
  }
  std::string program = launcher_;
  std::string address(url);
  char* const argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawnp(&child, program.c_str(), setup.Actions(), setup.Attributes(), argv, environ);
  if (failed != 0) {
    log_.Warning("url: cannot start " + launcher_ + " for '" + RedactedUrl(address) + "': " + std::strerror(failed));
    return false;
  }
  try {
    ReapInBackground(child);
  } catch (const std::system_error&) {
    // The address was still opened; only the reaping is lost.
    log_.Warning("url: cannot watch " + launcher_ + "; it stays a zombie until the game exits");
  }
  return true;
}

}  // namespace engine
