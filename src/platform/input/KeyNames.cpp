/*
 * Translates between the spellings a control may be given in, the one canonical name it is stored
 * and compared by, and the label shown to the player. CanonicalControl goes from loose input to
 * the canonical name, with separate lookups for the keyboard slot, which includes the mouse
 * buttons, and the gamepad slot. ControlLabel goes from the canonical name to the label and
 * expects its input to be canonical already. SDL's own name tables decide what exists beyond the
 * small tables here.
 */
#include "platform/input/KeyNames.h"

#include "platform/system/Translations.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// Shown as they are named, in the player's language (the screen translates them).
constexpr std::array<std::string_view, 5> kMouseButtons = {N_("Mouse Left"), N_("Mouse Right"), N_("Mouse Middle"),
                                                           N_("Mouse X1"), N_("Mouse X2")};

// The short names scripts and older saves use, where SDL's own name differs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kShortNames = {{{"enter", "Return"},
                                                                                       {"esc", "Escape"},
                                                                                       {"del", "Delete"},
                                                                                       {"alt", "Left Alt"},
                                                                                       {"ctrl", "Left Ctrl"},
                                                                                       {"shift", "Left Shift"},
                                                                                       {"gui", "Left GUI"}}};

// Gamepad buttons by what is printed on a common pad.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kPadLabels = {
    {{"a", "A"},
     {"b", "B"},
     {"x", "X"},
     {"y", "Y"},
     {"back", N_("Back")},
     {"guide", N_("Guide")},
     {"start", N_("Start")},
     {"leftstick", "LS"},
     {"rightstick", "RS"},
     {"leftshoulder", "LB"},
     {"rightshoulder", "RB"},
     {"dpup", N_("D-pad \xe2\x86\x91")},
     {"dpdown", N_("D-pad \xe2\x86\x93")},
     {"dpleft", N_("D-pad \xe2\x86\x90")},
     {"dpright", N_("D-pad \xe2\x86\x92")}}};

// The casts matter: tolower is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Short names and mouse buttons are settled first, as SDL's scancode table does not have them
// under these names. Other names go to a scancode and back, which gives SDL's own spelling: "w"
// becomes "W" and "pageup" becomes "PageUp".
std::string CanonicalKey(std::string_view name) {
  for (const auto& [shortName, full] : kShortNames)
    if (SameIgnoringCase(name, shortName)) return std::string(full);
  for (std::string_view mouse : kMouseButtons)
    if (SameIgnoringCase(name, mouse)) return std::string(mouse);
  // SDL matches scancode names without regard to case.
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return {};
  return SDL_GetScancodeName(code);
}

// Takes SDL's names, not the printed labels: "DPUP" gives "dpup", while "LB" gives an empty string
// because SDL calls that button "leftshoulder".
std::string CanonicalPadButton(std::string_view name) {
  std::string lower(name);
  std::ranges::transform(lower, lower.begin(), [](char c) { return std::tolower(static_cast<unsigned char>(c)); });
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(lower.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return {};
  // SDL may answer with a null pointer, from which a std::string must not be built.
  const char* canonical = SDL_GameControllerGetStringForButton(button);
  return canonical ? canonical : "";
}

}  // namespace

std::string CanonicalControl(std::string_view name, BindingSlot slot) {
  if (name.empty()) return {};
  return slot == BindingSlot::Keyboard ? CanonicalKey(name) : CanonicalPadButton(name);
}

// A pad button without an entry in `kPadLabels` is shown by its canonical name. The table is
// compared with case, so "A" would miss the entry for "a".
std::string ControlLabel(std::string_view canonical, BindingSlot slot) {
  if (slot == BindingSlot::Gamepad) {
    for (const auto& [name, label] : kPadLabels)
      if (name == canonical) return std::string(label);
    return std::string(canonical);
  }
  // Mouse buttons have no scancode, so they leave before the SDL lookup.
  if (canonical.starts_with("Mouse ")) return std::string(canonical);
  if (canonical == "Escape") return "Esc";  // as printed on most keyboards
  if (canonical == "Return") return "Enter";
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(canonical).c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return std::string(canonical);
  // The layout's own key at that place; without a keyboard (headless) SDL answers with US keys.
  const char* label = SDL_GetKeyName(SDL_GetKeyFromScancode(code));
  // A key the layout gives no name comes back as an empty string; the position name is shown
  // instead, so the label is not blank.
  return label && *label ? label : std::string(canonical);
}

}  // namespace engine
