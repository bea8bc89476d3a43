/*
 * Loads, stores and deletes the player record through pair_, which does the paired file work. Read
 * goes through recovery, digest verdict, file bytes and decoding in that order, and stops at the
 * first step that fails. Its result tells the cases apart: no record and no errors means there was
 * no save, while no record with errors means one exists but could not be used.
 */
#include "game/save/PlayerDataFiles.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/serial/AtomicFile.h"

namespace ho {
namespace {

constexpr const char* UNREADABLE = "The save cannot be read";

}  // namespace

PlayerDataFiles::PlayerDataFiles(const std::filesystem::path& folder)
    : pair_(SaveFilePair::InFolder(folder)) {}

PlayerDataRead PlayerDataFiles::Read(bool useCheckSum) const {
    PlayerDataRead read;
    // Without the check, recovery is skipped as well, and data.dat is decoded just as it lies on
    // disk.
    if (useCheckSum) {
        Result<PairRecovery> recovery = pair_.Recover();
        if (!recovery) {
            // A failed recovery returns without setting anything aside, so a later start can try
            // again.
            read.errors.push_back(
                fmt::format("The save could not be recovered: {}", recovery.Failure().ToString()));
            return read;
        }
        const PairInspection& found = recovery.Value().found;
        // Both states are noted and then carry on to the normal read below.
        if (found.state == PairState::COMPLETABLE || found.state == PairState::RESTORABLE)
            read.notes.push_back(
                fmt::format("Recovered the save: {}; {}", found.problem, recovery.Value().done));
        if (found.state == PairState::MISMATCH) {
            SetAsidePair(
                fmt::format("Check sum BAD: {} does not hold the digest of {}",
                            pair_.checkFile().filename().string(), pair_.dataFile().filename().string()),
                found.problem, read);
            return read;
        }
        if (found.state == PairState::UNREADABLE) {
            SetAsidePair(UNREADABLE, found.problem, read);
            return read;
        }
        if (found.state != PairState::ABSENT)
            read.notes.push_back("Check sum OKAY");
    }
    Result<std::vector<uint8_t>> bytes = ReadFileBytes(pair_.dataFile());
    if (!bytes) {
        // A missing data.dat is an ordinary first start and is reported nowhere; other read
        // failures set the pair aside.
        if (bytes.Failure().kind != ErrorKind::NOT_FOUND)
            SetAsidePair(UNREADABLE, bytes.Failure().ToString(), read);
        return read;
    }
    Result<PlayerSaveData> record = DecodePlayerSaveData(bytes.Value());
    if (!record) {
        SetAsidePair(UNREADABLE,
                     fmt::format("{}: {}", pair_.dataFile().filename().string(), record.Failure().ToString()),
                     read);
        return read;
    }
    read.record = std::move(record).Value();
    return read;
}

void PlayerDataFiles::SetAsidePair(const std::string& why, const std::string& detail,
                                   PlayerDataRead& read) const {
    // Logged before the moves, so the detail is kept even if one of them fails.
    read.notes.push_back(fmt::format("{}: {}", why, detail));
    std::vector<std::string> kept;
    for (const std::filesystem::path& file : {pair_.dataFile(), pair_.checkFile()}) {
        // symlink_status looks at the link itself, so a link with a missing target is still moved.
        // An absent file is skipped, and the message then names only the other one.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file)))
            continue;
        Result<std::filesystem::path> moved = MoveAside(file);
        if (!moved) {
            read.errors.push_back(
                fmt::format("{}; the files stay where they are ({})", why, moved.Failure().ToString()));
            return;
        }
        kept.push_back(fmt::format("{} as {}", file.filename().string(), moved.Value().filename().string()));
    }
    read.errors.push_back(
        fmt::format("{}; kept {}, and the game starts without a save", why, fmt::join(kept, " and ")));
}

Result<void> PlayerDataFiles::Write(const PlayerSaveData& record) const {
    // Encoding finishes in memory before the pair is touched.
    return pair_.Write(EncodePlayerSaveData(record));
}

Result<void> PlayerDataFiles::Clear() const {
    return pair_.Delete();
}

}  // namespace ho
