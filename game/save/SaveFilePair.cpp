#include "game/save/SaveFilePair.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/serial/AtomicFile.h"
#include "engine/serial/RegularFile.h"
#include "game/save/CheckFile.h"
#include "game/save/SaveFileNames.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

Error SystemError(const fs::path& path, std::string_view action) {
    return Error{ErrorKind::IO, fmt::format("{}: cannot {}: {}", path.string(), action, std::strerror(errno)),
                 std::nullopt};
}

// A rename is durable once the folder's entries are on disk.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Matches(const Result<Bytes>& data, const Result<Bytes>& check) {
    return data && check && VerifyCheckFile(data.Value(), check.Value());
}

// Makes `to` a second name of `from`'s bytes: a hard link where the file system has them
// (no copy, no sync), else an atomic copy. A save reached through a symbolic link is linked
// at its file, not at the link, which the next write leads to the new bytes.
void LinkOrCopy(const fs::path& from, const fs::path& to, std::span<const uint8_t> bytes) {
    ::unlink(to.c_str());
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0)
        (void)WriteFileAtomic(to, bytes);
}

}  // namespace

SaveFilePair::SaveFilePair(fs::path dataFile, fs::path checkFile)
    : dataFile_(std::move(dataFile)),
      checkFile_(std::move(checkFile)),
      stagedCheckFile_(WithSuffix(checkFile_, ".new")),
      dataBackup_(WithSuffix(dataFile_, ".bak")),
      checkBackup_(WithSuffix(checkFile_, ".bak")) {}

SaveFilePair SaveFilePair::InFolder(const fs::path& folder) {
    return SaveFilePair(folder / PLAYER_DATA_FILE, folder / CHECK_FILE);
}

// ---- writing ------------------------------------------------------------------------------

Result<void> SaveFilePair::Write(std::span<const uint8_t> dataBytes) const {
    // A check file that cannot be replaced must not leave a new data.dat beside the old digest.
    const Result<fs::path> checkTarget = ReplaceableTarget(checkFile_);
    if (!checkTarget)
        return checkTarget.Failure();
    if (Result<fs::path> dataTarget = ReplaceableTarget(dataFile_); !dataTarget)
        return dataTarget.Failure();
    const Result<Sha1Digest> digest = CheckFileContents(dataBytes);
    if (!digest)
        return digest.Failure();
    // A backup that cannot be made costs the fallback, not the save.
    KeepBackup();
    if (Result<void> staged = WriteFileAtomic(stagedCheckFile_, digest.Value()); !staged)
        return staged;
    if (Result<void> data = WriteFileAtomic(dataFile_, dataBytes); !data) {
        ::unlink(stagedCheckFile_.c_str());
        return data;
    }
    // No sync of the folder for this rename: should a power cut undo it, data.dat stands
    // beside its staged digest, which the next start renames in.
    if (std::rename(stagedCheckFile_.c_str(), checkTarget.Value().c_str()) != 0) {
        Error error = SystemError(checkFile_, "replace it with its new digest");
        error.message += fmt::format(" ({} is written; its digest waits in {})",
                                     dataFile_.filename().string(), stagedCheckFile_.filename().string());
        return error;
    }
    return {};
}

void SaveFilePair::KeepBackup() const {
    const Result<Bytes> data = ReadFileBytes(dataFile_);
    const Result<Bytes> check = ReadFileBytes(checkFile_);
    // Only a consistent pair is worth keeping: a torn one would replace the good backup.
    if (!Matches(data, check))
        return;
    LinkOrCopy(dataFile_, dataBackup_, data.Value());
    LinkOrCopy(checkFile_, checkBackup_, check.Value());
}

Result<void> SaveFilePair::Delete() const {
    for (const fs::path* file : {&checkFile_, &stagedCheckFile_, &dataFile_})
        if (::unlink(file->c_str()) != 0 && errno != ENOENT)
            return SystemError(*file, "delete it");
    return {};
}

// ---- reading ------------------------------------------------------------------------------

PairInspection SaveFilePair::Inspect() const {
    const Result<Bytes> data = ReadFileBytes(dataFile_);
    const Result<Bytes> check = ReadFileBytes(checkFile_);
    const bool dataMissing = !data && data.Failure().kind == ErrorKind::NOT_FOUND;
    // check.dat is still the last complete save's digest: the backup pair holds that save.
    const auto checkIsTheBackups = [&] {
        const Result<Bytes> checkBackup = ReadFileBytes(checkBackup_);
        return check && checkBackup && check.Value() == checkBackup.Value() &&
               Matches(ReadFileBytes(dataBackup_), checkBackup);
    };
    const std::string dataName = dataFile_.filename().string(), checkName = checkFile_.filename().string();
    if (dataMissing) {
        if (checkIsTheBackups())
            return {PairState::RESTORABLE,
                    fmt::format("{} is missing beside {}, the digest of the last save kept in {}", dataName,
                                checkName, dataBackup_.filename().string())};
        return {PairState::ABSENT, {}};
    }
    if (!data)
        return {PairState::UNREADABLE, data.Failure().ToString()};
    if (Matches(data, check))
        return {PairState::CONSISTENT, {}};
    if (Matches(data, ReadFileBytes(stagedCheckFile_)))
        return {PairState::COMPLETABLE,
                fmt::format("a save stopped between its two renames: {} is newer than {}, and its digest "
                            "waits in {}",
                            dataName, checkName, stagedCheckFile_.filename().string())};
    if (checkIsTheBackups())
        return {PairState::RESTORABLE,
                fmt::format("{} does not match {}, which is the digest of the last save kept in {}", dataName,
                            checkName, dataBackup_.filename().string())};
    if (!check)
        return {PairState::MISMATCH, check.Failure().ToString()};
    return {
        PairState::MISMATCH,
        fmt::format("{}: {}", checkName, VerifyCheckFile(data.Value(), check.Value()).Failure().ToString())};
}

Result<PairRecovery> SaveFilePair::Recover() const {
    PairRecovery recovery{Inspect(), {}};
    switch (recovery.found.state) {
        case PairState::COMPLETABLE:
            if (std::rename(stagedCheckFile_.c_str(), checkFile_.c_str()) != 0)
                return SystemError(checkFile_, "replace it with the staged digest");
            SyncFolder(FolderOf(checkFile_));
            recovery.done = fmt::format("completed the pair with the digest from {}",
                                        stagedCheckFile_.filename().string());
            break;
        case PairState::RESTORABLE: {
            Result<std::string> restored = RestoreBackup();
            if (!restored)
                return restored.Failure();
            recovery.done = std::move(restored).Value();
            break;
        }
        case PairState::CONSISTENT:
            // A digest staged by a write that stopped before data.dat was replaced.
            if (::unlink(stagedCheckFile_.c_str()) == 0)
                recovery.done = fmt::format("removed the stale {}", stagedCheckFile_.filename().string());
            break;
        case PairState::ABSENT:
        case PairState::MISMATCH:
        case PairState::UNREADABLE:
            break;
    }
    return recovery;
}

// The torn data.dat moves aside first; a kill before the backup is back leaves no data.dat
// beside the backup's digest, which Inspect still finds RESTORABLE.
Result<std::string> SaveFilePair::RestoreBackup() const {
    const Result<Bytes> backup = ReadFileBytes(dataBackup_);
    if (!backup)
        return backup.Failure();
    std::string kept;
    if (fs::exists(fs::symlink_status(dataFile_))) {
        Result<fs::path> moved = MoveAside(dataFile_);
        if (!moved)
            return moved.Failure();
        kept = fmt::format(", keeping the newer {} as {}", dataFile_.filename().string(),
                           moved.Value().filename().string());
    }
    if (Result<void> written = WriteFileAtomic(dataFile_, backup.Value()); !written)
        return written.Failure();
    return fmt::format("restored the last save from {}{}", dataBackup_.filename().string(), kept);
}

}  // namespace ho
