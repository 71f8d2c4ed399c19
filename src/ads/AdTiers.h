#pragma once
// The six ad-unit tiers, best first, as the configuration and the trace spell them. In a priority
// list a tier's source number is its index + 1; source 0 is the placement network.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 6> kUnitTierNames = {"UltraHigh", "SuperHigh", "SimpleHigh",
                                                                   "SuperMed",  "SimpleMed", "SimpleLow"};
