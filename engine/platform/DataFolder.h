#pragma once
// Where saves, the log and the preferences live: $XDG_DATA_HOME/hollowoak/, by default
// ~/.local/share/hollowoak/, or the folder given with --data-dir. The path always ends
// with '/', so "folder path followed directly by the file name" names a file inside it.
#include <optional>
#include <string>

#include "engine/serial/Result.h"

namespace ho {

class DataFolder {
public:
    // Works out the folder (`override` wins; an XDG_DATA_HOME that is not absolute is
    // ignored, as the XDG rules ask) and creates it with mode 0700 if missing.
    // Nothing on failure, with `error` set.
    static std::optional<std::string> Prepare(const std::optional<std::string>& override, std::string& error);

    // The folder chosen by the last successful Prepare (empty before).
    static const std::string& path();

    // Whether a file can be made in `folder` now: a read-only medium, a folder of another
    // user or one removed while the game runs all mean lost saves. The probe leaves nothing
    // behind. The error names the folder and says why.
    static Result<void> CheckWritable(const std::string& folder);

private:
    static std::string path_;
};

}  // namespace ho
