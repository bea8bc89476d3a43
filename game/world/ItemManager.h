#pragma once
// The scene manager of the items. In the winter scene it keeps the list of every item and
// every ice acorn and applies the saved flags to them (item still exists, ice acorn
// taken), counts the picked ice acorns and the dug snow heaps, and hands this state to the
// managers save record. Items and ice acorns wait for its per-scene work
// (`dataLoadComplete`) before they show themselves.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/save/ItemManagerSaveData.h"

namespace ho {

class IceCornScript;
class ItemScript;

class ItemManager final : public Component {
    HO_COMPONENT(ItemManager)
public:
    using SaveDataClass = ItemManagerSaveData;

    std::optional<SaveDataClass> loadedData;  // read from the save, later the record last built
    bool haveData = false;
    bool dataLoadComplete = false;          // set by every load that finished; never cleared
    std::vector<Handle<ItemScript>> items;  // winter scene: below "SlotToDrop", hierarchy order
    std::vector<Handle<IceCornScript>> iceCorns;  // winter scene: below "IceCorns", hierarchy order
    int curIceCorns = 0;
    int maxIceCorns = 20;
    int curDigged = 0;  // snow heaps dug

    void Reflect(Reflector& r) override;

    // Follows scene loads (called once, by the registry).
    void Init();
    // After every scene load, after the player's and the child's managers. A failure is
    // logged with " itemManager Load()" after its message and leaves `dataLoadComplete` as
    // it was, so the items keep waiting until a later load succeeds.
    void Load(Scene& scene, LoadSceneMode mode);
    // The record read from the managers save, or none.
    void LoadData(std::optional<SaveDataClass> data);
    // The record to store: built anew in the winter scene, else the one held.
    std::optional<SaveDataClass> SaveData();

private:
    // Empty on success, else what went wrong.
    std::string LoadScene(Scene& scene);
    static bool IsWinter(const std::string& sceneName);
};

}  // namespace ho
