/*
 * Carries out four commands on save files: dump, verify, recover and write. Run picks one from the
 * arguments, and its int result is the exit status handed straight back to the caller. Bytes come
 * in through ReadFileBytes and are decoded either by the class name of the root object (dump) or
 * by the file name (verify); write goes the other way, from JSON text through a record to bytes.
 * Functions that can fail return a Result, and the command methods turn a failure into a line on
 * err_. The player file and check.dat form a pair, so their state and repair go through
 * SaveFilePair.
 */
#include "apps/hollowoak-save/SaveTool.h"

#include <fmt/format.h>

#include <optional>
#include <system_error>
#include <vector>

#include "engine/serial/AtomicFile.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/RegularFile.h"
#include "game/save/AnalyticsData.h"
#include "game/save/CheckFile.h"
#include "game/save/ManagersSaveData.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/RecordJson.h"
#include "game/save/SaveFileNames.h"
#include "game/save/SaveFilePair.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

// Puts the path before an error exactly once. For the file "a/data.dat", a message that already
// begins "a/data.dat:" is printed as it is, while a decoder's message, which knows only offsets,
// gets the path added.
std::string Problem(const fs::path& file, const Error& error) {
    // Errors of the file functions already start with the path.
    if (error.message.starts_with(file.string() + ":")) {
        return error.ToString();
    }
    return fmt::format("{}: {}", file.string(), error.ToString());
}

// The description is a view, so it must point at text that outlives the record; DecodeAny passes
// string literals.
struct DecodedRecord {
    std::string_view description;
    OrderedJson json;
};

// The two layers of the result mean different things: an empty optional says the root is of
// another class and the next record may be tried, while a filled one is final, whether it holds a
// record or a failure. The caller must have checked that the root is an object before its class is
// asked for.
template <SaveRecord R>
std::optional<Result<DecodedRecord>> TryDecode(const NrbfGraph& graph, size_t size,
                                               std::string_view description) {
    if (!ClassNameMatches(graph.ClassOf(graph.nodes[graph.root]).name, R::CLASS_NAME)) {
        return std::nullopt;
    }
    // From here the class has matched, so a failure is returned inside the optional. An empty one
    // would make DecodeAny go on and report an unknown class instead of the real problem.
    Result<R> record = DecodeRecord<R>(graph, size);
    if (!record) {
        return Result<DecodedRecord>(record.Failure());
    }
    return Result<DecodedRecord>(DecodedRecord{description, RecordToJson(record.Value())});
}

// Which of the three records the bytes hold, decoded; the root's class name decides.
Result<DecodedRecord> DecodeAny(std::span<const uint8_t> bytes) {
    Result<NrbfGraph> graph = ReadNrbf(bytes);
    if (!graph) {
        return graph.Failure();
    }
    const NrbfGraph& g = graph.Value();
    const NrbfNode& root = g.nodes[g.root];
    // Must come before the TryDecode calls, which ask for the root's class without looking at its
    // kind.
    if (root.kind != NrbfNodeKind::OBJECT) {
        return InvalidData(root.offset, "the root is not an object, so it is none of the save records");
    }
    if (auto r = TryDecode<PlayerSaveData>(g, bytes.size(), "the player record")) {
        return std::move(*r);
    }
    if (auto r = TryDecode<ManagersSaveData>(g, bytes.size(), "the managers record")) {
        return std::move(*r);
    }
    if (auto r = TryDecode<AnalyticsData>(g, bytes.size(), "the play statistics record")) {
        return std::move(*r);
    }
    return InvalidData(root.offset, fmt::format("the root object is of class {}, none of the save records",
                                                g.ClassOf(root).name));
}

// Decodes in full but keeps only the outcome: verifying needs to know whether the bytes decode,
// not what they hold.
template <SaveRecord R>
Result<void> DecodeOnly(std::span<const uint8_t> bytes) {
    Result<R> record = DecodeRecord<R>(bytes);
    return record ? Result<void>() : Result<void>(record.Failure());
}

// Decodes a save file as the record its name says it holds.
Result<void> DecodeAs(std::string_view name, std::span<const uint8_t> bytes, std::string_view& what) {
    if (name == PLAYER_DATA_FILE) {
        what = "the player record";
        return DecodeOnly<PlayerSaveData>(bytes);
    }
    if (name == MANAGERS_DATA_FILE) {
        what = "the managers record";
        return DecodeOnly<ManagersSaveData>(bytes);
    }
    what = "the play statistics record";
    return DecodeOnly<AnalyticsData>(bytes);
}

// check.dat by name, or 20 bytes that cannot be a serialization stream (which starts with 0).
bool LooksLikeDigest(const fs::path& file, std::span<const uint8_t> bytes) {
    // The name alone is enough, so a check.dat of the wrong length also counts and Dump can report
    // its size. For other names the length is compared first, which keeps bytes[0] from being read
    // in an empty file.
    return file.filename() == CHECK_FILE || (bytes.size() == Sha1Digest{}.size() && bytes[0] != 0);
}

// Compares the files themselves and not the spelling of their paths, so "x.json", "./x.json" and a
// link to it all match. An error counts as different: an output that does not exist yet cannot be
// the input.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// A save record as JSON is a few kilobytes, nested four levels at most.
constexpr size_t MAX_JSON_BYTES = 16u << 20;
constexpr size_t MAX_JSON_DEPTH = 64;

// The parser keeps its nesting on the heap, but printing or walking a value recurses once per
// level, and a value nested 100,000 deep overflows the stack: such a text is refused unread.
std::optional<Error> NestedTooDeep(std::span<const uint8_t> text) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = static_cast<char>(text[i]);
        // Tested first so that the character after a backslash is skipped whatever it is. In the
        // text "a\"[" the escaped quote does not end the string, so the bracket after it is not
        // counted, and the last quote closes the string.
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket brings depth to 64 and passes; the 65th makes it 65 and is
            // refused, with its own index as the offset.
            if (++depth > MAX_JSON_DEPTH) {
                return InvalidData(i, fmt::format("nested more than {} levels deep", MAX_JSON_DEPTH));
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only with depth above zero, because a stray closing bracket would otherwise
            // wrap the unsigned count to a huge value and the next opening one would bring it back
            // to 0.
            --depth;
        }
    }
    return std::nullopt;
}

// Turns the parser's exceptions into Error values, so Write handles bad JSON like any other
// failure. The specific exception types are caught before their common base, which would otherwise
// take them all.
Result<OrderedJson> ParseJson(std::span<const uint8_t> text) {
    if (std::optional<Error> deep = NestedTooDeep(text)) {
        return *deep;
    }
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const OrderedJson::parse_error& e) {
        // The parser counts bytes from 1 and offsets here count from 0: an error at byte 1 is
        // offset 0. A byte of 0 stays 0 instead of wrapping around.
        return InvalidData(e.byte > 0 ? e.byte - 1 : 0, "not valid JSON");
    } catch (const OrderedJson::out_of_range&) {
        // The parser names no position for it.
        return Error{ErrorKind::INVALID_DATA, "holds a number too large to read (beyond a double's range)",
                     std::nullopt};
    } catch (const OrderedJson::exception& e) {
        return Error{ErrorKind::INVALID_DATA, fmt::format("not valid JSON ({})", e.what()), std::nullopt};
    }
}

}  // namespace

// Returns the status it was given, so a caller can print and return in one statement: help goes to
// out_ with 0, a bad command line to err_ with USAGE_ERROR.
int SaveTool::Usage(std::ostream& stream, int status) {
    stream << "usage:\n"
              "  hollowoak-save dump FILE                 print a save file as JSON\n"
              "  hollowoak-save verify DIR                check the save files of a data folder\n"
              "  hollowoak-save recover DIR               complete or roll back a save that was cut off\n"
              "  hollowoak-save write KIND FILE.json OUT  write a save file from JSON\n"
              "KIND is data (also writes check.dat beside OUT), managers or analytics.\n"
              "Files must be regular files; JSON inputs at most 16 MiB, nested at most 64 deep.\n"
              "Exit status: 0 all well, 1 a problem with a file, 2 a bad command line.\n";
    return status;
}

// A command matches only with its exact number of arguments. "write data in.json" has three where
// four are needed, so it falls through to the error at the end and returns 2.
int SaveTool::Run(std::span<const std::string> args) {
    if (args.empty()) {
        return Usage(err_, USAGE_ERROR);
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        return Usage(out_, 0);
    }
    if (command == "dump" && args.size() == 2) {
        return Dump(args[1]);
    }
    if (command == "verify" && args.size() == 2) {
        return Verify(args[1]);
    }
    if (command == "recover" && args.size() == 2) {
        return Recover(args[1]);
    }
    if (command == "write" && args.size() == 4) {
        return Write(args[1], args[2], args[3]);
    }
    err_ << "hollowoak-save: unknown command or wrong number of arguments\n";
    return Usage(err_, USAGE_ERROR);
}

// Only the JSON goes to out_; the line saying what the file is goes to err_, so redirecting
// standard output gives a file of pure JSON.
int SaveTool::Dump(const fs::path& file) {
    Result<std::vector<uint8_t>> bytes = ReadFileBytes(file);
    if (!bytes) {
        err_ << Problem(file, bytes.Failure()) << "\n";
        return 1;
    }
    // Digests are sorted out before decoding, since 20 raw hash bytes are no serialization stream
    // and would only give a misleading decode error.
    if (LooksLikeDigest(file, bytes.Value())) {
        // Can be true only for a file named check.dat, as the other way into this branch already
        // requires the right length.
        if (bytes.Value().size() != Sha1Digest{}.size()) {
            err_ << fmt::format("{}: holds {} bytes; a SHA-1 digest has {}\n", file.string(),
                                bytes.Value().size(), Sha1Digest{}.size());
            return 1;
        }
        OrderedJson json = OrderedJson::object();
        json["__type"] = "check.dat";
        json["sha1"] = ToHex(bytes.Value());
        out_ << json.dump(2) << "\n";
        err_ << file.string() << ": a SHA-1 digest (check.dat)\n";
        return 0;
    }
    Result<DecodedRecord> decoded = DecodeAny(bytes.Value());
    if (!decoded) {
        err_ << Problem(file, decoded.Failure()) << "\n";
        return 1;
    }
    // Strings that are not valid UTF-8 are printed with replacement characters; with the default
    // handler, dump would throw on them.
    out_ << decoded.Value().json.dump(2, ' ', false, OrderedJson::error_handler_t::replace) << "\n";
    err_ << fmt::format("{}: {} ({})\n", file.string(), decoded.Value().description,
                        decoded.Value().json["__type"].get<std::string>());
    return 0;
}

// Sets present for the caller and returns whether the file is acceptable. An absent file is
// acceptable, so it returns true with present false; one that exists but cannot be read returns
// false with present true.
bool SaveTool::VerifyFile(const fs::path& folder, std::string_view name, bool& present) {
    const fs::path file = folder / name;
    Result<std::vector<uint8_t>> bytes = ReadFileBytes(file);
    present = bytes || bytes.Failure().kind != ErrorKind::NOT_FOUND;
    if (!present) {
        out_ << name << ": absent\n";
        return true;
    }
    if (!bytes) {
        err_ << Problem(file, bytes.Failure()) << "\n";
        return false;
    }
    std::string_view what;
    const Result<void> decoded = DecodeAs(name, bytes.Value(), what);
    if (decoded) {
        out_ << name << ": OK, " << what << "\n";
    } else {
        // There is no return here: for the player file the digest is still compared after a failed
        // decode, and the final result is false either way.
        err_ << Problem(file, decoded.Failure()) << "\n";
    }
    // The digest says whether the bytes are the ones the game wrote, which matters most when
    // they do not decode.
    return (name != PLAYER_DATA_FILE || VerifyDigest(folder, bytes.Value())) && decoded;
}

// Takes the bytes VerifyFile has already read, so the digest is compared with the very data that
// was decoded.
bool SaveTool::VerifyDigest(const fs::path& folder, std::span<const uint8_t> dataBytes) {
    const fs::path checkFile = folder / CHECK_FILE;
    Result<std::vector<uint8_t>> check = ReadFileBytes(checkFile);
    // A check.dat that cannot be read takes the same path as one that does not match, because
    // either can be left by a save that was cut off.
    if (check && VerifyCheckFile(dataBytes, check.Value())) {
        out_ << CHECK_FILE << ": OK, matches " << PLAYER_DATA_FILE << "\n";
        return true;
    }
    // A save cut off between its two renames leaves a pair the game repairs at its next start.
    const PairInspection pair = SaveFilePair::InFolder(folder).Inspect();
    if (pair.state == PairState::COMPLETABLE || pair.state == PairState::RESTORABLE) {
        err_ << fmt::format(
            "{}: a torn pair: {}. The game recovers it at its next start, or run "
            "'hollowoak-save recover {}'\n",
            checkFile.string(), pair.problem, folder.string());
        return false;
    }
    // Asking for the Failure of the second comparison is valid because the same bytes failed it
    // above; if check.dat could not be read, the read error is reported instead.
    const Error problem = check ? VerifyCheckFile(dataBytes, check.Value()).Failure() : check.Failure();
    err_ << Problem(checkFile, problem) << "\n";
    return false;
}

// The results are joined with &=, which does not short-circuit, so a problem in one file does not
// stop the later ones from being checked and reported.
int SaveTool::Verify(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        err_ << folder.string() << ": not a folder\n";
        return 1;
    }
    bool ok = true;
    bool playerPresent = false, present = false;
    ok &= VerifyFile(folder, PLAYER_DATA_FILE, playerPresent);
    // VerifyFile accepts an absent player file, so the case where a backup can still be restored
    // has to be found here and turned into a failure.
    if (!playerPresent && SaveFilePair::InFolder(folder).Inspect().state == PairState::RESTORABLE) {
        err_ << fmt::format(
            "{}: absent, but the last save is kept in {}.bak: the game restores it at its "
            "next start, or run 'hollowoak-save recover {}'\n",
            (folder / PLAYER_DATA_FILE).string(), PLAYER_DATA_FILE, folder.string());
        ok = false;
    } else if (!playerPresent && fs::exists(folder / CHECK_FILE, error)) {
        // Leaves ok alone: a check.dat on its own is mentioned but does not fail the folder.
        out_ << CHECK_FILE << ": present without " << PLAYER_DATA_FILE << " (ignored by the game)\n";
    }
    ok &= VerifyFile(folder, MANAGERS_DATA_FILE, present);
    ok &= VerifyFile(folder, ANALYTICS_DATA_FILE, present);
    return ok ? 0 : 1;
}

// Lets SaveFilePair do the work, then reports by the state it found beforehand, so a repaired pair
// is described by its original problem followed by what was done.
int SaveTool::Recover(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        err_ << folder.string() << ": not a folder\n";
        return 1;
    }
    const Result<PairRecovery> recovery = SaveFilePair::InFolder(folder).Recover();
    if (!recovery) {
        err_ << recovery.Failure().ToString() << "\n";
        return 1;
    }
    const PairInspection& found = recovery.Value().found;
    switch (found.state) {
        case PairState::ABSENT:
            out_ << PLAYER_DATA_FILE << ": absent, nothing to recover\n";
            return 0;
        case PairState::CONSISTENT:
            out_ << PLAYER_DATA_FILE << " and " << CHECK_FILE << ": consistent, nothing to recover";
            // Even a consistent pair can come with a note of something done, which is added in
            // brackets.
            if (!recovery.Value().done.empty())
                out_ << " (" << recovery.Value().done << ")";
            out_ << "\n";
            return 0;
        case PairState::COMPLETABLE:
        case PairState::RESTORABLE:
            out_ << found.problem << ": " << recovery.Value().done << "\n";
            return 0;
        // Both states leave the switch for the shared error below and end with status 1.
        case PairState::MISMATCH:
        case PairState::UNREADABLE:
            break;
    }
    err_ << fmt::format("{}: {}; no interrupted save explains it, so nothing was changed\n", folder.string(),
                        found.problem);
    return 1;
}

// Everything that can be refused is checked before the first output is written: the kind, clashes
// between paths, the targets, then the JSON and the record made from it. Keep that order, so that
// a bad input leaves the existing save as it was.
int SaveTool::Write(const std::string& kind, const fs::path& jsonFile, const fs::path& outFile) {
    const bool player = kind == "data";
    if (!player && kind != "managers" && kind != "analytics") {
        err_ << fmt::format("hollowoak-save: unknown KIND '{}' (data, managers or analytics)\n", kind);
        return USAGE_ERROR;
    }
    // The check file sits beside the output: "out/data.dat" gives "out/check.dat", and a bare
    // "data.dat" has an empty parent and gives "check.dat" in the current folder. It is used only
    // for the player record.
    const fs::path checkFile = outFile.parent_path() / CHECK_FILE;
    if (SameFile(outFile, jsonFile) || (player && SameFile(checkFile, jsonFile))) {
        err_ << fmt::format("{}: is the input; choose another output\n", outFile.string());
        return 1;
    }
    // With this name both outputs would be the same path, and the digest and the data would
    // compete for one file.
    if (player && outFile.filename() == CHECK_FILE) {
        err_ << fmt::format("{}: the player record cannot be written as its own check file\n",
                            outFile.string());
        return 1;
    }
    // Both outputs are looked at before either is written: a FIFO or a device in place of
    // check.dat must not leave a new data.dat beside the old digest.
    for (const fs::path& target : player ? std::vector{outFile, checkFile} : std::vector{outFile}) {
        if (Result<fs::path> replaceable = ReplaceableTarget(target); !replaceable) {
            err_ << Problem(target, replaceable.Failure()) << "\n";
            return 1;
        }
    }
    Result<std::vector<uint8_t>> text = ReadFileBytes(jsonFile, MAX_JSON_BYTES);
    if (!text) {
        err_ << Problem(jsonFile, text.Failure()) << "\n";
        return 1;
    }
    Result<OrderedJson> parsed = ParseJson(text.Value());
    if (!parsed) {
        err_ << Problem(jsonFile, parsed.Failure()) << "\n";
        return 1;
    }
    const OrderedJson& json = parsed.Value();
    std::vector<uint8_t> bytes;
    std::optional<Error> error;
    // Generic because each record type has its own Result type. It fills either error or bytes,
    // and the code after the three calls needs to look only at those two.
    const auto encode = [&](auto record) {
        if (!record) {
            error = record.Failure();
            return;
        }
        bytes = EncodeRecord(record.Value());
    };
    if (player) {
        encode(RecordFromJson<PlayerSaveData>(json));
    } else if (kind == "managers") {
        encode(RecordFromJson<ManagersSaveData>(json));
    } else {
        encode(RecordFromJson<AnalyticsData>(json));
    }
    if (error) {
        err_ << fmt::format("{}: {}\n", jsonFile.string(), error->ToString());
        return 1;
    }
    if (player) {
        // Both files in the steps that let a cut-off write be recovered.
        if (Result<void> written = SaveFilePair(outFile, checkFile).Write(bytes); !written) {
            err_ << Problem(outFile, written.Failure()) << "\n";
            return 1;
        }
        err_ << fmt::format("wrote {} ({} bytes) and {}\n", outFile.string(), bytes.size(),
                            checkFile.string());
        return 0;
    }
    // The other two kinds have no check file, so replacing a single file is enough and no pair is
    // involved.
    if (Result<void> written = WriteFileAtomic(outFile, bytes); !written) {
        err_ << Problem(outFile, written.Failure()) << "\n";
        return 1;
    }
    err_ << fmt::format("wrote {} ({} bytes)\n", outFile.string(), bytes.size());
    return 0;
}

}  // namespace ho
