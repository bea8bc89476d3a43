/*
 * Loads the managers' shared save at start and writes it back on request, on pause and on quit.
 * Init optionally deletes the file, reads it and passes each part to its manager; only if that
 * succeeds does it set dataLoadComplete, without which SaveData does nothing. The record as read
 * stays in readData_ and is the base of later saves.
 */
#include "game/save/SaveManager.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/DataFolder.h"
#include "engine/serial/AtomicFile.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/save/SaveFileNames.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho {
namespace {

// The file in the data folder, or nothing without a data folder (a test world).
std::string ManagersFile() {
    // The two parts are joined without a separator, so the folder's path must end in one.
    const std::string& folder = DataFolder::path();
    return folder.empty() ? std::string() : folder + std::string(MANAGERS_DATA_FILE);
}

}  // namespace

void SaveManager::Reflect(Reflector& r) {
    r.Field("dataLoadComplete", dataLoadComplete);
    r.Field("clearSave", clearSave);
    r.Method("SaveData", this, &SaveManager::SaveData);
}

void SaveManager::Init() {
    std::string error = clearSave ? ClearFile() : std::string();
    if (error.empty())
        error = LoadData();
    if (!error.empty()) {
        WindowManager::AppendError(error + " SaveManager line: 20 - 23");
        return;
    }
    dataLoadComplete = true;
}

std::string SaveManager::ClearFile() const {
    const std::string file = ManagersFile();
    // A file that is already gone counts as deleted.
    if (file.empty() || ::unlink(file.c_str()) == 0 || errno == ENOENT)
        return {};
    return fmt::format("{}: cannot delete it: {}", file, std::strerror(errno));
}

std::string SaveManager::LoadData() {
    const std::string file = ManagersFile();
    if (file.empty())
        return {};
    Result<std::vector<uint8_t>> bytes = ReadFileBytes(file);
    // No file is a normal first start: only the season manager is told, and the empty result lets
    // Init enable saving.
    if (!bytes && bytes.Failure().kind == ErrorKind::NOT_FOUND) {
        if (Managers::seasonManager)
            Managers::seasonManager->LoadDataFail();
        return {};
    }
    readData_ = {};
    // A failed read is turned into a failed record, so unreadable and undecodable files take the
    // same path below.
    Result<SaveDataClass> record =
        bytes ? DecodeManagersSaveData(bytes.Value()) : Result<SaveDataClass>(bytes.Failure());
    if (record) {
        readData_ = std::move(record).Value();
    } else {
        const std::string message = record.Failure().ToString();
        // Must happen before returning success, which enables saves that would replace the file.
        // If it cannot be moved, the returned error keeps saving off.
        Result<std::filesystem::path> moved = MoveAside(file);
        if (!moved)
            return fmt::format("{} SaveManager LoadData(); {}", message, moved.Failure().ToString());
        WindowManager::AppendError(
            fmt::format("{} SaveManager LoadData(); kept {} as {}, and the game goes on without it", message,
                        MANAGERS_DATA_FILE, moved.Value().filename().string()));
    }
    // After a damaged file the managers still get their records, default ones from the reset
    // above.
    if (Managers::itemManager)
        Managers::itemManager->LoadData(readData_.itemManagerData);
    if (Managers::childManager)
        Managers::childManager->LoadData(readData_.childManagerData);
    if (Managers::seasonManager)
        Managers::seasonManager->LoadData(readData_.seasonManagerData);
    return {};
}

void SaveManager::SaveData() {
    const std::string file = ManagersFile();
    if (!dataLoadComplete || file.empty())
        return;
    // Starting from the record as read keeps the part of a manager that is not there, instead of
    // overwriting it with defaults.
    SaveDataClass record = readData_;
    if (Managers::itemManager)
        record.itemManagerData = Managers::itemManager->SaveData();
    if (Managers::childManager)
        record.childManagerData = Managers::childManager->SaveData();
    if (Managers::seasonManager)
        record.seasonManagerData = Managers::seasonManager->SaveData();
    if (Result<void> written = WriteFileAtomic(file, EncodeManagersSaveData(record)); !written)
        Log::Error("The managers' records could not be saved: {}", written.Failure().ToString());
}

void SaveManager::OnApplicationPause(bool) {
    SaveData();
}

void SaveManager::OnApplicationQuit() {
    SaveData();
}

}  // namespace ho
