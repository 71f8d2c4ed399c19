#pragma once
// A failure a player started from the desktop's menu would never see on standard error: shown in a
// message box too, where a window system is there to show one. From a terminal the line printed
// there is enough, and a box would only wait for a click.

#include <string>

namespace engine {

// Shows `message` in a modal box titled `title` when there is a display and standard error is not
// a terminal; returns at once otherwise, or when the box cannot be shown.
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace engine
