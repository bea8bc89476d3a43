#pragma once
// The season cycle: summer and winter, each a scene of its own. The manager keeps the
// current and the next season, counts the season minutes spent in the current one (a
// clock that runs only while the HUD is open and faster or slower with the player's
// level, and stops at the season's length), and switches: when the squirrel sleeps in a
// hollow after the season's time is up, the other season's scene is loaded behind the
// loading window. Its record is part of the managers save.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/SceneNames.h"
#include "game/save/Season.h"
#include "game/save/SeasonManagerSaveData.h"

namespace ho {

class SeasonManager final : public Component {
    HO_COMPONENT(SeasonManager)
public:
    using Season = ho::Season;
    using SaveDataClass = SeasonManagerSaveData;

    Season curSeason = Season::SUMMER;
    Season nextSeason = Season::WINTER;  // always the other one
    // Scene per season: [SUMMER] the summer scene "Main", [WINTER] the winter scene.
    std::array<std::string, 2> seasonScenes{scenes::kMain, scenes::kWinter};
    // From a change of season until the next season-scene request: the scene being loaded
    // is the first of its season, so the item manager leaves the saved winter items aside.
    bool isSeasonChanged = false;
    std::optional<SaveDataClass> loadedData;                 // the record read from the save, if any
    bool haveData = false;                                   // a record was read and applied
    std::array<float, 2> season_Interval_Min{30.0f, 20.0f};  // season minutes per season
    float curSeason_Cooldown_Mins = 0.0f;                    // spent in the current season, 0 to its length
    float curCooldownMultiplier = 1.0f;                      // the clock's speed at its last tick
    int multiplierLevelBorder = 20;                          // the level from which the clock runs at speed 1
    float maxWinterSpeed = 3.0f;                             // the winter clock's speed at level 0
    float snowFlakesInterval_secs = 60.0f;                   // the snowfall's period on and off

    void Reflect(Reflector& r) override;

    // Called once by the registry: starts the season clock for the whole run.
    void Init();
    // Whether the current season's time is used up.
    bool CheckSeason() const;
    // Enters a season scene: saves, changes the season when `tryNextSeason` and its time
    // is up, opens the loading window and loads the current season's scene. The block
    // screen asks with true after a sleep in a hollow, the main menu with false.
    void LoadSeasonScene(bool tryNextSeason);
    // Applies a record of the managers save; none (or one naming no season) leaves the
    // season where it is.
    void LoadData(std::optional<SaveDataClass> data);
    // The managers save has no file: a player who played before it existed (data.dat is
    // there) gets a head start in the season by level, once the player data is read.
    void LoadDataFail();
    SaveDataClass SaveData() const;
    // Makes the season the one whose scene is `sceneName`, for a play scene entered
    // without the season switch (the --scene option); other names change nothing.
    void MatchSeasonToScene(std::string_view sceneName);

    // The length of the current season in season minutes.
    float SeasonLength() const;

private:
    Routine SeasonTimer();
    Routine HeadStartByLevel();
    void EndQuestOfTheSeason();
    void RefreshMenuSeasonBar(bool changeIcons) const;
};

}  // namespace ho
