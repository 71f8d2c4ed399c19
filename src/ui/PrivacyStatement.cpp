/*
 * Turns the statement's markdown into plain pages and, separately, translates a page for display.
 * PrivacyPages reads line by line and feeds a PageWriter, which gathers wrapped lines into one
 * paragraph, paragraphs into a page and pages into the result. ShownPrivacyPage relies on that
 * layout, one paragraph or item to a line, to look up each by itself.
 */
#include "ui/PrivacyStatement.h"

#include <sstream>

#include "platform/system/Translations.h"

namespace {

constexpr std::string_view kBullet = "\xe2\x80\xa2 ";

// Emphasis and code spans are markup only.
std::string Plain(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Skips both asterisks, one here and one by the loop's own step; a single asterisk stays in
    // the text.
    if (line.compare(i, 2, "**") == 0) {
      ++i;
      continue;
    }
    if (line[i] == '`') continue;
    out += line[i];
  }
  return out;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// Builds the pages a paragraph at a time.
class PageWriter {
 public:
  void Start(std::string text, bool item) {
    Finish();
    paragraph_ = std::move(text);
    item_ = item;
  }
  // Joins a wrapped line to the open paragraph or list item with a space; if none is open, it
  // begins a plain paragraph.
  void Continue(const std::string& text) {
    if (paragraph_.empty()) return Start(text, false);
    paragraph_ += " " + text;
  }
  void Finish() {
    if (paragraph_.empty()) return;
    // Only two list items in a row sit on neighbouring lines; any other pair gets an empty line
    // between.
    if (!page_.empty()) page_ += item_ && lastWasItem_ ? "\n" : "\n\n";
    page_ += item_ ? std::string(kBullet) + paragraph_ : paragraph_;
    lastWasItem_ = item_;
    paragraph_.clear();
  }
  void NextPage() {
    Finish();
    if (!page_.empty()) pages_.push_back(std::move(page_));
    page_.clear();
    lastWasItem_ = false;
  }
  std::vector<std::string> Pages() {
    NextPage();
    return std::move(pages_);
  }

 private:
  std::vector<std::string> pages_;
  std::string page_;
  std::string paragraph_;
  bool item_ = false;
  bool lastWasItem_ = false;
};

}  // namespace

std::vector<std::string> PrivacyPages(std::string_view markdown) {
  PageWriter writer;
  std::istringstream lines{std::string(markdown)};
  bool inSection = false;  // the introduction shares the first section's page
  for (std::string line; std::getline(lines, line);) {
    const std::string_view text = Trimmed(line);
    if (line.starts_with("# ")) continue;  // the document's title is the panel's
    if (line.starts_with("## ")) {
      if (inSection) writer.NextPage();
      inSection = true;
      writer.Start(std::string(Trimmed(text.substr(3))), false);
      // Closed at once, so text directly under the heading does not run on in the same line.
      writer.Finish();
    } else if (text.empty()) {
      writer.Finish();
    } else if (line.starts_with("- ")) {
      writer.Start(Plain(Trimmed(text.substr(2))), true);
    } else {
      writer.Continue(Plain(text));
    }
  }
  return writer.Pages();
}

std::string ShownPrivacyPage(const std::string& page) {
  std::string shown;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    const bool item = line.starts_with(kBullet);
    // The bullet is set aside for the look-up and put back after it, as the catalogues hold the
    // item's text alone.
    shown += item ? std::string(kBullet) + engine::TranslateShown(line.substr(kBullet.size()))
                  : engine::TranslateShown(line);
    shown += '\n';
  }
  if (!shown.empty()) shown.pop_back();
  return shown;
}
