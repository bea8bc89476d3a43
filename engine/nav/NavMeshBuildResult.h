#pragma once
// What a navigation mesh build did.
#include <string>

namespace ho {

struct NavMeshBuildResult {
    bool success = false;
    bool reused = false;  // the scene's mesh was already in memory with these settings
    int polygonCount = 0;
    double milliseconds = 0.0;
    std::string error;  // why it failed; empty on success
};

}  // namespace ho
