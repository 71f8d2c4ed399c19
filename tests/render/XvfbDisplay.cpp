/*
 * Runs an Xvfb server as a child process for the lifetime of one object. The constructor looks for
 * the binary, then tries up to twenty display numbers until a server's socket appears, and only
 * then records the pid and the display name. When that fails, the pid stays -1 and the problem
 * text says why, so callers check it before using the name. The destructor ends the server and
 * waits for it.
 */
#include "render/XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace render_test {

namespace {

std::string FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (std::filesystem::exists(std::filesystem::path(dir) / "Xvfb")) return std::string(dir) + "/Xvfb";
  return {};
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    missing_ = true;
    problem_ = "Xvfb is not installed (scripts/setup.sh installs the xvfb package)";
    return;
  }
  // Display numbers from the process id, so parallel tests rarely meet; a taken one is skipped.
  for (int attempt = 0; attempt < 20 && pid_ < 0; ++attempt) {
    // Numbers run from 100 to 899. Process 12345 tries 12345 % 800 + 100 = 445 first, then 452,
    // 459 and so on.
    const int number = 100 + static_cast<int>((::getpid() + attempt * 7) % 800);
    if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
    const std::string display = ":" + std::to_string(number);
    std::vector<std::string> args{xvfb, display, "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"};
    // These pointers refer into the strings of args, so args must stay alive and unchanged until
    // the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) continue;
    // Up once its socket exists; gone at once when the number was taken after all.
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool up = false, died = false;
    while (!up && !died && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      // WNOHANG returns 0 while the child runs. Once it returns the pid the child is already
      // reaped, so the kill below is left out.
      if (::waitpid(pid, &status, WNOHANG) == pid) died = true;
      up = std::filesystem::exists(socket);
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (up) {
      pid_ = pid;
      name_ = display;
    } else if (!died) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  if (pid_ < 0) problem_ = "Xvfb did not start";
}

XvfbDisplay::~XvfbDisplay() {
  // Without a server pid_ is -1, and kill(-1) would signal every process this user may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace render_test
