#pragma once
// The two seasons; also the index of every per-season array. Written in files as the
// enumeration structure "SeasonManager+Season" (SeasonManager::Season aliases this type).
// A value read from a file may lie outside the members: whoever applies it checks.
#include <cstdint>
#include <string_view>

namespace ho {

enum class Season : int32_t {
    SUMMER = 0,
    WINTER = 1,
};

constexpr std::string_view NrbfClassName(Season) {
    return "SeasonManager+Season";
}

}  // namespace ho
