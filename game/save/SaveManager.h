#pragma once
// The managers save, ManagersData.dat: the records of the item, child and season managers.
// Read once per run (Init, called by the start scene's initializer right after the registry
// is filled, so before "Menu" loads) and written when the application pauses, resumes or
// quits and at every autosave. The file has no digest; one that cannot be read is set aside
// (ManagersData.dat.STAMP.bad) before a save could replace it.
#include <string>

#include "engine/core/Component.h"
#include "game/save/ManagersSaveData.h"

namespace ho {

class SaveManager final : public Component {
    HO_COMPONENT(SaveManager)
public:
    using SaveDataClass = ManagersSaveData;

    bool dataLoadComplete = false;  // the file was read or found absent; saves wait for it
    bool clearSave = false;         // delete ManagersData.dat before reading it

    void Reflect(Reflector& r) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Clears (with clearSave) and reads the file, and hands the records to their managers.
    // An error goes to the main menu's error text followed by " SaveManager line: 20 - 23",
    // and dataLoadComplete stays false, so nothing is saved over the file.
    void Init();
    // Writes the managers' records to ManagersData.dat; nothing before dataLoadComplete.
    void SaveData();

private:
    // Empty on success, else what went wrong.
    std::string ClearFile() const;
    std::string LoadData();

    // The record as read; each manager that is there gives its part of a save anew.
    SaveDataClass readData_;
};

}  // namespace ho
