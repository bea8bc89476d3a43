#pragma once
// The physics layers the game uses (an object's `layer`, 0..31) and the masks built from
// them. Queries take an int mask with bit N set for layer N.
namespace ho::Layers {

inline constexpr int DEFAULT = 0;
inline constexpr int IGNORE_RAYCAST = 2;  // ours: helpers the game's own rays should skip
inline constexpr int WATER = 4;           // ours: lakes and streams (cut out of the navigation mesh)
inline constexpr int PLAYER = 6;          // ours: the squirrel's reach volume and similar helpers
inline constexpr int ITEMS = 7;           // ours: items and collectibles
inline constexpr int GROUND = 8;          // walkable ground
inline constexpr int ANIMALS = 9;
inline constexpr int CROWNS = 10;         // tree crowns (the camera fades them)
inline constexpr int ROCKS = 11;          // ours: rocks and other obstacles cut out of the navigation mesh
inline constexpr int TRIGGERS = 12;       // ours: hollow entrances, nests, regions
inline constexpr int SPOUSES = 13;        // potential spouses
inline constexpr int TRUNKS = 14;         // climbable tree trunks
inline constexpr int FAMILY = 15;         // ours: the child figure, whose volume meets the squirrel and water

inline constexpr int ALL = ~0;
inline constexpr int NONE = 0;

constexpr int Mask(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }
template <class... L>
constexpr int Mask(int first, L... rest) {
    return Mask(first) | Mask(rest...);
}
constexpr bool InMask(int layer, int mask) { return (Mask(layer) & mask) != 0; }

}  // namespace ho::Layers
