#pragma once
// Opens a web address in the system browser. Only http and https are accepted, and the browser
// launcher is started directly (no shell), so an address can never become a command.

#include <string>
#include <string_view>

namespace engine {

class DebugLog;

class UrlOpener {
 public:
  // `launcher` is the program that takes the address as its only argument.
  explicit UrlOpener(DebugLog& log, std::string launcher = "xdg-open") : log_(log), launcher_(std::move(launcher)) {}

  // False (with one warning line) for a refused address or a launcher that could not start.
  bool Open(std::string_view url);

  static bool IsAcceptable(std::string_view url);

 private:
  DebugLog& log_;
  std::string launcher_;
};

}  // namespace engine
