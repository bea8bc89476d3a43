// The save codec's hot paths: encoding and decoding a full data.dat (12 hollows, 30 golden
// acorns, 9 skins) and its SHA-1, as a pause of the game runs them.
#include <benchmark/benchmark.h>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/Sha1.h"
#include "game/save/ManagersSaveData.h"
#include "game/save/PlayerSaveData.h"

namespace ho {
namespace {

// Times the save codec on inputs built in memory, using Google Benchmark. One fully populated
// player record feeds the encode, decode and hash cases, and each prepares its input before the
// timed loop so that setup is not measured. The managers case times both directions together,
// while the last case assembles its byte stream by hand and relates the cost to the number of
// records.
PlayerSaveData FullPlayerRecord() {
    PlayerSaveData p;
    p.curHealth = 87;
    p.maxHealth = 190;
    // Above 4,294,967,295, the largest unsigned 32-bit value, so this total needs a wider integer.
    p.totalExp = 5'000'000'000;
    p.level = 12;
    p.savePosX = 120.5f;
    p.savePosY = 3.25f;
    p.savePosZ = -410.75f;
    p.haveSavePos = true;
    // The list is optional and must be engaged before the loop pushes through it.
    p.houses.emplace();
    for (int i = 0; i < 12; ++i) {
        // The fields vary with i: house 6 becomes {0, 6, 20, 2, 3, true, 60, true}.
        p.houses->push_back({0, i, 20, i % 4, 3, i % 2 == 0, 10 * i, i % 3 == 0});
    }
    p.goldCornsState = std::vector<bool>(30);
    for (int i = 0; i < 30; i += 3) {
        (*p.goldCornsState)[i] = true;
    }
    // Nine flags, one for each of the nine names below; keep both lists the same length.
    p.skinStateValues = std::vector<bool>{true, false, true, false, false, true, false, false, true};
    p.skinStateNames = std::vector<std::optional<std::string>>{
        "default", "winter_coat", "golden", "shadow", "autumn", "snow", "forest_spirit", "ember", "moss"};
    return p;
}

void BM_EncodeDataFile(benchmark::State& state) {
    const PlayerSaveData record = FullPlayerRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodePlayerSaveData(record));
    }
}
BENCHMARK(BM_EncodeDataFile);

void BM_DecodeDataFile(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodePlayerSaveData(FullPlayerRecord());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        Result<PlayerSaveData> record = DecodePlayerSaveData(bytes);
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!record) {
            state.SkipWithError("decoding failed");
            break;
        }
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_DecodeDataFile);

void BM_Sha1DataFile(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodePlayerSaveData(FullPlayerRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Sha1(bytes));
    }
}
BENCHMARK(BM_Sha1DataFile);

void BM_RoundTripManagersFile(benchmark::State& state) {
    ManagersSaveData m;
    m.itemManagerData = ItemManagerSaveData{std::vector<bool>(40, true), std::vector<bool>(20, false), 5};
    m.childManagerData = ChildManagerSaveData{2, 0.75f, 0.333f};
    m.seasonManagerData = SeasonManagerSaveData{Season::WINTER, Season::SUMMER, 4.5f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeManagersSaveData(EncodeManagersSaveData(m)));
    }
}
BENCHMARK(BM_RoundTripManagersFile);

// A hostile file of nothing but library records: reading must stay linear in their number
// (a search of the libraries read so far made 65,000 of them cost a second).
void BM_ReadManyLibraries(benchmark::State& state) {
    std::vector<uint8_t> bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    const auto count = static_cast<int32_t>(state.range(0));
    // Ids start at 2 because the root string below takes id 1.
    for (int32_t id = 2; id < count + 2; ++id) {
        bytes.push_back(static_cast<uint8_t>(RecordType::BINARY_LIBRARY));
        // Appends the id's bytes as they lie in memory: on a little-endian machine 258 becomes 02
        // 01 00 00. With the type byte and the two name bytes, each record adds 7 bytes.
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&id),
                     reinterpret_cast<const uint8_t*>(&id) + 4);
        bytes.insert(bytes.end(), {1, 'L'});
    }
    // The root: the string "x" with id 1.
    bytes.insert(bytes.end(), {static_cast<uint8_t>(RecordType::BINARY_OBJECT_STRING), 1, 0, 0, 0, 1, 'x',
                               static_cast<uint8_t>(RecordType::MESSAGE_END)});
    for (auto _ : state) {
        Result<NrbfGraph> graph = ReadNrbf(bytes);
        if (!graph) {
            state.SkipWithError(graph.Failure().ToString().c_str());
            break;
        }
        benchmark::DoNotOptimize(graph);
    }
    state.SetComplexityN(state.range(0));
}
// Range adds the powers of eight between its ends, giving 1000, 4096, 32768 and 64000 records.
BENCHMARK(BM_ReadManyLibraries)->RangeMultiplier(8)->Range(1000, 64000)->Complexity();

}  // namespace
}  // namespace ho
