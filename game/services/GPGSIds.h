/*
 * Gives achievements and leaderboards compile-time names, so that a misspelt constant fails to
 * compile instead of finding nothing at run time. GamesCatalog.cpp has one table row for each
 * identifier here; a new one needs a row there before a lookup by it succeeds.
 */
#pragma once
// The games service's identifiers of the achievements and leaderboards, under the names
// the game's rules use: the one table of them, known under both names the code uses
// (GPGSIds, GPConst). The local service takes the names themselves as identifiers; a
// platform service would put its own assigned identifiers here.
#include <array>

namespace ho {

// Has static members alone, so no object of it is needed. Being constexpr, they are implicitly
// inline since C++17, and many source files can include the header without a separate definition.
struct GPGSIds {
    static constexpr const char* achievement_ace = "achievement_ace";
    static constexpr const char* achievement_glider = "achievement_glider";
    static constexpr const char* achievement_gold_rush = "achievement_gold_rush";
    static constexpr const char* achievement_family = "achievement_family";
    static constexpr const char* achievement_cyborg = "achievement_cyborg";
    // This and the next two are rungs of one ladder: the catalog gives them 5, 20 and 50 steps.
    static constexpr const char* achievement_squaddie = "achievement_squaddie";
    static constexpr const char* achievement_soldier = "achievement_soldier";
    static constexpr const char* achievement_veteran = "achievement_veteran";
    static constexpr const char* achievement_home_sweet_home = "achievement_home_sweet_home";
    static constexpr const char* achievement_homes_sweet_homes = "achievement_homes_sweet_homes";
    // The three level achievements, for levels 5, 20 and 50 by the catalog's texts. Their rows
    // carry 0 steps, unlike the ladders for animals and meals.
    static constexpr const char* achievement_newbie = "achievement_newbie";
    static constexpr const char* achievement_experienced = "achievement_experienced";
    static constexpr const char* achievement_oldtimer = "achievement_oldtimer";
    // The meal ladder: 10, 100 and 300 steps in the catalog.
    static constexpr const char* achievement_gatherer = "achievement_gatherer";
    static constexpr const char* achievement_gourmet = "achievement_gourmet";
    static constexpr const char* achievement_guttler = "achievement_guttler";
    // The twelve places from here to achievement_explorer_wolf_path are repeated in
    // explorerRegions. A thirteenth has to be added there as well and the array's size raised with
    // it: an entry too many does not compile, while a size larger than the list leaves null
    // pointers at the end.
    static constexpr const char* achievement_explorer_amanita_valley = "achievement_explorer_amanita_valley";
    static constexpr const char* achievement_explorer_dead_actor = "achievement_explorer_dead_actor";
    static constexpr const char* achievement_explorer_dead_giant = "achievement_explorer_dead_giant";
    static constexpr const char* achievement_explorer_little_hill = "achievement_explorer_little_hill";
    static constexpr const char* achievement_explorer_mushroom_hollow =
        "achievement_explorer_mushroom_hollow";
    static constexpr const char* achievement_explorer_road_to_heaven = "achievement_explorer_road_to_heaven";
    static constexpr const char* achievement_explorer_snake_lair = "achievement_explorer_snake_lair";
    static constexpr const char* achievement_explorer_swamp = "achievement_explorer_swamp";
    static constexpr const char* achievement_explorer_twins_hill = "achievement_explorer_twins_hill";
    static constexpr const char* achievement_explorer_water = "achievement_explorer_water";
    static constexpr const char* achievement_explorer_wolf_cliff = "achievement_explorer_wolf_cliff";
    static constexpr const char* achievement_explorer_wolf_path = "achievement_explorer_wolf_path";
    // Stands for the whole set, so it is left out of explorerRegions, which lists the places it
    // waits for.
    static constexpr const char* achievement_explorer = "achievement_explorer";
    static constexpr const char* achievement_ice_rush = "achievement_ice_rush";
    static constexpr const char* achievement_snowthrower = "achievement_snowthrower";
    static constexpr const char* achievement_grow_baby = "achievement_grow_baby";
    static constexpr const char* achievement_siberian_squirrel = "achievement_siberian_squirrel";
    static constexpr const char* achievement_owner_of_the_forest = "achievement_owner_of_the_forest";
    // The doubled word is part of the value, and a catalog lookup needs the full text.
    static constexpr const char* leaderboard_leaderboard_points = "leaderboard_leaderboard_points";
    static constexpr const char* leaderboard_leaderboard_xp = "leaderboard_leaderboard_xp";

    // The twelve places of the forest; the explorer achievement wants them all.
    static constexpr std::array<const char*, 12> explorerRegions{
        achievement_explorer_amanita_valley,  achievement_explorer_dead_actor,
        achievement_explorer_dead_giant,      achievement_explorer_little_hill,
        achievement_explorer_mushroom_hollow, achievement_explorer_road_to_heaven,
        achievement_explorer_snake_lair,      achievement_explorer_swamp,
        achievement_explorer_twins_hill,      achievement_explorer_water,
        achievement_explorer_wolf_cliff,      achievement_explorer_wolf_path,
    };
};

using GPConst = GPGSIds;

}  // namespace ho
