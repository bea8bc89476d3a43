#pragma once
// The objects, tags and layers the game looks up in each scene, in one list, and the
// check that a built scene has them all. A scene that lacks one is reported when it loads,
// naming the scene and what is missing, instead of failing later wherever the game first
// looks for it.
#include <string>
#include <string_view>
#include <vector>

namespace ho {

class Scene;

struct RequiredObject {
    std::string name;  // found by exact name among the active objects
    std::string tag;   // the tag it must carry; empty: any
};

struct SceneRequirements {
    std::vector<RequiredObject> objects;
    // Physics layers that must hold at least one active collider.
    std::vector<int> layers;
    // Children every hollow below "Houses" must have, switched on or off.
    std::vector<std::string> hollowParts;
};

class SceneCheck {
public:
    // What the game looks up in the scene of that name (nothing for scenes it does not
    // search).
    static SceneRequirements RequirementsOf(std::string_view sceneName);
    // One line per requirement `scene` does not meet, naming the scene and what is missing.
    static std::vector<std::string> Check(const Scene& scene);
    static std::vector<std::string> Check(const Scene& scene, const SceneRequirements& requirements);
    // Check, writing each line to the log as an error; true when nothing is missing.
    static bool Verify(const Scene& scene);
};

}  // namespace ho
