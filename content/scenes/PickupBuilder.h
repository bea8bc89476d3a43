#pragma once
// What the squirrel can find: "SlotToDrop" holding every item (berries, mushrooms, acorns,
// toadstools, branches), and the collectibles, "GoldCorns" in summer or "IceCorns" in
// winter. A buried item or ice acorn shares a parent with the snow heap over it.
#include "content/scenes/PlaySceneParts.h"

namespace ho {

class GameObject;

class PickupBuilder {
public:
    explicit PickupBuilder(const PlaySceneParts& parts) : parts_(parts) {}
    void Build() const;

    static const char* ItemName(ItemKind kind);

private:
    void BuildItems() const;
    // "ReachGlows": the sprites the game lays over the things within the squirrel's reach.
    void BuildReachGlows() const;
    void BuildCollectibles() const;
    GameObject* BuildSnowHeap(GameObject* parent, Vector3 at) const;
    const PlaySceneParts& parts_;
};

}  // namespace ho
