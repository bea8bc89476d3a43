#include "game/seasons/SeasonManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/save/SaveFileNames.h"
#include "game/services/Achievements.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"

namespace ho {
namespace {

constexpr double TICK_SECONDS = 30.0;     // game time between two steps of the clock
constexpr float MINUTES_PER_TICK = 0.5f;  // season minutes a step adds at speed 1
constexpr int FIRST_WINTER_ADVICE = 2;    // where the loading window's rotation starts a winter

size_t IndexOf(Season season) {
    return season == Season::WINTER ? 1 : 0;
}

bool IsSeason(Season season) {
    return season == Season::SUMMER || season == Season::WINTER;
}

Season Other(Season season) {
    return season == Season::WINTER ? Season::SUMMER : Season::WINTER;
}

// The share of its season a returning player's level is worth as a head start.
float HeadStartShare(int level) {
    if (level >= 20)
        return 0.5f;
    if (level >= 15)
        return 0.4f;
    if (level >= 11)
        return 0.3f;
    return 0.0f;
}

}  // namespace

void SeasonManager::Reflect(Reflector& r) {
    r.Field("curSeason", curSeason);
    r.Field("nextSeason", nextSeason);
    r.Field("seasonScenes", seasonScenes);
    r.Field("isSeasonChanged", isSeasonChanged);
    r.Field("haveData", haveData);
    r.Field("season_Interval_Min", season_Interval_Min);
    r.Field("curSeason_Cooldown_Mins", curSeason_Cooldown_Mins);
    r.Field("curCooldownMultiplier", curCooldownMultiplier);
    r.Field("multiplierLevelBorder", multiplierLevelBorder);
    r.Field("maxWinterSpeed", maxWinterSpeed);
    r.Field("snowFlakesInterval_secs", snowFlakesInterval_secs);
    r.Method("LoadSeasonScene", this, &SeasonManager::LoadSeasonScene);
}

void SeasonManager::Init() {
    StartRoutine(SeasonTimer());
}

float SeasonManager::SeasonLength() const {
    return season_Interval_Min[IndexOf(curSeason)];
}

bool SeasonManager::CheckSeason() const {
    return curSeason_Cooldown_Mins >= SeasonLength();
}

void SeasonManager::RefreshMenuSeasonBar(bool changeIcons) const {
    if (WindowMenu* menu = WindowManager::Menu())
        menu->SeasonProgressUpdate(changeIcons);
}

// One season minute is a minute of play at speed 1. The speed grows with the level up to
// multiplierLevelBorder: a young squirrel's summer is long (600 minutes at level 1) and its
// winter short and fast (about 7 minutes). At the season's length the clock stands still
// until the squirrel sleeps in a hollow, so no absence skips a season.
Routine SeasonManager::SeasonTimer() {
    RefreshMenuSeasonBar(false);
    while (true) {
        const WindowGame* hud = WindowManager::Hud();
        const float length = SeasonLength();
        if (hud && hud->IsOpen() && curSeason_Cooldown_Mins < length) {
            const int level = Managers::playerManager ? Managers::playerManager->level : 1;
            const float p =
                std::clamp(static_cast<float>(level) / static_cast<float>(multiplierLevelBorder), 0.0f, 1.0f);
            const float speed = curSeason == Season::SUMMER ? p : std::lerp(maxWinterSpeed, 1.0f, p);
            curCooldownMultiplier = speed;
            curSeason_Cooldown_Mins =
                std::clamp(curSeason_Cooldown_Mins + speed * MINUTES_PER_TICK, 0.0f, length);
            RefreshMenuSeasonBar(false);
        }
        co_await WaitSeconds(TICK_SECONDS);
    }
}

// The player data is saved first, so the scene about to load reads the current record.
void SeasonManager::LoadSeasonScene(bool tryNextSeason) {
    if (Managers::playerManager)
        Managers::playerManager->SaveGame();
    if (tryNextSeason && CheckSeason()) {
        curSeason_Cooldown_Mins = 0.0f;
        isSeasonChanged = true;
        std::swap(curSeason, nextSeason);
        EndQuestOfTheSeason();
        if (curSeason == Season::WINTER)
            PlayerPrefs::SetInt(WindowLoading::CUR_ADVICE_KEY, FIRST_WINTER_ADVICE);
        else
            Achievements::Send(AchievementsEvent::WINTER_PASSED);
    } else {
        isSeasonChanged = false;
    }
    if (WindowManager* windows = Managers::windowManager.get()) {
        if (WindowLoading* loading = windows->windowLoading.get())
            loading->Open(nullptr);
        windows->levelLoaded = false;
    }
    RefreshMenuSeasonBar(true);
    SceneManager::LoadSceneAsync(seasonScenes[IndexOf(curSeason)]);
}

// The quest that ran ends without a reward, and without a new one in the old scene: the
// new scene's load restores it from the save, if it fits the new season.
void SeasonManager::EndQuestOfTheSeason() {
    QuestSpawner* quests = QuestSpawner::Current();
    if (!quests || !quests->curQuest)
        return;
    quests->QuestCompleted(-1, false);
    if (WindowGame* hud = WindowManager::Hud())
        for (Text* label : {hud->questReward.get(), hud->questProgress.get(), hud->questName.get()})
            if (label)
                label->text.clear();
}

// A record from a file may name no season or hold a time outside the season: the season
// stays where it is rather than indexing past the per-season values, and the time is
// kept within the season.
void SeasonManager::LoadData(std::optional<SaveDataClass> data) {
    loadedData = std::move(data);
    if (!loadedData)
        return;
    if (!IsSeason(loadedData->curSeason)) {
        Log::Warn("The saved season {} is none of the seasons; the season stays as it is",
                  static_cast<int32_t>(loadedData->curSeason));
        return;
    }
    curSeason = loadedData->curSeason;
    nextSeason = Other(curSeason);
    const float minutes = loadedData->curSeason_Cooldown_Mins;
    curSeason_Cooldown_Mins = std::isfinite(minutes) ? std::clamp(minutes, 0.0f, SeasonLength()) : 0.0f;
    haveData = true;
}

void SeasonManager::LoadDataFail() {
    std::error_code ignored;
    if (std::filesystem::exists(DataFolder::path() + std::string(PLAYER_DATA_FILE), ignored))
        StartRoutine(HeadStartByLevel());
}

Routine SeasonManager::HeadStartByLevel() {
    while (!(Managers::playerManager && Managers::playerManager->dataLoadComplete))
        co_await NextFrame();
    const float share = HeadStartShare(Managers::playerManager->level);
    if (share > 0.0f)
        curSeason_Cooldown_Mins = SeasonLength() * share;
    RefreshMenuSeasonBar(false);
}

SeasonManager::SaveDataClass SeasonManager::SaveData() const {
    return {curSeason, nextSeason, curSeason_Cooldown_Mins};
}

void SeasonManager::MatchSeasonToScene(std::string_view sceneName) {
    for (Season season : {Season::SUMMER, Season::WINTER})
        if (seasonScenes[IndexOf(season)] == sceneName) {
            curSeason = season;
            nextSeason = Other(season);
        }
}

}  // namespace ho
