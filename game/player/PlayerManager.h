#pragma once
// The squirrel's state for the whole run: vitals, experience and level with the values
// that grow with it, acorn points and golden acorns, the modifiers of the worn skin, the
// family flags, the skin-ownership table and the references into the current play scene.
// It lives on the managers object; every play-scene load binds it to the new scene.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "game/player/SkinStore.h"
#include "game/save/PlayerSaveData.h"
#include "game/seasons/FreezeStats.h"

namespace ho {

class AIScript;
class Achievements;
class AdScript;
class AnalyticsScript;
class GPScript;
class GoldCorn;
class House;
class MeshRenderer;
class PlayerMove;
class PlayerScript;
class Text;
class WindowSettings;

class PlayerManager final : public Component {
    HO_COMPONENT(PlayerManager)
public:
    using SaveData = PlayerSaveData;

    // Kinds of timed action pause; each value is also the pause's length in milliseconds.
    enum class ActionPauseType : int32_t {
        ATTACK = 300,
        SPECIAL = 500,
        JUMP = 501,
        SLEEP = 1000,
        TAKE_WIFE = 1001,
        TAKE_CHILD = 1002,
        DIE = 1004,
        DIGGING = 1101,  // lasts diggingSpeed seconds instead
        EAT = 2000,
        DRINKING = 3001,
    };

    // Vitals.
    int curHealth = 50;  // 0 or less: dead
    int maxHealth = 100;
    bool isDead = false;
    int curHungry = 50;  // satiety: high is well fed
    int maxHungry = 100;
    int curSleep = 50;  // rest: high is rested
    int maxSleep = 100;
    bool thirsty = false;
    bool sleeping = false;  // asleep or lying dead; the vitals do not tick
    FreezeStats freezeStats;
    bool insideHouse = false;
    bool actionPause = false;  // an action runs and blocks the others

    // Vitals ticking.
    float hungryIncInterval = 3.0f;  // seconds per satiety step
    int hungryIncValue = 1;
    float sleepIncInterval = 6.0f;  // seconds per rest step
    int sleepIncValue = 1;
    int healthLostValue = 1;           // health lost per satiety step at satiety 0
    float drinkWaterInterval = 20.0f;  // seconds without drinking until thirsty
    float drinkWaterSatietyPercent = 0.1f;

    // Progression.
    int level = 1;
    int curExp = 0;
    int maxExp = 100;
    int maxExpPerLevel = 15;
    int64_t totalExp = 0;  // everything ever gained, after the multiplier
    int healthPerLevel = 10;
    int attackDamage = 10;
    int attackPerLevel = 1;  // added at every third level
    float attackRange = 4.0f;
    float attackInterval = 1.0f;  // seconds

    // Experience rewards.
    int expForSleep = 8;
    int expForEat = 2;
    int expForDrink = 2;
    int expForCollect = 4;
    int expForGoldCorn = 15;
    int expForAdvertisement = 30;
    int acornForAdvertisement = 100;

    // Sleep, hollows and items.
    int sleepOutside = 15;
    int sleepInsideHouse = 30;
    int sleepInsideNest = 100;
    int sleepEnableValue = 900;
    int houseDurabilityPerSleep = 15;
    int houseDurabilityPerEnter = 1;
    float diggingSpeed = 2.5f;  // seconds
    int foodFromHeapMultiplier = 10;
    float foodHeapStartScale = 0.2f;
    float foodHeapEndScale = 0.9f;
    float foodHeapStartTile = 0.2f;
    float foodHeapEndTile = 1.0f;
    float itemSpawnRadius = 120.0f;

    // Acorn points.
    int totalCornAmount = 0;   // food stored in all hollows
    int totalCornForGame = 0;  // all acorn points ever gained
    int curGoldCorns = 0;
    int maxGoldCorns = 30;

    // Modifiers of the worn skin (changed only by Equip).
    float expMultiplier = 1.0f;
    float foodChanceInc = 0.0f;
    float branchChanceInc = 0.0f;
    int foodStoreQualityInc = 0;
    bool beastAggressionEnabled = true;
    float attackMultiplier = 1.0f;
    float freezeResist = 0.0f;

    // Family.
    bool haveWife = false;
    bool haveKid = false;  // only read from old records
    int familyHouseId = 0;
    int levelRequiredForWife = 2;
    float foodForChild = 0.8f;

    Vector3 playerStartPos{0.0f};
    Vector3 savePos{0.0f};

    // Bound to the current play scene by Load.
    Handle<PlayerScript> playerScript;
    Handle<PlayerMove> playerMove;
    Handle<GameObject> slotToPick;
    Handle<GameObject> slotToDrop;
    std::vector<Handle<House>> houses;  // below "Houses", hierarchy order
    Handle<House> house;                // the current hollow, or none
    Handle<GameObject> wifeObjs;
    Handle<GameObject> wifeBillboard;
    Handle<GameObject> foodHeapBillboard;
    Handle<Text> foodHeapText;
    Handle<AIScript> aiTarget;  // the animal the HUD's enemy bar shows
    std::vector<Handle<GoldCorn>> goldCorns;  // below "GoldCorns" (summer), hierarchy order

    // The games service's sign-in and achievement table (on the managers object).
    Handle<GPScript> gpScript;
    Handle<Achievements> achieveScript;
    // The rewarded video and the play statistics (on the managers object).
    Handle<AdScript> adScript;
    Handle<AnalyticsScript> analyticsScript;

    // Save state. The files (data.dat, check.dat) live in the data folder; a world that
    // prepared none (a test) reads and writes nothing, and the record in memory stands alone.
    SaveData loadedData;  // the record in memory; an empty record before any file is read
    bool haveData = false;
    bool dataLoaded = false;
    bool dataLoadComplete = false;
    bool clearSave = false;
    bool useCheckSum = false;

    std::map<std::string, bool> skinsState;  // skin identifier -> owned
    SkinStore skinStore;

    void Reflect(Reflector& r) override;

    // Follows scene loads (called once, by the registry); remembers the start values that
    // every rebuild from a record returns to.
    void Init();
    void Load(Scene& scene, LoadSceneMode mode);
    // Applies the record in `loadedData` to the live values. The same record always gives
    // the same statistics, however often it is applied.
    void ApplyLoadedData();

    // Builds the player record (from the live values in a play scene; in "Menu" and
    // "Preload" by updating the record in memory), keeps it as `loadedData` and writes
    // data.dat and check.dat. Refused before dataLoadComplete: until the record on disk has
    // been read, a save would write a blank one over it.
    void SaveGame();
    // Deletes check.dat and data.dat.
    void ClearSave();
    // The save of the pause, resume and quit hooks and of the autosave: a dead squirrel is
    // saved at its hollow's entrance (or the start point), then SaveGame. Ignored before
    // dataLoadComplete.
    void SaveHook();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void ExpGain(int amount);
    void AddCorn(int amount);
    void SpendCorn(int amount);
    void UpdateTotalCorn();
    void EquipSkin(int skinInd, bool equipOn);
    void Equip(int index, int equipStatus);
    void UpdateSkinMesh();
    // Numbers the golden acorns by their place in `goldCorns` and switches each on exactly
    // while the player is signed in, it is not picked and fewer than 30 have been found.
    void RefreshGoldCorns();

    // The renderers that show the squirrel's fur: the body ("PlayerBody") and every part
    // below it drawn with the body's material (head, legs, tail), but not the wings.
    // Empty when no squirrel is bound.
    std::vector<MeshRenderer*> BodyRenderers() const;
    // The wings' renderer ("wings"), if bound.
    MeshRenderer* WingsRenderer() const;
    // Whether the scene loaded last is "Menu".
    bool InMenu() const;

private:
    // Values that grow with the level or change with the skin, as the manager started.
    struct StartStats {
        int maxExp, maxHealth, attackDamage;
        float expMultiplier, foodChanceInc, branchChanceInc;
        int foodStoreQualityInc;
        bool beastAggressionEnabled;
        float attackMultiplier, freezeResist;
    };
    StartStats CaptureStartStats() const;
    void RestoreStartStats();
    void LvlUpStats();
    // Reads data.dat into `loadedData` (setting `haveData`), then rebuilds the live values.
    // After a save that failed, the record in memory is newer than the file and stands.
    void LoadData();
    void RebuildLiveValues();
    SaveData PlaySceneRecord() const;
    void WriteLiveValues(SaveData& record) const;
    void FirstStart();
    void ApplyUIScaleWhenReady();
    Routine UIScaleRoutine(Handle<WindowSettings> settings);
    template <class Step>
    void WalkHollows(Step step);
    void BindScene(Scene& scene);
    void BindGoldCorns(Scene& scene);

    StartStats startStats_{};
    bool saveFailing_ = false;  // the last write failed: the player has been told once
    // The skin whose bonus the live values hold (-1: none), so that binding a new scene,
    // which puts the selected skin on again, first takes the old bonus off.
    int skinInEffect_ = -1;
    RoutineHandle uiScaleRoutine_;
    Handle<GameObject> wingsObj;
    Handle<GameObject> bodyObj;
};

}  // namespace ho
