#pragma once
// The privacy statement shipped with the game (PRIVACY.md in its data folder), laid out as pages
// for the main menu's privacy panel: one page a section, its heading first, the markup a reader
// does not need taken out. Each paragraph and list item is one line, which the panel wraps, and
// the unit the catalogues translate.

#include <string>
#include <string_view>
#include <vector>

// The pages in English: paragraphs apart by an empty line, list items ("• ...") by a newline.
std::vector<std::string> PrivacyPages(std::string_view markdown);
// Each paragraph of the page (or list item, after its bullet) in the current language.
std::string ShownPrivacyPage(const std::string& page);
