#pragma once
// hollowoak-save: reads any of the game's save files as JSON, verifies a save folder and writes
// a save from JSON. Every problem is reported as "FILE: offset ...: what is wrong" and makes
// the command return 1 (a bad command line returns 2, as the game's does); the tool never
// writes over a file it reads, and reads and replaces only regular files.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace ho {

class SaveTool {
public:
    SaveTool(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    static constexpr int USAGE_ERROR = 2;

    // args excludes the program name. Returns the exit status.
    int Run(std::span<const std::string> args);

private:
    int Dump(const std::filesystem::path& file);
    int Verify(const std::filesystem::path& folder);
    int Recover(const std::filesystem::path& folder);
    int Write(const std::string& kind, const std::filesystem::path& json, const std::filesystem::path& out);
    int Usage(std::ostream& stream, int status);

    bool VerifyFile(const std::filesystem::path& folder, std::string_view name, bool& present);
    bool VerifyDigest(const std::filesystem::path& folder, std::span<const uint8_t> dataBytes);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace ho
