#pragma once
// What a player can do with a control, whatever control it is on: the names the bindings are
// stored under ("settings.bind.use") and the controls layer and the game ask for.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class Action { Forward, Back, Left, Right, Run, Use, Pause, Hint, Fullscreen };

inline constexpr std::array<Action, 9> kActions = {Action::Forward, Action::Back, Action::Left,
                                                   Action::Right,   Action::Run,  Action::Use,
                                                   Action::Pause,   Action::Hint, Action::Fullscreen};

// "forward", "back", "left", "right", "run", "use", "pause", "hint", "fullscreen".
std::string_view ActionName(Action action);
std::optional<Action> ParseAction(std::string_view name);

// A binding has two slots: a key or a mouse button, and a gamepad button.
enum class BindingSlot { Keyboard, Gamepad };

}  // namespace engine
