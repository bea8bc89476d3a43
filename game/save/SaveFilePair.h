#pragma once
// The player record's two files, data.dat and its digest check.dat, written and read as one
// pair by the game and by hollowoak-save alike.
//
// Two renames cannot be one, so a write goes in four steps:
//   1. the current pair, if it is consistent, is kept as data.dat.bak and check.dat.bak;
//   2. the new digest is written to check.dat.new;
//   3. data.dat is replaced;
//   4. check.dat.new is renamed over check.dat.
// Each write is atomic (temporary file, flush, fsync, rename; the next write of a file
// removes the temporaries a killed one left), so a kill or a power cut at any moment leaves the old pair
// (perhaps beside a stale check.dat.new), the new data.dat beside the old check.dat with the new digest
// staged in check.dat.new, or the new pair. Inspect tells these apart and Recover completes an interrupted
// write, so the newest consistent pair is never lost. A data.dat whose digest was never staged (written by an
// older tool, or the staged digest lost) beside the previous save's check.dat falls back to
// the backup pair.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/serial/Result.h"

namespace ho {

enum class PairState {
    ABSENT,       // no data.dat, and nothing to restore
    CONSISTENT,   // check.dat holds data.dat's digest
    COMPLETABLE,  // torn: data.dat is new, its digest waits in check.dat.new
    RESTORABLE,   // torn: data.dat is new or gone, check.dat and the backup pair are the last save
    MISMATCH,     // check.dat is missing, unreadable or another digest, and no write explains it
    UNREADABLE,   // data.dat exists but cannot be read
};

struct PairInspection {
    PairState state = PairState::ABSENT;
    std::string problem;  // what is wrong, for every state but ABSENT and CONSISTENT
};

struct PairRecovery {
    PairInspection found;
    std::string done;  // what Recover did about it; empty when it left the files alone
};

class SaveFilePair {
public:
    // `checkFile` lives beside `dataFile`; the backups and the staged digest beside them.
    SaveFilePair(std::filesystem::path dataFile, std::filesystem::path checkFile);
    // data.dat and check.dat in `folder`.
    static SaveFilePair InFolder(const std::filesystem::path& folder);

    const std::filesystem::path& dataFile() const { return dataFile_; }
    const std::filesystem::path& checkFile() const { return checkFile_; }
    const std::filesystem::path& stagedCheckFile() const { return stagedCheckFile_; }
    const std::filesystem::path& dataBackup() const { return dataBackup_; }
    const std::filesystem::path& checkBackup() const { return checkBackup_; }

    // Writes `dataBytes` as data.dat and its digest as check.dat, in the steps above. Nothing
    // is written unless both may be replaced (no FIFO, device or folder stands in their place).
    Result<void> Write(std::span<const uint8_t> dataBytes) const;

    PairInspection Inspect() const;

    // Completes a torn pair: COMPLETABLE renames the staged digest in; RESTORABLE moves the
    // torn data.dat aside (data.dat.STAMP.bad) and puts the backup's data back. A consistent
    // pair only loses a stale staged digest; the other states are left as they are.
    Result<PairRecovery> Recover() const;

    // Deletes data.dat, check.dat and a staged digest (check.dat first: a kill in between
    // leaves a data.dat without its check file, which no rule takes for a save to restore).
    // The backups stay.
    Result<void> Delete() const;

private:
    void KeepBackup() const;
    Result<std::string> RestoreBackup() const;

    std::filesystem::path dataFile_, checkFile_, stagedCheckFile_, dataBackup_, checkBackup_;
};

}  // namespace ho
