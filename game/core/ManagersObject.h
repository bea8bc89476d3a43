#pragma once
// The start scene's managers object: the seven managers on children of these exact names
// (the registry finds them by name), the games service's sign-in and achievement table, the
// rewarded video, the play statistics with their frame-rate meter, and the initializer that
// fills the registry when the object comes up. What the managers are given to work with (the
// HUD canvas, the quest kinds, the sounds, the skins, the save manager) is added by whoever
// builds the scene: the start scene all of it, a test what its rule needs.
namespace ho {

class GameObject;

// A root object of the scene being built, named "Managers".
GameObject* BuildManagersObject();

}  // namespace ho
