#pragma once
// The player manager's data.dat and check.dat in the data folder: what the game does with
// the pair on top of how it is written (SaveFilePair).
//
// Reading recovers a torn pair first (the newest consistent one). Then, with the digest check
// on, a pair that does not match (check.dat missing, unreadable or another digest) is moved
// aside as NAME.STAMP.bad, as is, in any case, a data.dat that does not decode: the game
// then starts without a record, and nothing is ever deleted for being damaged.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Result.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/SaveFilePair.h"

namespace ho {

struct PlayerDataRead {
    std::optional<PlayerSaveData> record;  // none: no data.dat, or the files were set aside
    std::vector<std::string> notes;        // for the log: the digest check, a recovery, details
    std::vector<std::string> errors;       // for the player too: what was set aside, and why
};

class PlayerDataFiles {
public:
    explicit PlayerDataFiles(const std::filesystem::path& folder);

    PlayerDataRead Read(bool useCheckSum) const;
    Result<void> Write(const PlayerSaveData& record) const;
    // Deletes data.dat and check.dat: the clearSave switch asks for a fresh start.
    Result<void> Clear() const;

private:
    // Moves both files aside. `why` starts the error that says so; `detail` (what exactly is
    // wrong, with paths and digests) goes to the log only.
    void SetAsidePair(const std::string& why, const std::string& detail, PlayerDataRead& read) const;

    SaveFilePair pair_;
};

}  // namespace ho
