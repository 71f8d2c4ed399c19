#pragma once
// A private X display for rendered runs: Xvfb on a free display number, 1280×720×24, started
// for the test and stopped with it. The game draws there with Mesa's software renderer.

#include <sys/types.h>
#include <string>

namespace render_test {

class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // Empty when the display is up; otherwise why it is not (Xvfb missing, or it did not start).
  const std::string& problem() const { return problem_; }
  bool xvfbMissing() const { return missing_; }
  // ":N", set as DISPLAY for the processes this test starts.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string problem_;
  bool missing_ = false;
};

}  // namespace render_test
