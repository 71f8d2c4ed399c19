#include "ui/PrivacyStatement.h"

#include <sstream>

namespace {

// Emphasis and code spans are markup only; a list item keeps its bullet.
std::string Plain(std::string line) {
  if (line.starts_with("- ")) line = "\xe2\x80\xa2 " + line.substr(2);
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 2, "**") == 0) {
      ++i;
      continue;
    }
    if (line[i] == '`') continue;
    out += line[i];
  }
  return out;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  while (!text.empty() && text.front() == '\n') text.erase(0, 1);
  return text;
}

}  // namespace

std::vector<std::string> PrivacyPages(std::string_view markdown) {
  std::vector<std::string> pages;
  std::string page;
  std::istringstream lines{std::string(markdown)};
  std::string line;
  bool inSection = false;  // the introduction shares the first section's page
  auto finish = [&] {
    if (const std::string text = Trimmed(page); !text.empty()) pages.push_back(text);
    page.clear();
  };
  while (std::getline(lines, line)) {
    if (line.starts_with("# ")) continue;  // the document's title is the panel's
    if (line.starts_with("## ")) {
      if (inSection) finish();
      inSection = true;
      page += line.substr(3) + "\n";
      continue;
    }
    page += Plain(line) + "\n";
  }
  finish();
  return pages;
}
