#pragma once
// Where everything in a forest scene goes, worked out from a seed before any object is
// made: the same seed gives the same plan, and both seasons share the ground, the trees,
// the hollows and the places, so a squirrel's homes stand where it left them. What
// differs by season (the things to pick, the collectibles, the animals, the spouses,
// the snow) is planned from the same layout with a season's own seed.
#include <cstdint>
#include <string>
#include <vector>

#include "content/forest/Terrain.h"
#include "engine/core/Math.h"
#include "game/save/Season.h"

namespace ho {

enum class TreeKind { OAK, SPRUCE, BIRCH };

struct TreePlan {
    TreeKind kind = TreeKind::OAK;
    Vector3 base{0.0f};  // where the trunk meets the ground
    float yaw = 0.0f;    // degrees about +Y
    float trunkRadius = 0.5f;
    float trunkHeight = 10.0f;  // from the base to the trunk's top, inside the crown
    float crownHeight = 7.0f;   // of the crown's centre above the base
    Vector3 crownSize{6.0f};    // the crown's extent along each axis
    int variant = 0;            // which of the kind's crown shapes
    int hollow = -1;            // index of the hollow inside it, or -1
    bool scenery = false;       // beyond the play area's barrier: only drawn, never touched
    Vector3 top() const { return base + Vector3{0.0f, trunkHeight, 0.0f}; }
};

// A hollow in a big oak: a round room inside the trunk whose floor lies `floorHeight`
// above the trunk's base, above the ground everywhere inside; the hole faces `outward`.
struct HollowPlan {
    static constexpr float kRoomRadius = 2.5f;
    static constexpr float kRoomHeight = 2.6f;

    int tree = 0;
    Vector3 outward{0.0f, 0.0f, 1.0f};
    float floorHeight = 0.5f;
};

enum class DecorKind { BUSH, ROCK, LOG, GRASS, FLOWER, SNOW_HEAP };

struct DecorPlan {
    DecorKind kind = DecorKind::BUSH;
    Vector3 position{0.0f};
    float yaw = 0.0f;
    Vector3 scale{1.0f};             // a log's diameter in x and length in y
    Vector3 axis{0.0f, 0.0f, 1.0f};  // a log's direction from end to end
    int variant = 0;
};

// Values match the game's item kinds (berries, mushrooms and acorns are the good foods).
enum class ItemKind { BERRY = 0, MUSHROOM = 1, ACORN = 2, TOADSTOOL = 10, BRANCH = 11 };

struct ItemPlan {
    ItemKind kind = ItemKind::BERRY;
    Vector3 position{0.0f};  // where it rests
    float yaw = 0.0f;
    bool buried = false;  // under a snow heap (winter)
};

struct CollectiblePlan {
    Vector3 position{0.0f};
    bool buried = false;
    bool onTree = false;  // sits on a trunk's top rather than on the ground
    // Of the volume whose touch collects it. On a tree top it reaches past the bark all
    // round: a squirrel climbing to the top holds on there with its body beside the trunk's
    // end, on whichever side it came up.
    float touchRadius = 0.35f;
};

// Values match the game's animal kinds.
enum class AnimalKind { MOUSE = 0, SNAKE = 1, SQUIRREL = 2, WOLF = 3, BADGER = 4 };

struct AnimalPlan {
    AnimalKind kind = AnimalKind::MOUSE;
    bool aggressive = false;
    std::vector<Vector3> wayPoints;  // on the ground; the animal starts at the first
    // Per way point: whether the animal rests there. It walks its beat out and back, and
    // rests at the two ends, where it turns round.
    std::vector<bool> stopHere;
};

// A potential spouse sitting on a branch stub of a tree.
struct SpousePlan {
    int tree = 0;
    Vector3 seat{0.0f};        // where the figure sits
    Vector3 branchBase{0.0f};  // where its branch leaves the trunk
    float yaw = 0.0f;
};

struct WaterPlan {
    std::string name;
    Vector3 center{0.0f};  // surface centre
    Vector3 size{1.0f};    // extent of the trigger volume (x, y, z before the yaw)
    float yaw = 0.0f;
    bool round = false;  // a disc of diameter size.x rather than a box
};

struct PlacePlan {
    std::string name;
    Vector3 center{0.0f};
    Vector3 size{1.0f};
};

struct ForestPlan {
    static constexpr uint32_t kLayoutSeed = 20261223u;

    Season season = Season::SUMMER;
    Terrain terrain{kLayoutSeed};
    std::vector<TreePlan> trees;
    std::vector<HollowPlan> hollows;
    std::vector<DecorPlan> decor;
    std::vector<WaterPlan> water;
    std::vector<PlacePlan> places;
    std::vector<ItemPlan> items;
    std::vector<CollectiblePlan> collectibles;  // golden acorns in summer, ice acorns in winter
    std::vector<AnimalPlan> animals;
    std::vector<SpousePlan> spouses;  // summer only
    Vector3 playerStart{0.0f};

    // The whole plan of one season's scene.
    static ForestPlan Make(Season season);
};

}  // namespace ho
