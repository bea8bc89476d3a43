#pragma once
// The room inside a hollow tree: a round floor of end-grain wood, rough wooden walls that
// lean in toward a dark dome, and a doorway of light in the wall toward +Z (where the
// entrance hole is). Walls face inward: the camera is meant to be inside.
//
//   root "name"
//     Floor      wood floor texture, tree rings in the vertex colours
//     Walls      wood wall texture, open where the doorway is
//     Ceiling
//     Doorway    an arch of bright light filling the opening, and its patch on the floor
// Colliders and triggers (floor, exit, nest) belong to the scene that places the room.
#include <string>

#include "engine/core/Math.h"

namespace ho {

class GameObject;

struct HollowRoomDefinition {
    std::string name = "Room";
    GameObject* parent = nullptr;  // null: a root of the active scene
    Vector3 position{0.0f};        // the floor's centre, local to the parent
    float yaw = 0.0f;              // degrees; the doorway faces the room's +Z
    float radius = 1.6f;           // inside, at the floor (metres)
    float height = 2.2f;           // floor to where the dome begins
    float doorwayWidth = 0.8f;
    float doorwayHeight = 1.0f;
};

GameObject* BuildHollowRoom(const HollowRoomDefinition& definition);

}  // namespace ho
