#pragma once
// "Houses" and its ten hollows "House_0" to "House_9", in the plan's order, inside the
// hollow oaks. Each hollow object is its entrance volume at the hole in the trunk; below
// it are the point outside where a squirrel leaving is put ("HouseExit"), the point inside
// where one entering is put ("HouseEnter"), the room with its floor, the exit and nest
// volumes, the nest, the food heap, the spouse figure with its volume and the child figure.
#include "content/scenes/PlaySceneParts.h"

namespace ho {

class GameObject;

class HollowBuilder {
public:
    static constexpr int kHollows = 10;

    explicit HollowBuilder(const PlaySceneParts& parts) : parts_(parts) {}
    void Build() const;

private:
    void BuildHollow(GameObject* houses, int index) const;
    const PlaySceneParts& parts_;
};

}  // namespace ho
