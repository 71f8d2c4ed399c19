/*
 * Builds the settings list inside a given box: a line of page tabs with an arrow at either end,
 * one page object per settings page, and a status line under the longest page. The table of
 * setting rows drives it: each row is handed to a page builder, which picks the widgets for the
 * row's kind and moves a height cursor down the page. Everything made is recorded in one
 * SettingsControls component, and the widgets report back to it by row index or page. The pages
 * share the same space, so the component has to show one at a time; the first is chosen once
 * everything exists.
 */
#include "scenes/SettingsPanelBuilder.h"

#include <cctype>
#include <string>

#include "core/PlayerSettings.h"
#include "scenes/UiBuilder.h"
#include "ui/SettingsControls.h"

namespace settings_ui {

namespace {

using Kind = SettingRow::Kind;

// Each column is a centre, counted from the layout's `top.x`, and a width. Labels cover -540 to
// -120, controls -80 to 400 and values 420 to 600, so widening one means moving its neighbour.
constexpr float kLabelX = -330, kLabelWidth = 420;
constexpr float kControlX = 160, kControlWidth = 480;
constexpr float kValueX = 510, kValueWidth = 180;
constexpr float kTrackHeight = 22, kKnobSize = 52;
constexpr float kSwitchWidth = 260;
constexpr int kFontSize = 38;
// The bindings' grid: two columns over the box's width, each the action, its key and its gamepad
// button (shares of the column, from its left edge); four lines a column.
constexpr float kBindLabel[2] = {0.0f, 0.38f}, kBindKey[2] = {0.40f, 0.68f}, kBindPad[2] = {0.70f, 0.98f};
constexpr float kBindColumnGap = 40;
// Two columns of four lines hold eight bindings, which is the most one unbroken run of binding
// rows may have.
constexpr std::size_t kBindLines = 4;
constexpr int kBindFontSize = 34;
// A note runs from the labels' left edge to the values' right one.
constexpr float kNoteX = 30, kNoteWidth = 1140;
constexpr int kNoteFontSize = 28;
constexpr float kTabHeight = 80, kArrowWidth = 80;
constexpr int kTabFontSize = 34;

const engine::Color kTrack{0.25f, 0.22f, 0.22f, 1};
const engine::Color kFill{0.95f, 0.60f, 0.20f, 1};
// Three per cent above black: lost on a screen set too dark, plain on one set too bright.
const engine::Color kBarelyVisible{0.03f, 0.03f, 0.03f, 1};

// Makes an object name from a label by keeping its letters and digits: "Look speed (X)" gives
// "LookspeedX". Labels that differ only in spaces or punctuation would share a name. The cast is
// needed because `isalnum` is undefined for negative values, which a plain `char` may hold.
std::string NameOf(const char* label) {
  std::string name;
  for (const char* c = label; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

// Relies on the button having a child named "Label" that carries a Text. The text is returned so
// that callers can keep it and change its words later.
engine::Text& LabelOf(engine::Button& button, int fontSize) {
  engine::Text* text = button.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  text->fontSize = fontSize;
  return *text;
}

// The slider's own object is a transparent field as high as the knob (52), and the visible bar
// inside it is only 22 high. The fill starts with no width and the knob in the middle; both are
// handed to the slider to be placed by its value.
engine::Slider& AddSlider(engine::GameObject& row, const std::string& name, glm::vec2 at, const IntSetting& setting) {
  engine::GameObject& track =
      ui::AddImage(row, name, {at, {kControlWidth, kKnobSize}}, nullptr, engine::colors::clear).gameObject();
  ui::AddImage(track, "Track", {{0, 0}, {kControlWidth, kTrackHeight}}, nullptr, kTrack);
  engine::GameObject& fill = ui::AddImage(track, "Fill", {{0, 0}, {0, kTrackHeight}}, nullptr, kFill).gameObject();
  engine::GameObject& knob =
      ui::AddImage(track, "Knob", {{0, 0}, {kKnobSize, kKnobSize}}, nullptr, engine::colors::white).gameObject();
  track.AddComponent<engine::Button>();  // focus and shown-or-not, as buttons have
  // The range and the two parts are set through the initialiser. It captures locals by reference,
  // so it must not be kept beyond this call.
  return track.AddComponent<engine::Slider>([&](engine::Slider& s) {
    s.minValue = static_cast<float>(setting.min);
    s.maxValue = static_cast<float>(setting.max);
    s.step = 5;
    s.fill = engine::Ref<engine::GameObject>(fill);
    s.knob = engine::Ref<engine::GameObject>(knob);
  });
}

// Lays out one page at a time from the top down. Call `Start` for a page, then `Add` for its rows
// in order, then `bottom`, before starting the next page.
class PageBuilder {
 public:
  PageBuilder(SettingsControls& controls, const SpriteSet& sprites, const Layout& layout, const engine::Color& ink)
      : controls_(controls), sprites_(sprites), layout_(layout), ink_(ink) {}

  void Start(engine::GameObject& page) {
    page_ = &page;
    y_ = layout_.top.y;
    bindings_ = 0;
  }

  void Add(const SettingRow& spec) {
    // Taken before the row is appended, so it is the new row's own index. The listeners keep this
    // number and not the reference, as it stays right while further rows are added.
    const std::size_t index = controls_.rows.size();
    SettingsControls::Row& row = controls_.rows.emplace_back();
    // The row points at the table's entry, so the table has to outlive the controls.
    row.spec = &spec;
    const std::string name = NameOf(spec.label);
    if (spec.kind == Kind::Binding) {
      AddBinding(row, index, name);
      return;
    }
    // The cursor stays on the grid's first line while bindings are added. The full four lines are
    // then skipped at once, even after only two bindings: at a row height of 86 that is 344.
    if (bindings_ > 0) {  // the grid ends: the rows go on under its last line
      y_ -= layout_.rowHeight * static_cast<float>(kBindLines);
      bindings_ = 0;
    }
    if (spec.kind == Kind::Calibration) {
      AddCalibration(spec);
      return;
    }
    if (spec.kind == Kind::Note) {
      row.value = &Text(name, "", {kNoteX, kNoteWidth}, kNoteFontSize, engine::Text::Align::Left, y_);
      y_ -= layout_.rowHeight;
      return;
    }
    // An action's button carries its own words.
    if (spec.kind != Kind::Action)
      Text(name + "Label", spec.label, {kLabelX, kLabelWidth}, kFontSize, engine::Text::Align::Left, y_);
    const glm::vec2 control{layout_.top.x + kControlX, y_};
    if (spec.kind == Kind::Slider) {
      row.slider = &AddSlider(*page_, name + "Slider", control, *spec.setting);
      // A local reference lets the listener capture the component itself. Capturing `this` would
      // leave it with a builder that is gone once `Build` returns.
      SettingsControls& controls = controls_;
      row.slider->onValueChanged.push_back([&controls, index](float v) { controls.SliderMoved(index, v); });
      row.value = &Text(name + "Value", "", {kValueX, kValueWidth}, kFontSize, engine::Text::Align::Center, y_);
    } else {
      // What is left here is a switch, an action or a row whose button shows its current choice.
      // An action gets the full 480 width and its label as its words; the others are 260 wide and
      // start with "Off".
      const char* suffix = spec.kind == Kind::Switch ? "Switch" : "Button";
      const engine::Sprite* sprite = spec.kind == Kind::Switch ? &sprites_.roundButton : &sprites_.button;
      const float width = spec.kind == Kind::Action ? kControlWidth : kSwitchWidth;
      engine::Button& button = ui::AddButton(*page_, name + suffix, {control, {width, layout_.rowHeight - 14}}, sprite,
                                             spec.kind == Kind::Action ? spec.label : "Off");
      engine::Text& words = LabelOf(button, kFontSize);
      // On these rows the button's words are the value, so they are recorded for updating. An
      // action's words stay as they are.
      if (spec.kind != Kind::Action) row.value = &words;
      button.AddListener([&controls = controls_, index] { controls.RowPressed(index); });
    }
    y_ -= layout_.rowHeight;
  }

  // The centre of the page's lowest line. Without an open grid the cursor is already one row too
  // far: three rows of 86 from 215 leave it at -43, and the last row is at 43. With an open grid
  // all four lines count, filled or not.
  float bottom() const {
    return bindings_ > 0 ? y_ - layout_.rowHeight * static_cast<float>(kBindLines - 1) : y_ + layout_.rowHeight;
  }

 private:
  // `column` holds a centre offset in x and a width in y, as the column constants are paired.
  engine::Text& Text(const std::string& name, const std::string& words, glm::vec2 column, int size,
                     engine::Text::Align align, float y, float columnX = 0) {
    engine::Text& t = ui::AddText(
        *page_, name, {{layout_.top.x + columnX + column.x, y}, {column.y, layout_.rowHeight}}, words, size, ink_);
    t.align = align;
    return t;
  }

  // A black field with a symbol a shade above black: at the right brightness it is barely there.
  void AddCalibration(const SettingRow& spec) {
    // The field takes two row slots, so its centre is half a row below the cursor. At a row height
    // of 86 it is 146.2 high within 172, which leaves about 13 free above and below.
    const float y = y_ - layout_.rowHeight * 0.5f;
    const glm::vec2 size{kControlWidth, layout_.rowHeight * 1.7f};
    engine::GameObject& field =
        ui::AddImage(*page_, "Calibration", {{layout_.top.x + kControlX, y}, size}, nullptr, engine::colors::black)
            .gameObject();
    const float arm = size.y * 0.6f, thickness = size.y * 0.14f;
    ui::AddImage(field, "SymbolAcross", {{0, 0}, {arm, thickness}}, nullptr, kBarelyVisible);
    ui::AddImage(field, "SymbolUp", {{0, 0}, {thickness, arm}}, nullptr, kBarelyVisible);
    engine::Text& caption =
        ui::AddText(*page_, "CalibrationLabel", {{layout_.top.x + kLabelX, y}, {kLabelWidth, layout_.rowHeight * 1.7f}},
                    spec.label, kBindFontSize, ink_);
    caption.align = engine::Text::Align::Left;
    y_ -= layout_.rowHeight * 2;
  }

  void AddBinding(SettingsControls::Row& row, std::size_t index, const std::string& name) {
    const std::size_t column = bindings_ / kBindLines, line = bindings_ % kBindLines;  // whole columns
    ++bindings_;
    const float width = layout_.width / 2 - kBindColumnGap;
    // The grid is centred on the box and ignores `top.x`. For a width of 1500 a column is 710
    // wide, the first starting at -730 and the second at 40.
    const float left = (column == 0 ? -layout_.width / 2 : kBindColumnGap / 2) + kBindColumnGap / 2;
    const float y = y_ - layout_.rowHeight * static_cast<float>(line);
    // Turns a pair of shares into a centred rectangle. The key's 0.40 to 0.68 in the first column
    // gives a width of 198.8 around x = -346.6.
    const auto span = [&](const float(&share)[2]) -> ui::Rect {
      return {{left + width * (share[0] + share[1]) / 2, y}, {width * (share[1] - share[0]), layout_.rowHeight - 16}};
    };
    engine::Text& label =
        ui::AddText(*page_, name + "BindLabel", span(kBindLabel), row.spec->label, kBindFontSize, ink_);
    label.align = engine::Text::Align::Left;
    SettingsControls& controls = controls_;
    const auto button = [&](const char* suffix, const float(&share)[2], engine::BindingSlot slot) -> engine::Text& {
      engine::Button& b = ui::AddButton(*page_, name + suffix, span(share), &sprites_.button, "-");
      b.AddListener([&controls, index, slot] { controls.BindingPressed(index, slot); });
      return LabelOf(b, kBindFontSize);
    };
    row.key = &button("Key", kBindKey, engine::BindingSlot::Keyboard);
    row.pad = &button("Gamepad", kBindPad, engine::BindingSlot::Gamepad);
  }

  SettingsControls& controls_;
  const SpriteSet& sprites_;
  const Layout& layout_;
  const engine::Color& ink_;
  engine::GameObject* page_ = nullptr;
  // Centre height of the next row, or of the first line while a grid is open.
  float y_ = 0;
  // Bindings placed in the open grid; zero means that no grid is open.
  std::size_t bindings_ = 0;
};

void AddTabs(engine::GameObject& list, SettingsControls& controls, const SpriteSet& sprites, const Layout& layout) {
  // Puts the tabs' lower edge 20 above the first row's upper edge: with the top at 215 and rows of
  // 86 the centre is 318 and the edges are 278 and 258.
  const float y = layout.top.y + layout.rowHeight * 0.5f + kTabHeight * 0.5f + 20;
  // Each arrow takes 80 and a gap of 16 from the width, so 1500 leaves 1308 to be shared equally
  // by the tabs.
  const float room = layout.width - 2 * (kArrowWidth + 16);
  const float step = room / static_cast<float>(kSettingsPages);
  const float centre = 0;
  for (std::size_t i = 0; i < kSettingsPages; ++i) {
    const auto page = static_cast<SettingsPage>(i);
    const float x = centre - room / 2 + step * (static_cast<float>(i) + 0.5f);
    engine::Button& tab = ui::AddButton(list, std::string(PageTitle(page)) + "Tab", {{x, y}, {step - 12, kTabHeight}},
                                        &sprites.button, PageTitle(page));
    LabelOf(tab, kTabFontSize);
    tab.AddListener([&controls, page] { controls.ShowPage(page); });
    controls.tabs[i] = &tab;
  }
  const auto arrow = [&](const char* name, const char* words, float x, const char* shortcut, int turn) {
    engine::Button& b = ui::AddButton(list, name, {{x, y}, {kArrowWidth, kTabHeight}}, &sprites.roundButton, words);
    LabelOf(b, kTabFontSize);
    b.shortcut = shortcut;
    b.AddListener([&controls, turn] { controls.TurnPage(turn); });
  };
  arrow("PreviousPageButton", "<", centre - layout.width / 2 + kArrowWidth / 2, "previous-page", -1);
  arrow("NextPageButton", ">", centre + layout.width / 2 - kArrowWidth / 2, "next-page", 1);
}

}  // namespace

// Returns the component so that the caller can attach widgets of its own to a page.
SettingsControls& Build(engine::GameObject& box, const SpriteSet& sprites, const Layout& layout,
                        const engine::Color& textColor) {
  engine::GameObject& list = ui::Element(box, "Settings", ui::kFill);
  SettingsControls& controls = list.AddComponent<SettingsControls>();
  AddTabs(list, controls, sprites, layout);
  PageBuilder builder(controls, sprites, layout, textColor);
  // Starting at the top row keeps an empty page from counting, since its `bottom` would lie one
  // row above that.
  float lowest = layout.top.y;
  for (std::size_t i = 0; i < kSettingsPages; ++i) {
    const auto page = static_cast<SettingsPage>(i);
    engine::GameObject& object = ui::Element(list, std::string(PageTitle(page)) + "Page", ui::kFill);
    controls.pages[i] = &object;
    builder.Start(object);
    // The table is searched once per page, so the row indices run page by page, whatever the
    // table's order.
    for (const SettingRow& spec : SettingRows())
      if (spec.page == page) builder.Add(spec);
    lowest = std::min(lowest, builder.bottom());
  }
  controls.status =
      &ui::AddText(list, "Status", {{0, lowest - layout.rowHeight * 0.8f}, {layout.width, layout.rowHeight}}, "",
                   kBindFontSize, textColor);
  // Comes last because the tabs, pages and status line must exist first.
  controls.ShowPage(SettingsPage::Audio);
  return controls;
}

}  // namespace settings_ui
