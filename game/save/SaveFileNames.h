#pragma once
// The names of the save files inside the data folder.
#include <string_view>

namespace ho {

inline constexpr std::string_view PLAYER_DATA_FILE = "data.dat";
inline constexpr std::string_view CHECK_FILE = "check.dat";
inline constexpr std::string_view MANAGERS_DATA_FILE = "ManagersData.dat";
inline constexpr std::string_view ANALYTICS_DATA_FILE = "analyticsData.dat";

}  // namespace ho
