#pragma once
// The forest's creatures: "Animals" (mice, snakes in summer, other squirrels, badgers and
// wolves, each on the animals' layer) with their way points under "WayPoints", one parent
// per animal; and in summer the potential spouses under "wifes" on their branches and
// the child "Squirrel_Child".
#include "content/scenes/PlaySceneParts.h"

namespace ho {

class GameObject;

class WildlifeBuilder {
public:
    explicit WildlifeBuilder(const PlaySceneParts& parts) : parts_(parts) {}
    void Build() const;

    // The name of an animal object; never "Squirrel", which is the player's.
    static const char* AnimalName(AnimalKind kind);

private:
    void BuildAnimals() const;
    void BuildSpouses() const;
    void BuildChild() const;
    const PlaySceneParts& parts_;
};

}  // namespace ho
