/*
 * Keeps the squirrel's statistics, family, skins and acorn stores, and carries them between the
 * live scene and the record loadedData. A load of the menu or of a play scene refreshes the record
 * and rebuilds the live values from it; a play scene then has its objects bound and filled. Saving
 * runs the other way and leaves the new record in loadedData too. Levels and skin bonuses are
 * steps added to the starting values taken in Init, so a rebuild from a record first returns to
 * those. Acorns are stored and spent by one walk that works on the live hollows or, in the menu,
 * on the record's entries.
 */
#include "game/player/PlayerManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/animals/AIScript.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestSpawner.h"
#include "game/save/PlayerDataFiles.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/services/AdScript.h"
#include "game/services/AnalyticsScript.h"
#include "game/services/GPScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowSettings.h"
#include "game/world/GoldCorn.h"
#include "game/world/House.h"

namespace ho {
namespace {

// A record's level beyond this is taken as damage, not progress: rebuilding it would
// take billions of level-ups and overflow every statistic.
constexpr int MAX_LOADED_LEVEL = 100000;
// Once this many golden acorns are found, none is left out in the forest.
constexpr int ALL_GOLD_CORNS = 30;

// The object named `name` in the loaded scenes: active ones first (the engine's lookup),
// then an inactive root of `scene`, since some play-scene objects start switched off.
GameObject* FindSceneObject(Scene& scene, std::string_view name) {
    if (GameObject* found = GameObject::Find(name))
        return found;
    return scene.FindRoot(name);
}

WindowSettings* Settings() {
    return Managers::windowManager ? Managers::windowManager->windowSettings.get() : nullptr;
}

// Entry 0 of the season scenes is the summer forest. Without a season manager no scene counts as
// summer.
bool IsSummerScene(std::string_view name) {
    return Managers::seasonManager && name == Managers::seasonManager->seasonScenes[0];
}

std::string CurrentScene() {
    return Managers::windowManager ? Managers::windowManager->levelName : std::string();
}

// Health as a whole percentage of its maximum, and back: float arithmetic, truncated, kept
// inside the int range (a damaged record may hold any value).
int TruncateToInt(float value) {
    // The comparison is negated so that NaN, which fails every ordering test, ends up here as well
    // and becomes 0.
    if (!(value > static_cast<float>(std::numeric_limits<int>::min())))
        return std::isnan(value) ? 0 : std::numeric_limits<int>::min();
    // The largest int has no exact float and rounds up to 2147483648, so the test has to be >= to
    // stop the first value that a cast could not hold.
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int HealthPercent(int curHealth, int maxHealth) {
    if (maxHealth <= 0)
        return 0;
    // For example 45 of 120 is 37.5, which is stored as 37.
    return TruncateToInt(static_cast<float>(curHealth) / static_cast<float>(maxHealth) * 100.0f);
}

}  // namespace

void PlayerManager::Reflect(Reflector& r) {
    r.Field("curHealth", curHealth);
    r.Field("maxHealth", maxHealth);
    r.Field("isDead", isDead);
    r.Field("curHungry", curHungry);
    r.Field("maxHungry", maxHungry);
    r.Field("curSleep", curSleep);
    r.Field("maxSleep", maxSleep);
    r.Field("thirsty", thirsty);
    r.Field("sleeping", sleeping);
    r.Field("freezeStats", freezeStats);
    r.Field("insideHouse", insideHouse);
    r.Field("actionPause", actionPause);
    r.Field("hungryIncInterval", hungryIncInterval);
    r.Field("hungryIncValue", hungryIncValue);
    r.Field("sleepIncInterval", sleepIncInterval);
    r.Field("sleepIncValue", sleepIncValue);
    r.Field("healthLostValue", healthLostValue);
    r.Field("drinkWaterInterval", drinkWaterInterval);
    r.Field("drinkWaterSatietyPercent", drinkWaterSatietyPercent);
    r.Field("level", level);
    r.Field("curExp", curExp);
    r.Field("maxExp", maxExp);
    r.Field("maxExpPerLevel", maxExpPerLevel);
    r.Field("totalExp", totalExp);
    r.Field("healthPerLevel", healthPerLevel);
    r.Field("attackDamage", attackDamage);
    r.Field("attackPerLevel", attackPerLevel);
    r.Field("attackRange", attackRange);
    r.Field("attackInterval", attackInterval);
    r.Field("expForSleep", expForSleep);
    r.Field("expForEat", expForEat);
    r.Field("expForDrink", expForDrink);
    r.Field("expForCollect", expForCollect);
    r.Field("expForGoldCorn", expForGoldCorn);
    r.Field("expForAdvertisement", expForAdvertisement);
    r.Field("acornForAdvertisement", acornForAdvertisement);
    r.Field("sleepOutside", sleepOutside);
    r.Field("sleepInsideHouse", sleepInsideHouse);
    r.Field("sleepInsideNest", sleepInsideNest);
    r.Field("sleepEnableValue", sleepEnableValue);
    r.Field("houseDurabilityPerSleep", houseDurabilityPerSleep);
    r.Field("houseDurabilityPerEnter", houseDurabilityPerEnter);
    r.Field("diggingSpeed", diggingSpeed);
    r.Field("foodFromHeapMultiplier", foodFromHeapMultiplier);
    r.Field("foodHeapStartScale", foodHeapStartScale);
    r.Field("foodHeapEndScale", foodHeapEndScale);
    r.Field("foodHeapStartTile", foodHeapStartTile);
    r.Field("foodHeapEndTile", foodHeapEndTile);
    r.Field("itemSpawnRadius", itemSpawnRadius);
    r.Field("totalCornAmount", totalCornAmount);
    r.Field("totalCornForGame", totalCornForGame);
    r.Field("curGoldCorns", curGoldCorns);
    r.Field("maxGoldCorns", maxGoldCorns);
    r.Field("expMultiplier", expMultiplier);
    r.Field("foodChanceInc", foodChanceInc);
    r.Field("branchChanceInc", branchChanceInc);
    r.Field("foodStoreQualityInc", foodStoreQualityInc);
    r.Field("beastAggressionEnabled", beastAggressionEnabled);
    r.Field("attackMultiplier", attackMultiplier);
    r.Field("freezeResist", freezeResist);
    r.Field("haveWife", haveWife);
    r.Field("haveKid", haveKid);
    r.Field("familyHouseId", familyHouseId);
    r.Field("levelRequiredForWife", levelRequiredForWife);
    r.Field("foodForChild", foodForChild);
    r.Field("playerStartPos", playerStartPos);
    r.Field("savePos", savePos);
    r.Field("playerScript", playerScript);
    r.Field("playerMove", playerMove);
    r.Field("slotToPick", slotToPick);
    r.Field("slotToDrop", slotToDrop);
    r.Field("houses", houses);
    r.Field("house", house);
    r.Field("wifeObjs", wifeObjs);
    r.Field("wifeBillboard", wifeBillboard);
    r.Field("foodHeapBillboard", foodHeapBillboard);
    r.Field("foodHeapText", foodHeapText);
    r.Field("goldCorns", goldCorns);
    r.Field("gpScript", gpScript);
    r.Field("achieveScript", achieveScript);
    r.Field("aiTarget", aiTarget);
    r.Field("adScript", adScript);
    r.Field("analyticsScript", analyticsScript);
    r.Field("haveData", haveData);
    r.Field("dataLoaded", dataLoaded);
    r.Field("dataLoadComplete", dataLoadComplete);
    r.Field("clearSave", clearSave);
    r.Field("useCheckSum", useCheckSum);
    r.Field("skinsState", skinsState);
    r.Field("skinStore", skinStore);
    r.Method("ExpGain", this, &PlayerManager::ExpGain);
    r.Method("AddCorn", this, &PlayerManager::AddCorn);
    r.Method("SpendCorn", this, &PlayerManager::SpendCorn);
    r.Method("UpdateTotalCorn", this, &PlayerManager::UpdateTotalCorn);
    r.Method("EquipSkin", this, &PlayerManager::EquipSkin);
    r.Method("Equip", this, &PlayerManager::Equip);
    r.Method("UpdateSkinMesh", this, &PlayerManager::UpdateSkinMesh);
    r.Method("RefreshGoldCorns", this, &PlayerManager::RefreshGoldCorns);
    r.Method("SaveGame", this, &PlayerManager::SaveGame);
    r.Method("ClearSave", this, &PlayerManager::ClearSave);
}

// ---- start-up and scene loads ----------------------------------------------------------

void PlayerManager::Init() {
    // The starting values have to be taken before a scene load adds levels or a skin to them,
    // since RestoreStartStats goes back to exactly these.
    startStats_ = CaptureStartStats();
    SceneManager::SubscribeSceneLoaded([this](Scene& scene, LoadSceneMode mode) { Load(scene, mode); });
}

PlayerManager::StartStats PlayerManager::CaptureStartStats() const {
    // Filled by position, so the order has to match the members of StartStats. A statistic that
    // levels or skins change needs a place here and in RestoreStartStats, or it would grow again
    // with each rebuild.
    return {maxExp,          maxHealth,           attackDamage,           expMultiplier,    foodChanceInc,
            branchChanceInc, foodStoreQualityInc, beastAggressionEnabled, attackMultiplier, freezeResist};
}

void PlayerManager::RestoreStartStats() {
    maxExp = startStats_.maxExp;
    maxHealth = startStats_.maxHealth;
    attackDamage = startStats_.attackDamage;
    expMultiplier = startStats_.expMultiplier;
    foodChanceInc = startStats_.foodChanceInc;
    branchChanceInc = startStats_.branchChanceInc;
    foodStoreQualityInc = startStats_.foodStoreQualityInc;
    beastAggressionEnabled = startStats_.beastAggressionEnabled;
    attackMultiplier = startStats_.attackMultiplier;
    freezeResist = startStats_.freezeResist;
    // The restored values hold no skin bonus any more, so BindScene must not take one off.
    skinInEffect_ = -1;
}

bool PlayerManager::InMenu() const {
    return Managers::windowManager && Managers::windowManager->levelName == scenes::kMenu;
}

void PlayerManager::Load(Scene& scene, LoadSceneMode) {
    const std::string& name = scene.name();
    if (name == scenes::kMenu) {
        // Clearing comes before reading, so that the menu starts from what is left in the folder.
        if (clearSave)
            ClearSave();
        LoadData();
        if (adScript)
            adScript->StartRewarder();
    }
    if (name == scenes::kMenu || name == scenes::kPreload)
        return;

    // The record has to be in memory before BindScene, which fills the hollows, the golden acorns
    // and the selected skin from it.
    LoadData();
    BindScene(scene);
    // A quest in the record goes on with its saved progress; otherwise the spawner prepares a new
    // one.
    if (QuestSpawner* quests = QuestSpawner::Current()) {
        if (haveData && loadedData.curQuestId >= 0)
            quests->LoadQuest(loadedData.curQuestId, loadedData.curQuestProgress,
                              loadedData.neededQuestProgress);
        else
            quests->StartPrepare();
    }
    Log::Info("{} level loaded", name);
    // The flag may come from a record saved while the squirrel lay dead. This has to follow
    // BindScene, which finds the playerScript of the new scene.
    if (isDead && playerScript)
        playerScript->Respawn();
    // Play starts awake even if the record was saved asleep. The bars are drawn after this, once
    // the values have settled.
    sleeping = false;
    if (WindowGame* hud = WindowManager::Hud()) {
        hud->HealthBarUpdate();
        hud->HungryBarUpdate();
        hud->SleepBarUpdate();
        hud->EXPBarUpdate();
        hud->LevelBarUpdate();
    }
}

void PlayerManager::RebuildLiveValues() {
    if (haveData)
        ApplyLoadedData();
    else
        FirstStart();
    ApplyUIScaleWhenReady();
    // SaveGame and SaveHook refuse to work until this is set, so that starting values cannot
    // overwrite a save that has not been read.
    dataLoadComplete = true;
}

// The interface size needs the canvas's scaler, which the settings window may not have yet.
void PlayerManager::ApplyUIScaleWhenReady() {
    // Another load may come while the last wait is still running; the newest routine alone is left
    // to apply the size.
    StopRoutine(uiScaleRoutine_);
    if (WindowManager* wm = Managers::windowManager.get(); wm && wm->windowSettings)
        uiScaleRoutine_ = StartRoutine(UIScaleRoutine(wm->windowSettings));
}

Routine PlayerManager::UIScaleRoutine(Handle<WindowSettings> settings) {
    // The wait also ends when the settings window goes away, hence the second test before it is
    // used.
    co_await WaitUntil([settings] { return !settings || settings->canvasScaler; });
    if (settings)
        settings->ChangeUIScale();
}

void PlayerManager::BindScene(Scene& scene) {
    const std::string& name = scene.name();
    // Without a record nothing has reset the bonus of the last scene, which the selected
    // skin would otherwise add a second time. The run and jump bonuses went to the last
    // scene's movement, which is gone, so only the manager's own values come off.
    if (skinInEffect_ != -1) {
        playerMove = nullptr;
        Equip(skinInEffect_, -1);
        skinInEffect_ = -1;
    }
    // These handles are replaced on each load because the old ones belong to the last scene. An
    // object that is not found leaves its handle empty, which the code using it has to test for.
    GameObject* squirrel = FindSceneObject(scene, "Squirrel");
    playerScript = squirrel ? squirrel->GetComponent<PlayerScript>() : nullptr;
    playerMove = squirrel ? squirrel->GetComponent<PlayerMove>() : nullptr;
    slotToPick = FindSceneObject(scene, "SlotToPick");
    slotToDrop = FindSceneObject(scene, "SlotToDrop");
    // The order in which the hollows are found, switched off ones included, is what ties them to
    // the record's entries. Rearranging them under "Houses" would hand saved food and nests to
    // other hollows.
    houses.clear();
    if (GameObject* root = FindSceneObject(scene, "Houses"))
        for (House* h : root->GetComponentsInChildren<House>(true))
            houses.push_back(h);

    house = nullptr;
    if (haveData && loadedData.houses && !loadedData.houses->empty()) {
        const auto& entries = *loadedData.houses;
        // Entries match hollows by position; hollows beyond the record keep their scene values.
        for (size_t i = 0; i < houses.size() && i < entries.size(); ++i) {
            House& h = *houses[i];
            h.curFood = entries[i].curFood;
            h.maxFood = entries[i].maxFood;
            h.curNest = entries[i].curNest;
            h.completeNest = entries[i].completeNest;
            h.haveNest = entries[i].haveNest;
            h.playerVisited = entries[i].isVisited;
            h.nestDurability = entries[i].nestDurability;
        }
        // Unlike the entries above, the current hollow is found by its houseId, as PlaySceneRecord
        // stored it. If no id matches, house stays empty and the squirrel begins at
        // playerStartPos.
        for (const auto& h : houses)
            if (h->houseId == loadedData.lastHouseId)
                house = h;
    }
    // The record was applied before these hollows were found, so its total counted none.
    UpdateTotalCorn();
    Achievements::Send(AchievementsEvent::HOUSE_VISITED);

    wifeBillboard = FindSceneObject(scene, "WifeBillboard");
    foodHeapBillboard = FindSceneObject(scene, "FoodHeapBillboard");
    GameObject* heapText = FindSceneObject(scene, "FoodHeapText");
    foodHeapText = heapText ? heapText->GetComponent<Text>() : nullptr;

    // With a current hollow the squirrel starts inside it. Placed at the start it is outside,
    // whatever the scene it came from left behind (a change of season is entered asleep in a
    // hollow): no hollow's nest panel either.
    if (house && playerScript) {
        playerScript->EnterHouseButton();
    } else if (squirrel) {
        squirrel->transform().SetPosition(playerStartPos);
        insideHouse = false;
        if (WindowGame* hud = WindowManager::Hud(); hud && hud->houseNestPanel)
            hud->houseNestPanel->SetActive(false);
    }

    if (IsSummerScene(name)) {
        // With a spouse the whole group is removed. Without one it appears from
        // levelRequiredForWife on, and ExpGain switches it on when that level is reached during
        // play.
        wifeObjs = FindSceneObject(scene, "wifes");
        if (wifeObjs) {
            if (haveWife)
                GameObject::Destroy(wifeObjs.get());
            else
                wifeObjs->SetActive(level >= levelRequiredForWife);
        }
        BindGoldCorns(scene);
    }

    wingsObj = FindSceneObject(scene, "wings");
    if (wingsObj) {
        // The wings are hidden through their object. With the renderer enabled, activating the
        // object is enough to show them.
        wingsObj->SetActive(false);
        if (auto* renderer = wingsObj->GetComponent<MeshRenderer>())
            renderer->SetEnabled(true);
    }
    bodyObj = FindSceneObject(scene, "PlayerBody");

    // The bonus goes on after playerMove is bound, since two of the skins change that component.
    // By now the last bonus is gone, through RestoreStartStats or the step at the top of this
    // method, so it counts once.
    EquipSkin(skinStore.curSkinSelected, true);
    UpdateSkinMesh();
}

void PlayerManager::BindGoldCorns(Scene& scene) {
    goldCorns.clear();
    if (GameObject* root = FindSceneObject(scene, "GoldCorns"))
        for (GoldCorn* corn : root->GetComponentsInChildren<GoldCorn>(true))
            goldCorns.push_back(corn);
    // A list of another length belongs to another layout of the forest: all start unpicked.
    const auto& picked = loadedData.goldCornsState;
    if (haveData && picked && picked->size() == goldCorns.size())
        for (size_t i = 0; i < goldCorns.size(); ++i)
            goldCorns[i]->isPiked = (*picked)[i];
    RefreshGoldCorns();
}

void PlayerManager::RefreshGoldCorns() {
    const bool signedIn = GPScript::IsAuthenticated();
    for (size_t i = 0; i < goldCorns.size(); ++i) {
        GoldCorn* corn = goldCorns[i].get();
        if (!corn)
            continue;
        // The id is the place in the list, the same order in which goldCornsState keeps its flags.
        corn->cornId = static_cast<int>(i);
        // An unpicked acorn lies out while the player is signed in and fewer than 30 are found: at
        // 29 the remaining ones still show, at 30 none does.
        corn->gameObject().SetActive(signedIn && !corn->isPiked && curGoldCorns < ALL_GOLD_CORNS);
    }
}

void PlayerManager::FirstStart() {
    if (WindowSettings* settings = Settings()) {
        settings->DetectLanguage();
        settings->LoadSettings();
    }
    // Without a record every load starts afresh; a skin bought since the last one stays
    // owned rather than being offered again.
    for (const std::string& skin : skinStore.skinNames)
        skinsState.emplace(skin, false);
    // Assigned rather than emplaced, so these two are owned even where an entry already says
    // otherwise.
    skinsState["skin_simple"] = true;
    skinsState["skin_ace"] = true;
}

// Copies the record into the live values, except for the statistics that depend on the level:
// maxHealth, maxExp and attackDamage are not read from it but grown again from the starting
// values. A change to the growth per level therefore reaches old saves too.
void PlayerManager::ApplyLoadedData() {
    const SaveData& d = loadedData;
    curGoldCorns = d.curGoldCorns;
    maxGoldCorns = d.maxGoldCorns;
    if (adScript) {
        adScript->rewardedStartTimer = d.rewardedStartTimer;
        adScript->rewardedEnable = d.rewardedEnable;
    }
    totalCornAmount = d.totalCornAmount;
    totalCornForGame = d.totalCornForGame;
    totalExp = d.totalExp;
    // Replaces the total copied above with a fresh count. In the menu that is the sum over the
    // record's hollows; in a play scene BindScene counts once more.
    UpdateTotalCorn();

    if (WindowSettings* settings = Settings()) {
        settings->TakeSavedSettings(d);
        settings->LoadSettings();
    }

    skinsState.clear();
    if (d.skinStateNames && d.skinStateValues) {
        const auto& names = *d.skinStateNames;
        const auto& values = *d.skinStateValues;
        // Names and flags are parallel lists. The longer one is cut to the length of the shorter,
        // an entry without a name is skipped, and of a repeated name the first counts.
        for (size_t i = 0; i < names.size() && i < values.size(); ++i)
            if (names[i])
                skinsState.emplace(*names[i], values[i]);
    }
    // This adds the skin as not owned where the record does not know it and leaves a saved flag
    // alone, while the next line overrides whatever was saved.
    skinsState.emplace("skin_ice", false);
    skinsState["skin_ace"] = true;
    skinStore.curSkinSelected = d.curSkinSelected;

    curExp = d.curExp;
    curSleep = d.curSleep;
    maxSleep = d.maxSleep;
    curHungry = d.curHungry;
    maxHungry = d.maxHungry;

    haveWife = d.haveWife;
    familyHouseId = d.familyHouseId;
    // A record from before the child had stages only says there is a child: it starts at
    // stage 1, once, and the flag is gone from the record in memory as from the next save.
    if (d.haveKid) {
        if (ChildManager* cm = Managers::childManager.get()) {
            cm->HideChildControls();
            cm->childStage = 1;
            cm->curScale = cm->startStageScale.size() > 1 ? cm->startStageScale[1] : 0.0f;
        }
        loadedData.haveKid = false;
    }
    haveKid = false;
    thirsty = d.thirsty;
    sleeping = d.sleeping;
    isDead = d.isDead;

    // Starting values and level 1 come first, because the loop below adds to what it finds.
    // Without this a second load would stack its levels on those of the first.
    RestoreStartStats();
    level = 1;
    int savedLevel = d.level;
    if (savedLevel > MAX_LOADED_LEVEL) {
        Log::Warn("The saved level {} is not believable; it counts as {}", savedLevel, MAX_LOADED_LEVEL);
        savedLevel = MAX_LOADED_LEVEL;
    }
    // One step for each level above the first: a saved level of 4 makes three calls, which reach
    // levels 2, 3 and 4 and raise the attack once, at 3.
    for (int l = 1; l < savedLevel; ++l)
        LvlUpStats();

    // The record holds a percentage, so this has to wait until maxHealth has its final size, and
    // it overwrites the health that the level steps added. With a maxHealth of 120 a saved 37
    // gives 1.2 * 37 = 44.4, so 44.
    curHealth = TruncateToInt(static_cast<float>(maxHealth) / 100.0f * static_cast<float>(d.curHealth));
    // A record without a place leaves savePos as it is.
    if (d.haveSavePos)
        savePos = Vector3(d.savePosX, d.savePosY, d.savePosZ);
    dataLoaded = true;
    // "Menu" opens its menu before the record is read: it shows the record's values now.
    if (WindowMenu* menu = WindowManager::Menu())
        menu->UpdateState();
}

// ---- save files ------------------------------------------------------------------------

void PlayerManager::LoadData() {
    const std::string& folder = DataFolder::path();
    // Without a data folder neither branch runs: haveData and loadedData stay as they are, and the
    // live values are rebuilt from them.
    if (saveFailing_) {
        // The files are older than the record of the save that failed: reading them would
        // take the player back to them.
        haveData = true;
    } else if (!folder.empty()) {
        PlayerDataRead read = PlayerDataFiles(folder).Read(useCheckSum);
        for (const std::string& note : read.notes)
            Log::Info("{}", note);
        for (const std::string& error : read.errors)
            WindowManager::AppendError(error);
        haveData = read.record.has_value();
        // If there is neither a record nor an error, loadedData keeps its content, and haveData
        // being false keeps RebuildLiveValues from applying it.
        if (read.record)
            loadedData = std::move(*read.record);
        else if (!read.errors.empty())
            loadedData = SaveData{};  // what was read is set aside
    }
    RebuildLiveValues();
}

// Clears the files alone. The record in memory and the live values stay until the next LoadData.
void PlayerManager::ClearSave() {
    const std::string& folder = DataFolder::path();
    if (folder.empty())
        return;
    if (Result<void> cleared = PlayerDataFiles(folder).Clear(); !cleared)
        WindowManager::AppendError(
            fmt::format("The save could not be cleared: {}", cleared.Failure().ToString()));
    else
        Log::Info("Cleared the player's save (clearSave)");
}

void PlayerManager::SaveGame() {
    if (!dataLoadComplete) {
        Log::Warn("Not saving the player: the save has not been read yet");
        return;
    }
    // Outside a play scene the record in memory is the only state of the hollows, golden
    // acorns, quest, family and place: it is updated rather than replaced.
    SaveData record;
    if (scenes::IsPlayScene(CurrentScene())) {
        record = PlaySceneRecord();
    } else {
        // Both flags are needed: a record that was never applied to the live values is not carried
        // on, and an empty one is filled instead.
        if (haveData && dataLoaded)
            record = loadedData;
        // In the menu acorns are added to and taken from the record's hollows, so the total is
        // counted again before it is written.
        UpdateTotalCorn();
    }
    WriteLiveValues(record);
    // Stored before the write and whatever its outcome, because LoadData falls back on this copy
    // while saveFailing_ is set. It also serves as the save when there is no data folder.
    loadedData = record;

    const std::string& folder = DataFolder::path();
    if (folder.empty())
        return;
    if (Result<void> written = PlayerDataFiles(folder).Write(record); !written) {
        // Told once per run of failures, not at every autosave.
        const std::string error =
            fmt::format("The game could not be saved: {}", written.Failure().ToString());
        if (saveFailing_)
            Log::Error("{}", error);
        else
            WindowManager::AppendError(error);
        saveFailing_ = true;
        return;
    }
    // Ends the run of failures: LoadData reads the files again, and a later failure is announced
    // anew.
    saveFailing_ = false;
}

// What only a play scene has live; WriteLiveValues adds the rest.
PlayerManager::SaveData PlayerManager::PlaySceneRecord() const {
    // Begins with an empty record, so a field set neither here nor in WriteLiveValues falls back
    // to its default on each save from a play scene. A new saved value has to be added to one of
    // the two.
    SaveData d;
    d.isDead = isDead;
    d.thirsty = thirsty;
    d.sleeping = sleeping;
    const QuestSpawner* quests = QuestSpawner::Current();
    if (const IQuest* quest = quests ? quests->curQuest.get() : nullptr) {
        d.curQuestId = quests->curQuestIndex;
        d.curQuestProgress = quest->curQuestProgress;
        d.neededQuestProgress = quest->neededQuestProgress;
    }  // else the new record's -1: no quest runs
    // The zero vector stands for no saved place, so a position of exactly (0, 0, 0) is not stored.
    if (savePos != Vector3(0.0f)) {
        d.haveSavePos = true;
        d.savePosX = savePos.x;
        d.savePosY = savePos.y;
        d.savePosZ = savePos.z;
    }
    // The list exists even in a scene without hollows, and an empty handle still gets an entry
    // with default values. Leaving it out would shift the entries behind it to the wrong hollows.
    d.houses.emplace();
    for (const Handle<House>& h : houses) {
        HouseData entry;  // houseId stays 0: entries are matched to hollows by position
        if (h) {
            entry.curFood = h->curFood;
            entry.maxFood = h->maxFood;
            entry.curNest = h->curNest;
            entry.completeNest = h->completeNest;
            entry.haveNest = h->haveNest;
            entry.nestDurability = h->nestDurability;
            entry.isVisited = h->playerVisited;
        }
        d.houses->push_back(entry);
    }
    d.lastHouseId = house ? house->houseId : -1;
    d.haveWife = haveWife;
    d.haveKid = haveKid;
    d.familyHouseId = familyHouseId;
    // Golden acorns lie only in the summer forest. Elsewhere the record in memory, which
    // mirrors the last write or read, holds the summer's flags.
    if (IsSummerScene(CurrentScene())) {
        // One flag for each handle in the list, even an empty one, because BindGoldCorns accepts
        // the flags only when their number equals that of the acorns.
        std::vector<bool> picked;
        for (const Handle<GoldCorn>& corn : goldCorns)
            picked.push_back(corn && corn->isPiked);
        d.goldCornsState = std::move(picked);
    } else {
        d.goldCornsState = loadedData.goldCornsState;
    }
    d.maxGoldCorns = maxGoldCorns;
    return d;
}

// The values every scene has live, the five settings from the settings window (a world
// without one keeps the record's).
void PlayerManager::WriteLiveValues(SaveData& d) const {
    // Health is stored as a share of maxHealth, unlike hunger and sleep, which go in as they are.
    // ApplyLoadedData turns it back into points.
    d.curHealth = HealthPercent(curHealth, maxHealth);
    d.maxHealth = maxHealth;
    d.curHungry = curHungry;
    d.maxHungry = maxHungry;
    d.curExp = curExp;
    d.maxExp = maxExp;
    d.totalExp = totalExp;
    d.level = level;
    d.curSleep = curSleep;
    d.maxSleep = maxSleep;
    d.curGoldCorns = curGoldCorns;
    d.totalCornAmount = totalCornAmount;
    d.totalCornForGame = totalCornForGame;
    // Without an ad script the two values are carried over from the record in memory, so that
    // saving does not reset them.
    d.rewardedStartTimer = adScript ? adScript->rewardedStartTimer : loadedData.rewardedStartTimer;
    d.rewardedEnable = adScript ? adScript->rewardedEnable : loadedData.rewardedEnable;
    if (const WindowSettings* settings = Settings()) {
        settings->WriteSettings(d);
    } else {
        d.curViewDistance = loadedData.curViewDistance;
        d.curLanguage = loadedData.curLanguage;
        d.curGraphic = loadedData.curGraphic;
        d.curUIScale = loadedData.curUIScale;
        d.curSound = loadedData.curSound;
    }
    d.curSkinSelected = skinStore.curSkinSelected;
    // Both lists are filled in the same loop, so that name i and flag i belong together, as
    // ApplyLoadedData expects.
    std::vector<bool> owned;
    std::vector<std::optional<std::string>> names;
    for (const auto& [name, isOwned] : skinsState) {
        names.emplace_back(name);
        owned.push_back(isOwned);
    }
    d.skinStateValues = std::move(owned);
    d.skinStateNames = std::move(names);
}

void PlayerManager::SaveHook() {
    if (!dataLoadComplete)
        return;
    // A dead squirrel is not saved where it died but at the entrance of its current hollow, or at
    // the start if there is no hollow or entrance.
    if (curHealth <= 0 || isDead) {
        const GameObject* entrance = house ? house->houseEnter.get() : nullptr;
        savePos = entrance ? entrance->transform().position() : playerStartPos;
    }
    SaveGame();
}

// Saves whatever the flag says.
void PlayerManager::OnApplicationPause(bool) {
    SaveHook();
}

void PlayerManager::OnApplicationQuit() {
    SaveHook();
}

// ---- experience -------------------------------------------------------------------------

void PlayerManager::ExpGain(int amount) {
    // The product is cut to a whole number: 5 points at a multiplier of 1.5 count as 7. Both the
    // total and the current level receive this raised amount.
    amount = static_cast<int>(expMultiplier * static_cast<float>(amount));
    totalExp += amount;
    curExp += amount;
    WindowGame* hud = WindowManager::Hud();
    const bool hudOpen = hud && hud->IsOpen();
    // Taken before the loop below, which brings curExp back under maxExp; after it the test would
    // fail and no level would be announced.
    const bool announce = curExp >= maxExp && hudOpen;
    if (curExp >= maxExp && Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::QUEST_COMPLETE));
    if (announce && playerScript && playerScript->levelParticle)
        playerScript->levelParticle->Play();
    // Each level is told once it is reached, so a jump of several levels reaches every
    // threshold it passes.
    while (curExp >= maxExp && maxExp > 0) {
        // The old threshold comes off before LvlUpStats raises it. With maxExp 100 and 50 more per
        // level, 270 points leave 170, then 170 - 150 = 20 at a new threshold of 200: two levels.
        curExp -= maxExp;
        LvlUpStats();
        Achievements::Send(AchievementsEvent::LEVEL_UP);
    }
    if (announce)
        hud->LevelUp();
    if (hudOpen)
        hud->EXPBarUpdate();
    if (hud)
        hud->LevelBarUpdate();
    // BindScene decided this for the level at load time; here the spouses appear as soon as the
    // level is reached, without a new load.
    if (Managers::windowManager && IsSummerScene(Managers::windowManager->levelName) &&
        level >= levelRequiredForWife && wifeObjs && !haveWife)
        wifeObjs->SetActive(true);
}

// Serves both a level gained in play and the rebuilding of a saved one, so it must stay free of
// sounds, HUD calls and achievements, which ExpGain adds around it. Current health rises with the
// maximum, which leaves the missing health the same.
void PlayerManager::LvlUpStats() {
    maxExp += maxExpPerLevel;
    maxHealth += healthPerLevel;
    curHealth += healthPerLevel;
    level += 1;
    // The level is already raised here, so the attack grows on reaching 3, 6, 9 and so on.
    if (level % 3 == 0)
        attackDamage += attackPerLevel;
}

// ---- acorn points -----------------------------------------------------------------------

void PlayerManager::UpdateTotalCorn() {
    // Counts from zero rather than adjusting the old total, so calling it twice does no harm. The
    // menu has no live hollows, hence the record's entries there.
    totalCornAmount = 0;
    if (InMenu()) {
        if (loadedData.houses)
            for (const HouseData& h : *loadedData.houses)
                totalCornAmount += h.curFood;
        return;
    }
    for (const auto& h : houses)
        if (h)
            totalCornAmount += h->curFood;
}

namespace {

// One hollow's food, live or in the record.
struct FoodRefs {
    // References, so the steps below write straight into the hollow or the record's entry. They
    // must not outlive it, nor may the list of entries change size while they are in use.
    int& curFood;
    int& maxFood;
};

// The acorn steps over any list of hollows: `current` (the current hollow, if any) first,
// then the list in order through `at(i)`.
template <class At>
void StoreCorn(int amount, std::optional<FoodRefs> current, size_t count, At at) {
    // Storing 5 with the current hollow at 8 of 10 fills it and leaves 3. If the next one holds 4
    // of 10, it ends at 7 and the walk stops.
    if (current) {
        if (current->curFood + amount < current->maxFood) {
            current->curFood += amount;
            amount = 0;
        } else {
            amount -= current->maxFood - current->curFood;
            current->curFood = current->maxFood;
        }
    }
    // The current hollow comes up again in this list. By then it is full or nothing is left to
    // store, so its second turn changes nothing.
    for (size_t i = 0; i < count; ++i) {
        FoodRefs h = at(i);
        // The amount takes in what the hollow already holds, so one comparison decides whether
        // both fit. If not, the hollow is filled to its maximum and the rest moves on.
        amount += h.curFood;
        if (amount < h.maxFood) {
            h.curFood = amount;
            return;
        }
        h.curFood = h.maxFood;
        amount -= h.maxFood;
    }
    // What is left does not fit anywhere and is lost.
}

// Empties the hollows in the same order as StoreCorn fills them. Taking 7 with 5 in the current
// hollow and 6 in the next leaves 0 and 4. If they hold less than was asked for, they end up empty
// and the caller is not told of the shortfall.
template <class At>
void TakeCorn(int amount, std::optional<FoodRefs> current, size_t count, At at) {
    if (current && current->curFood > 0) {
        if (current->curFood < amount) {
            amount -= current->curFood;
            current->curFood = 0;
        } else {
            current->curFood -= amount;
            amount = 0;
        }
    }
    for (size_t i = 0; i < count && amount > 0; ++i) {
        FoodRefs h = at(i);
        if (h.curFood >= amount) {
            h.curFood -= amount;
            return;
        }
        amount -= h.curFood;
        h.curFood = 0;
    }
}

}  // namespace

// In "Menu" both act on the record in memory, its entry at lastHouseId first.
template <class Step>
void PlayerManager::WalkHollows(Step step) {
    if (InMenu()) {
        if (!loadedData.houses || loadedData.houses->empty())
            return;
        auto& entries = *loadedData.houses;
        std::optional<FoodRefs> current;
        // The saved houseId is used as an index here, so this rests on each hollow's id being its
        // position in the list. An id out of range, such as the -1 for no hollow, means that the
        // list is simply walked in order.
        int last = loadedData.lastHouseId;
        if (last >= 0 && static_cast<size_t>(last) < entries.size())
            current.emplace(FoodRefs{entries[last].curFood, entries[last].maxFood});
        step(current, entries.size(), [&](size_t i) {
            return FoodRefs{entries[i].curFood, entries[i].maxFood};
        });
        return;
    }
    // Empty handles are left out, so a step can use any index below the count without testing it.
    std::vector<House*> live;
    for (const auto& h : houses)
        if (h)
            live.push_back(h.get());
    std::optional<FoodRefs> current;
    if (house)
        current.emplace(FoodRefs{house->curFood, house->maxFood});
    step(current, live.size(), [&](size_t i) { return FoodRefs{live[i]->curFood, live[i]->maxFood}; });
    // The current hollow's heap and its billboard show the new amount, and the eat button
    // follows whether that heap still holds anything.
    if (house)
        house->HouseStateUpdate();
    if (playerScript)
        playerScript->UpdateButtons();
}

void PlayerManager::AddCorn(int amount) {
    // Counts the full amount, including what StoreCorn finds no room for.
    totalCornForGame += amount;
    WalkHollows([amount](auto current, size_t count, auto at) { StoreCorn(amount, current, count, at); });
}

void PlayerManager::SpendCorn(int amount) {
    WalkHollows([amount](auto current, size_t count, auto at) { TakeCorn(amount, current, count, at); });
}

// ---- skins ----------------------------------------------------------------------------

void PlayerManager::Equip(int index, int equipStatus) {
    // With 1 the bonus goes on and with -1 the same amount comes off, so each call with 1 needs
    // exactly one with -1 to undo it. Which skin is in effect is not noted here; EquipSkin and
    // BindScene keep skinInEffect_ in step.
    const float f = static_cast<float>(equipStatus);
    const SkinStore& s = skinStore;
    switch (index) {
        case SkinStore::ACE:
            if (playerMove)
                playerMove->jumpSpeed += f * s.ace_JumpInc;
            break;
        case SkinStore::GRAY:
            expMultiplier += f * s.gray_ExpMultiplierInc;
            break;
        case SkinStore::DRUID:
            foodChanceInc += f * s.druid_SpawnFoodChanceInc;
            branchChanceInc += f * s.druid_SpawnBranchChanceInc;
            break;
        case SkinStore::GOLD:
            foodStoreQualityInc += equipStatus * s.gold_IncreaseFoodQualityValue;
            break;
        case SkinStore::PINK:
            // A switch rather than a sum: putting the skin on turns the aggression off, and taking
            // it off turns it on again.
            beastAggressionEnabled = equipStatus == -1;
            break;
        case SkinStore::STORM:
            if (playerMove)
                playerMove->moveSpeed += f * s.storm_MoveSpeedInc;
            break;
        case SkinStore::CYBORG:
            attackMultiplier += f * s.cyborg_attackDamageInc;
            // The maximum alone moves; curHealth keeps its value.
            maxHealth += equipStatus * s.cyborg_healthInc;
            break;
        case SkinStore::ICE:
            freezeResist += f * s.ice_freezeResist;
            break;
        default:  // the plain skin and unknown indices give nothing
            break;
    }
}

void PlayerManager::EquipSkin(int skinInd, bool equipOn) {
    // The skin already worn is not taken off here. A change needs a call with false for the old
    // skin before the one with true for the new, or both bonuses would add up. An index of -1
    // changes no statistic and just refreshes the textures.
    if (skinInd != -1) {
        Equip(skinInd, equipOn ? 1 : -1);
        // Taking a skin off leaves the selection standing, so UpdateSkinMesh goes on showing its
        // fur until another one is put on.
        if (equipOn)
            skinStore.curSkinSelected = skinInd;
        skinInEffect_ = equipOn ? skinInd : -1;
    }
    UpdateSkinMesh();
}

// Finds the parts that wear the fur by comparing materials with the renderer on the body object.
// Without that renderer there is nothing to compare with and the list is empty.
std::vector<MeshRenderer*> PlayerManager::BodyRenderers() const {
    std::vector<MeshRenderer*> out;
    MeshRenderer* body = bodyObj ? bodyObj->GetComponent<MeshRenderer>() : nullptr;
    if (!body)
        return out;
    const GameObject* wings = wingsObj.get();
    bodyObj->VisitSubtree(true, [&](const GameObject& o) {
        // The wings object is passed over because UpdateSkinMesh gives it a texture of its own.
        if (&o == wings)
            return true;
        // The body's own renderer counts even if it has no material; another one must have a
        // material and share it with the body.
        for (MeshRenderer* r : o.GetComponents<MeshRenderer>())
            if (r == body || (r->sharedMaterial() && r->sharedMaterial() == body->sharedMaterial()))
                out.push_back(r);
        return true;
    });
    return out;
}

MeshRenderer* PlayerManager::WingsRenderer() const {
    // Switched off objects are searched as well, since BindScene starts the wings hidden.
    return wingsObj ? wingsObj->GetComponentInChildren<MeshRenderer>(true) : nullptr;
}

void PlayerManager::UpdateSkinMesh() {
    auto pick = [](const std::vector<TextureRef>& textures, int index) -> TextureRef {
        // An index outside the list gives no texture. The meshes then keep the fur they have, so a
        // skin may come without a picture for the body or the wings.
        return index >= 0 && static_cast<size_t>(index) < textures.size() ? textures[index] : nullptr;
    };
    int skin = skinStore.curSkinSelected;
    if (TextureRef fur = pick(skinStore.skinBodyTextures, skin))
        for (MeshRenderer* r : BodyRenderers())
            r->material().mainTexture = fur;
    if (TextureRef fur = pick(skinStore.skinWingsTextures, skin); fur && WingsRenderer())
        WingsRenderer()->material().mainTexture = fur;
}

}  // namespace ho
