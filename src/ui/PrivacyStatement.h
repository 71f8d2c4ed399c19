#pragma once
// The privacy statement shipped with the game (PRIVACY.md in its data folder), laid out as pages
// for the main menu's privacy panel: one page a section, its heading first, the markup a reader
// does not need taken out.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> PrivacyPages(std::string_view markdown);
