#pragma once
// The tuning files of the scenes (content/tuning/): JSON documents of component values
// applied once a scene's objects exist. "Preload" takes managers.json (the values the
// managers keep for the whole run), the play scenes take forest.json and the summer scene
// also summer.json (what only it has, such as the child); other scenes have none.
#include <string>

namespace ho {

class Scene;

class SceneTuning {
public:
    // Applies the scene's tuning files, if it has any; false (and logged) when a file is
    // missing, unreadable or names what the scene does not have.
    static bool Apply(const Scene& scene);

    // Where the tuning files are read from (ends with '/'): the source tree's
    // content/tuning/ unless an installed game points elsewhere.
    static const std::string& folder();
    static void SetFolder(std::string folder);
};

}  // namespace ho
