#include "content/scenes/HollowBuilder.h"

#include <string>

#include "content/figures/SquirrelFigure.h"
#include "content/forest/ForestBuilder.h"
#include "content/props/HeapModels.h"
#include "content/props/HollowRoom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

GameObject* AddAt(GameObject* parent, const char* name, Vector3 world, int layer = Layers::TRIGGERS) {
    GameObject* o = GameObject::Create(name, parent);
    o->layer = layer;
    o->transform().SetPosition(world);
    return o;
}

void AddTriggerBox(GameObject* o, Vector3 size, Vector3 center = Vec3::zero) {
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetTrigger(true);
}

}  // namespace

void HollowBuilder::Build() const {
    GameObject* houses = GameObject::Create("Houses");
    for (int i = 0; i < kHollows; ++i)
        BuildHollow(houses, i);
}

void HollowBuilder::BuildHollow(GameObject* houses, int index) const {
    const ForestArt& art = parts_.art;
    const HollowPlan& hollow = parts_.plan.hollows[static_cast<size_t>(index)];
    const TreePlan& tree = parts_.plan.trees[static_cast<size_t>(hollow.tree)];
    const Terrain& terrain = parts_.plan.terrain;
    const Vector3 out = hollow.outward;
    const Vector3 side = glm::cross(Vec3::up, out);
    const Vector3 axis{tree.base.x, tree.base.y + hollow.floorHeight,
                       tree.base.z};  // room centre on the floor
    const float inner = HollowPlan::kRoomRadius, height = HollowPlan::kRoomHeight;
    const Quaternion facingOut = Quat::LookRotation(out), facingIn = Quat::LookRotation(-out);

    GameObject* house = AddAt(houses, ("House_" + std::to_string(index)).c_str(),
                              axis + out * tree.trunkRadius + Vector3{0.0f, 0.6f, 0.0f});
    house->transform().SetRotation(facingOut);
    // The entrance reaches down to the ground outside, so a squirrel at the foot of the
    // trunk stands in it.
    AddTriggerBox(house, {1.8f, 2.2f, 1.6f}, {0.0f, -0.4f, 0.6f});
    ForestBuilder::AddVisual(house, "Mouth", art.hole, art.figures, Vec3::zero, Vec3::zero,
                             {1.5f, 1.6f, 0.35f});

    // Far enough out that the camera behind a squirrel leaving the hole stays clear of the
    // trunk, rather than pressed against the bark over its head.
    Vector3 exitAt = axis + out * (tree.trunkRadius + 3.4f);
    AddAt(house, "HouseExit", terrain.GroundPoint(exitAt.x, exitAt.z) + Vector3{0.0f, 0.05f, 0.0f}, 0)
        ->transform()
        .SetRotation(facingOut);
    AddAt(house, "HouseEnter", axis + Vector3{0.0f, 0.05f, 0.0f}, 0)->transform().SetRotation(facingIn);

    HollowRoomDefinition roomDefinition;
    roomDefinition.parent = house;
    roomDefinition.radius = inner - 0.1f;
    roomDefinition.height = height - 0.4f;
    GameObject* room = BuildHollowRoom(roomDefinition);
    room->layer = Layers::GROUND;
    room->transform().SetPositionAndRotation(axis, facingOut);
    GameObject* floor = AddAt(room, "FloorCollider", axis - Vector3{0.0f, 0.1f, 0.0f}, Layers::GROUND);
    auto* floorCollider = floor->AddComponent<CylinderCollider>();
    floorCollider->SetRadius(inner - 0.05f);
    floorCollider->SetHeight(0.2f);
    GameObject* ceiling = AddAt(room, "CeilingCollider", axis + Vector3{0.0f, height + 0.1f, 0.0f}, 0);
    auto* ceilingCollider = ceiling->AddComponent<CylinderCollider>();
    ceilingCollider->SetRadius(inner - 0.05f);
    ceilingCollider->SetHeight(0.2f);

    // The way out runs from the room's centre, where the squirrel comes in, to the doorway:
    // coming in offers leaving again, and walking on into the room takes that offer back, so
    // the nest can offer sleep.
    AddTriggerBox(AddAt(house, "ExitTrigger", axis + out * (inner * 0.5f) + Vector3{0.0f, 0.5f, 0.0f}),
                  {1.2f, 1.0f, inner + 0.4f});

    // The nest lies against the back wall, opposite the door.
    Vector3 nestAt = axis - out * (inner - 0.9f);
    GameObject* nestTrigger = AddAt(house, "NestTrigger", nestAt + Vector3{0.0f, 0.4f, 0.0f});
    AddTriggerBox(nestTrigger, {1.3f, 0.9f, 1.1f});
    GameObject* nest = BuildNest({.parent = house});
    nest->transform().SetPositionAndRotation(nestAt, facingOut);
    // A new hollow has no nest yet: the game shows the woven bowl once one is built.
    nest->FindChild("NestBuilt")->GetComponent<MeshRenderer>()->SetEnabled(false);
    AddAt(nest, "ChildNestPos", nestAt + Vector3{0.0f, 0.1f, 0.0f}, 0)->transform().SetRotation(facingOut);

    GameObject* heap = BuildFoodHeap({.parent = house, .scale = 0.8f});
    heap->transform().SetPosition(axis + side * (inner - 0.8f) + out * 0.15f);
    heap->SetActive(false);  // empty until food is brought

    SquirrelDefinition spouse = SquirrelDefinition::Spouse();
    spouse.name = "Wife";
    spouse.parent = house;
    GameObject* wife = BuildSquirrel(spouse);
    wife->layer = Layers::TRIGGERS;
    wife->transform().SetPositionAndRotation(axis - side * (inner - 0.85f), Quat::LookRotation(side));
    auto* wifeVolume = wife->AddComponent<SphereCollider>();
    wifeVolume->SetRadius(0.7f);
    wifeVolume->SetCenter({0.0f, 0.2f, 0.0f});
    wifeVolume->SetTrigger(true);
    wife->SetActive(false);  // shown once the squirrel has a family here

    // The child resting in the nest in winter; hidden until the game knows the family's hollow.
    SquirrelDefinition kid = SquirrelDefinition::Child();
    kid.name = "Kid";
    kid.mouthName.clear();
    kid.parent = house;
    GameObject* child = BuildSquirrel(kid);
    child->transform().SetPositionAndRotation(nestAt + Vector3{0.0f, 0.1f, 0.0f}, facingOut);
    child->SetActive(false);
}

}  // namespace ho
