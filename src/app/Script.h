#pragma once
// Scenario scripts: one command a line, '#' starts a comment.

#include <string>
#include <vector>

struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Click,
    Tap,
    Look,
    Walk,
    Key,
    ClockShift,
    ClockSet,
    Background,
    Foreground,
    Tree,
    Quit,
    Kill,
    Screenshot,
    CloseAd,
    Press,
    EnemyNear,
    EnemyFar
  };  // the last two: `wait until enemy ...`
  Kind kind;
  std::string argument;  // path, key name or file
  double number = 0;     // seconds, frames, clock value or metres
  int line = 0;
};

// Throws UsageError naming the file, the line and what is wrong.
std::vector<ScriptCommand> LoadScript(const std::string& file);
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& name);
