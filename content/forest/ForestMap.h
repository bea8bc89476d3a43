#pragma once
// The hand-made part of the forest: where its landmarks, the lake, the stream, the paths
// and the hollow oaks lie. Everything else (the ground's roll, the trees, the things on
// the ground) is grown around these from the seed. Coordinates are world units on the
// ground plane: the map spans 0..kMapSize along X and Z, +Y is up.
#include <array>

namespace ho::forest {

struct MapPoint {
    float x = 0.0f;
    float z = 0.0f;
};

inline constexpr float kMapSize = 400.0f;
// The play area ends this far inside each side of the map, at an invisible barrier on the
// inner side of a thicket of spruces and bushes along the rim: what lies beyond is scenery.
inline constexpr float kPlayMargin = 12.0f;
inline constexpr float kCellSize = 2.0f;    // terrain sample spacing
inline constexpr int kSamples = 201;        // terrain samples along each side
inline constexpr float kWaterLevel = 3.0f;  // surface of the lake and the swamp pools

// The twelve places a player learns by name. `radius` is the extent of the landmark and
// of its region volume.
struct NamedPlace {
    const char* name;
    MapPoint center;
    float radius;
};

inline constexpr std::array<NamedPlace, 12> kPlaces{{
    {"Amanita Valley", {110.0f, 140.0f}, 28.0f},
    {"Dead Actor", {62.0f, 70.0f}, 18.0f},
    {"Dead Giant", {238.0f, 148.0f}, 24.0f},
    {"Little Hill", {205.0f, 72.0f}, 24.0f},
    {"Mushroom Hollow", {190.0f, 338.0f}, 16.0f},
    {"Road to Heaven", {146.0f, 236.0f}, 18.0f},
    {"Snake Lair", {348.0f, 208.0f}, 20.0f},
    {"Swamp", {330.0f, 95.0f}, 32.0f},
    {"Twins Hill", {322.0f, 342.0f}, 34.0f},
    {"Water", {272.0f, 258.0f}, 38.0f},
    {"Wolf Cliff", {72.0f, 332.0f}, 40.0f},
    {"Wolf Path", {122.0f, 292.0f}, 16.0f},
}};

// Indices into kPlaces, for the code that shapes a particular landmark.
enum PlaceIndex {
    AMANITA_VALLEY,
    DEAD_ACTOR,
    DEAD_GIANT,
    LITTLE_HILL,
    MUSHROOM_HOLLOW,
    ROAD_TO_HEAVEN,
    SNAKE_LAIR,
    SWAMP,
    TWINS_HILL,
    WATER,
    WOLF_CLIFF,
    WOLF_PATH,
};

// The clearing where a squirrel without a home starts, surrounded by the hollow oaks.
inline constexpr MapPoint kStartClearing{200.0f, 200.0f};
inline constexpr float kStartClearingRadius = 14.0f;

// The two peaks of Twins Hill.
inline constexpr std::array<MapPoint, 2> kTwinPeaks{{{305.0f, 350.0f}, {342.0f, 332.0f}}};

// The stream runs from the foot of Wolf Cliff into the lake, and out of it into the swamp.
inline constexpr std::array<MapPoint, 5> kStreamIn{
    {{112.0f, 338.0f}, {148.0f, 322.0f}, {172.0f, 306.0f}, {205.0f, 282.0f}, {236.0f, 266.0f}}};
inline constexpr std::array<MapPoint, 4> kStreamOut{
    {{300.0f, 232.0f}, {316.0f, 192.0f}, {326.0f, 150.0f}, {330.0f, 122.0f}}};
// Shallow stony fords where the stream can be crossed dry-footed.
inline constexpr std::array<MapPoint, 2> kFords{{{172.0f, 306.0f}, {316.0f, 192.0f}}};
inline constexpr float kFordRadius = 5.0f;

// Footpaths, each a polyline from the start clearing (or another path) to a place.
struct MapPath {
    std::array<MapPoint, 4> points;
    int count;
};
inline constexpr std::array<MapPath, 11> kPaths{{
    {{{{200.0f, 200.0f}, {204.0f, 140.0f}, {205.0f, 96.0f}}}, 3},   // Little Hill
    {{{{200.0f, 200.0f}, {160.0f, 175.0f}, {122.0f, 150.0f}}}, 3},  // Amanita Valley
    {{{{110.0f, 140.0f}, {85.0f, 100.0f}, {66.0f, 78.0f}}}, 3},     // Dead Actor
    {{{{200.0f, 200.0f}, {225.0f, 168.0f}}}, 2},                    // Dead Giant
    {{{{200.0f, 200.0f}, {160.0f, 230.0f}}}, 2},                    // Road to Heaven
    {{{{146.0f, 236.0f}, {126.0f, 286.0f}, {100.0f, 312.0f}, {80.0f, 330.0f}}},
     4},  // Wolf Path, up the cliff
    {{{{200.0f, 200.0f}, {182.0f, 262.0f}, {172.0f, 306.0f}, {186.0f, 330.0f}}}, 4},  // Mushroom Hollow
    {{{{200.0f, 200.0f}, {238.0f, 224.0f}}}, 2},                                      // the lake shore
    {{{{238.0f, 224.0f}, {300.0f, 300.0f}, {318.0f, 328.0f}}}, 3},                    // Twins Hill
    {{{{238.0f, 148.0f}, {300.0f, 180.0f}, {340.0f, 200.0f}}}, 3},                    // Snake Lair
    {{{{348.0f, 208.0f}, {342.0f, 160.0f}, {334.0f, 120.0f}}}, 3},                    // Swamp
}};
inline constexpr float kPathHalfWidth = 1.8f;

// The ten hollow oaks, in the order of their hollows, around the start clearing.
inline constexpr std::array<MapPoint, 10> kHollowOaks{{{186.0f, 181.0f},
                                                       {228.0f, 205.0f},
                                                       {204.0f, 238.0f},
                                                       {166.0f, 212.0f},
                                                       {262.0f, 194.0f},
                                                       {145.0f, 180.0f},
                                                       {214.0f, 112.0f},
                                                       {118.0f, 258.0f},
                                                       {282.0f, 150.0f},
                                                       {95.0f, 200.0f}}};

}  // namespace ho::forest
