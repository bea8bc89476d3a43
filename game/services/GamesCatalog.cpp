/*
 * Holds the fixed tables of achievements and leaderboards and answers two kinds of question: the
 * whole list in table order, or the one entry with a given identifier. The lookups search the same
 * spans that the list methods return, so the two views cannot disagree. The tables are constants
 * with static storage, so spans and pointers handed out stay valid for the whole run, and no order
 * of calls is needed. A player's progress is not kept here.
 */
#include "game/services/GamesCatalog.h"

#include <algorithm>

#include "game/services/GPGSIds.h"

namespace ho {
namespace {

using Ids = GPGSIds;
using Icon = AchievementIcon;

// In the order the service lists them: identifier, steps, picture, names, descriptions.
// clang-format off
constexpr AchievementDefinition ACHIEVEMENTS[] = {
    {Ids::achievement_ace, 0, Icon::GLIDE, {"Ace", "Ас"},
     {"Glide 5 metres in one flight.", "Пролетите на крыльях 5 метров за один полёт."}},
    {Ids::achievement_glider, 0, Icon::GLIDE, {"Glider", "Планерист"},
     {"Stay in the air for 18 seconds in one glide.", "Продержитесь в воздухе 18 секунд за один полёт."}},
    {Ids::achievement_gold_rush, 0, Icon::GOLD_ACORN, {"Gold Rush", "Золотая лихорадка"},
     {"Find all 30 golden acorns.", "Найдите все 30 золотых желудей."}},
    {Ids::achievement_family, 0, Icon::FAMILY, {"Family", "Семья"},
     {"Raise a family: have a child of your own.", "Заведите семью и своего бельчонка."}},
    {Ids::achievement_cyborg, 0, Icon::WOLF, {"Cyborg", "Киборг"}, {"Defeat a wolf.", "Победите волка."}},
    {Ids::achievement_squaddie, 5, Icon::HUNT, {"Squaddie", "Новобранец"},
     {"Defeat 5 animals.", "Победите 5 зверей."}},
    {Ids::achievement_soldier, 20, Icon::HUNT, {"Soldier", "Солдат"}, {"Defeat 20 animals.", "Победите 20 зверей."}},
    {Ids::achievement_veteran, 50, Icon::HUNT, {"Veteran", "Ветеран"}, {"Defeat 50 animals.", "Победите 50 зверей."}},
    {Ids::achievement_home_sweet_home, 0, Icon::HOME, {"Home Sweet Home", "Дом, милый дом"},
     {"Move into a hollow of your own.", "Поселитесь в своём дупле."}},
    {Ids::achievement_homes_sweet_homes, 0, Icon::HOME, {"Homes Sweet Homes", "Дома, милые дома"},
     {"Visit every hollow in the forest.", "Побывайте во всех дуплах леса."}},
    {Ids::achievement_newbie, 0, Icon::LEVEL, {"Newbie", "Новичок"}, {"Reach level 5.", "Достигните 5 уровня."}},
    {Ids::achievement_experienced, 0, Icon::LEVEL, {"Experienced", "Бывалый"},
     {"Reach level 20.", "Достигните 20 уровня."}},
    {Ids::achievement_oldtimer, 0, Icon::LEVEL, {"Old-Timer", "Старожил"}, {"Reach level 50.", "Достигните 50 уровня."}},
    {Ids::achievement_gatherer, 10, Icon::FOOD, {"Gatherer", "Собиратель"}, {"Eat 10 times.", "Поешьте 10 раз."}},
    {Ids::achievement_gourmet, 100, Icon::FOOD, {"Gourmet", "Гурман"}, {"Eat 100 times.", "Поешьте 100 раз."}},
    {Ids::achievement_guttler, 300, Icon::FOOD, {"Glutton", "Обжора"}, {"Eat 300 times.", "Поешьте 300 раз."}},
    {Ids::achievement_explorer_amanita_valley, 0, Icon::PLACE, {"Amanita Valley", "Долина мухоморов"},
     {"Find Amanita Valley.", "Найдите Долину мухоморов."}},
    {Ids::achievement_explorer_dead_actor, 0, Icon::PLACE, {"Dead Actor", "Мёртвый актёр"},
     {"Find the Dead Actor.", "Найдите Мёртвого актёра."}},
    {Ids::achievement_explorer_dead_giant, 0, Icon::PLACE, {"Dead Giant", "Мёртвый великан"},
     {"Find the Dead Giant.", "Найдите Мёртвого великана."}},
    {Ids::achievement_explorer_little_hill, 0, Icon::PLACE, {"Little Hill", "Малый холм"},
     {"Climb the Little Hill.", "Поднимитесь на Малый холм."}},
    {Ids::achievement_explorer_mushroom_hollow, 0, Icon::PLACE, {"Mushroom Hollow", "Грибная лощина"},
     {"Find the Mushroom Hollow.", "Найдите Грибную лощину."}},
    {Ids::achievement_explorer_road_to_heaven, 0, Icon::PLACE, {"Road to Heaven", "Дорога в небо"},
     {"Find the Road to Heaven.", "Найдите Дорогу в небо."}},
    {Ids::achievement_explorer_snake_lair, 0, Icon::PLACE, {"Snake Lair", "Змеиное логово"},
     {"Find the Snake Lair.", "Найдите Змеиное логово."}},
    {Ids::achievement_explorer_swamp, 0, Icon::PLACE, {"Swamp", "Болото"}, {"Find the Swamp.", "Найдите Болото."}},
    {Ids::achievement_explorer_twins_hill, 0, Icon::PLACE, {"Twins Hill", "Холм близнецов"},
     {"Climb the Twins Hill.", "Поднимитесь на Холм близнецов."}},
    {Ids::achievement_explorer_water, 0, Icon::PLACE, {"Water", "Озеро"}, {"Find the lake.", "Найдите озеро."}},
    {Ids::achievement_explorer_wolf_cliff, 0, Icon::PLACE, {"Wolf Cliff", "Волчий утёс"},
     {"Find the Wolf Cliff.", "Найдите Волчий утёс."}},
    {Ids::achievement_explorer_wolf_path, 0, Icon::PLACE, {"Wolf Path", "Волчья тропа"},
     {"Find the Wolf Path.", "Найдите Волчью тропу."}},
    {Ids::achievement_explorer, 0, Icon::EXPLORER, {"Explorer", "Исследователь"},
     {"Explore all twelve places of the forest.", "Исследуйте все двенадцать мест леса."}},
    {Ids::achievement_ice_rush, 0, Icon::ICE_ACORN, {"Ice Rush", "Ледяная лихорадка"},
     {"Find all 20 ice acorns.", "Найдите все 20 ледяных желудей."}},
    {Ids::achievement_snowthrower, 0, Icon::SNOW, {"Snowthrower", "Снегокоп"},
     {"Dig up 20 snow heaps.", "Раскопайте 20 сугробов."}},
    {Ids::achievement_grow_baby, 0, Icon::CHILD, {"Grow, Baby", "Расти, малыш"},
     {"Raise your child until it sets off on its own.", "Вырастите бельчонка до самостоятельной жизни."}},
    {Ids::achievement_siberian_squirrel, 0, Icon::WINTER, {"Siberian Squirrel", "Сибирская белка"},
     {"Live through a winter.", "Переживите зиму."}},
    {Ids::achievement_owner_of_the_forest, 0, Icon::FOREST, {"Owner of the Forest", "Хозяин леса"},
     {"Earn every other achievement.", "Получите все остальные достижения."}},
};

// Each row has the identifier, then the name and the description, each as an English and Russian
// pair. Unlike an achievement it has neither a step count nor a picture. Leaderboards() hands the
// rows out in this order, so moving one moves it for the callers too.
constexpr LeaderboardDefinition LEADERBOARDS[] = {
    {Ids::leaderboard_leaderboard_points, {"Acorn points", "Очки желудей"},
     {"Every acorn point gathered in the game.", "Все очки желудей, собранные за игру."}},
    {Ids::leaderboard_leaderboard_xp, {"Experience", "Опыт"},
     {"All experience gained in the game.", "Весь опыт, полученный за игру."}},
};
// clang-format on

template <class Definition>
const Definition* FindIn(std::span<const Definition> list, std::string_view id) {
    // Compares the whole text, case included: "achievement_ace" finds the first achievement, while
    // the shown name "Ace" finds none. The search stops at the first match, so a second row with
    // the same identifier could not be reached; identifiers have to be unique within a table.
    auto it = std::find_if(list.begin(), list.end(), [id](const Definition& d) { return d.id == id; });
    // The address is that of the row in the table itself, not of a copy, so it outlives the span
    // passed in. An unknown or empty identifier ends in null, which the caller has to test for.
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Six rows have a step count above 0, and their descriptions repeat the number, as "Defeat 5
// animals." does for squaddie's 5 steps; the count and both texts have to change together. In the
// same way the twelve in the explorer row's texts follows the size of GPGSIds::explorerRegions.
std::span<const AchievementDefinition> GamesCatalog::Achievements() {
    return ACHIEVEMENTS;
}

// A view of the table, with nothing copied: the points row first, then the experience row.
std::span<const LeaderboardDefinition> GamesCatalog::Leaderboards() {
    return LEADERBOARDS;
}

// Takes an identifier, not a shown name; the two can differ, as achievement_guttler is shown as
// "Glutton". A leaderboard's identifier gives null here, since each table is searched on its own.
const AchievementDefinition* GamesCatalog::FindAchievement(std::string_view id) {
    // FindIn deduces its Definition from the span that Achievements() returns. The bare array
    // would not do as an argument, because template deduction makes no conversion to a span.
    return FindIn(Achievements(), id);
}

// leaderboard_leaderboard_xp gives the second row, an achievement's identifier null. The text
// behind `id` has to live just for the call, as the result points into the table and not into it.
const LeaderboardDefinition* GamesCatalog::FindLeaderboard(std::string_view id) {
    return FindIn(Leaderboards(), id);
}

}  // namespace ho
