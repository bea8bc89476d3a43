#pragma once
// Something the squirrel can pick up (berries, mushrooms, acorns, toadstools, branches).
// The item exists only around the player: hidden at first, it grows in at its spawn centre
// by chance when the player comes near, lies idle, vanishes when the player has gone far
// away, and comes back some time after it was eaten or stored.
//
// Its state machine: `Enter` sets the state and starts that state's routine; each routine
// re-reads `state` after its waits and ends once the state is no longer its own.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/world/IPickeable.h"

namespace ho {

class Collider;
class MeshRenderer;

class ItemScript final : public Component, public IPickeable {
    HO_COMPONENT(ItemScript)
public:
    // Only ever tested for being below 10 (good food), 10 or 11: new foods take values below 10.
    enum class ItemResource : int32_t {
        BERRY = 0,
        MUSHROOM = 1,
        CORN = 2,
        BAD_FOOD = 10,  // toadstool: food that poisons
        BRANCH = 11,    // nest material, not food
    };
    enum class ItemState : int32_t {
        IDLE = 0,      // visible, can be picked
        SPAWNING = 1,  // growing in
        DISABLED = 2,  // hidden, waiting to appear
    };

    Handle<MeshRenderer> _mesh;  // first renderer of the item or its children; hidden while absent
    Handle<Collider>
        _collider;  // the item's box (or its first child's): off while carried, hidden or growing
    Vector3 pickRotateOverride{0.0f};  // world Euler angles while carried (degrees)
    float pickScale = 1.0f;            // uniform scale in the player's mouth
    float baseScale = 1.0f;            // uniform scale in the world: local scale x at creation
    float spawnChance = 0.5f;          // chance of one spawn attempt, 0..1
    float spawnInterval = 10.0f;       // seconds: after a lost roll, and hidden time after consumption
    ItemState state = ItemState::IDLE;
    Vector3 spawnCenter{0.0f};  // world position at creation; it always spawns here
    Vector3 spawnRot{0.0f};     // world Euler angles at creation
    int maxSpawnDelayed = 5;    // kept for the scene's sake; no rule reads it
    int quality = 10;           // food: satiety and health (a toadstool's damage); branch: nest durability
    int points = 10;            // food: units added to a hollow's heap
    ItemResource itemId = ItemResource::BERRY;
    bool isFood = true;
    bool respawned = false;  // set on spawning: the next attempt needs no roll
    bool isBurried = false;  // under a snow heap in winter
    bool isExisted = true;   // false once eaten or stored; winter food then stays away

    void Reflect(Reflector& r) override;
    void Start() override;

    void Pick() override;
    // Into the child's mouth slot at the child's pick scale; Respawn(true) follows at once.
    void ChildPick();
    void Drop() override;
    // Consumed (eaten or stored; `eating` when the child ate it): shrinks where it is,
    // stays hidden for spawnInterval and then has to win a new roll to come back.
    void Respawn(bool eating);
    // Hidden at once, then the spawn loop; for scene events.
    void Activate();

private:
    Routine WaitForLoad();
    Routine Disabled(float pause, bool eating);
    Routine Spawning();
    Routine Idle();

    void Enter(ItemState next, Routine routine);
    void SetColliderOn(bool on);
    void SetMeshShown(bool shown);
    void SetUniformScale(float scale);
    bool TrySpawnRoll() const;

    RoutineHandle routine_;
    uint64_t transitions_ = 0;
};

}  // namespace ho
