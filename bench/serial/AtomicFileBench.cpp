// A crash-safe write of a save-sized file (1 KiB), in a folder holding as many files as the
// data folder does and in one a hundred times fuller: the sweep for temporaries a killed
// write left reads the folder on every write, beside the two fsyncs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/serial/AtomicFile.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

void BM_WriteFileAtomic(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("hollowoak-bench-atomic-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int64_t i = 0; i < state.range(0); ++i)
        std::ofstream(folder / ("other-" + std::to_string(i) + ".dat")) << "x";
    const std::vector<uint8_t> bytes(1024, 0x5a);
    for (auto _ : state) {
        if (!WriteFileAtomic(folder / "data.dat", bytes)) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_WriteFileAtomic)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ho
