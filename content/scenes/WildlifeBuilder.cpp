#include "content/scenes/WildlifeBuilder.h"

#include <string>

#include "content/figures/BadgerFigure.h"
#include "content/figures/MouseFigure.h"
#include "content/figures/SnakeFigure.h"
#include "content/figures/SquirrelFigure.h"
#include "content/figures/WolfFigure.h"
#include "content/forest/ForestBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animals/AIScript.h"
#include "game/animals/WayPoint.h"
#include "game/ui/HudIcons.h"

namespace ho {
namespace {

// The box the bites of the squirrel find an animal by, fitted to each kind's figure.
Vector3 AnimalBox(AnimalKind kind) {
    // Sizes are width, height and length, with the length along z, the way the figure faces. The
    // badger's box after the switch also serves as the fallback.
    switch (kind) {
        case AnimalKind::MOUSE:
            return {0.2f, 0.18f, 0.4f};
        case AnimalKind::SNAKE:
            return {0.4f, 0.25f, 1.6f};
        case AnimalKind::SQUIRREL:
            return {0.3f, 0.35f, 0.7f};
        case AnimalKind::WOLF:
            return {0.7f, 1.1f, 1.7f};
        case AnimalKind::BADGER:
            break;
    }
    return {0.45f, 0.45f, 1.0f};
}

// A squirrel kind would come out as a badger here, so the caller has to branch off squirrels
// first.
GameObject* BuildAnimalFigure(AnimalKind kind, const AnimalDefinition& figure) {
    switch (kind) {
        case AnimalKind::MOUSE:
            return BuildMouse(figure);
        case AnimalKind::SNAKE:
            return BuildSnake(figure);
        case AnimalKind::WOLF:
            return BuildWolf(figure);
        case AnimalKind::BADGER:
        case AnimalKind::SQUIRREL:
            break;  // squirrels are built from the squirrel's own definition
    }
    return BuildBadger(figure);
}

}  // namespace

// The wild squirrel needs a name of its own because the player's object is looked up as "Squirrel"
// by exact name.
const char* WildlifeBuilder::AnimalName(AnimalKind kind) {
    switch (kind) {
        case AnimalKind::MOUSE:
            return "Mouse";
        case AnimalKind::SNAKE:
            return "Snake";
        case AnimalKind::SQUIRREL:
            return "Wild Squirrel";
        case AnimalKind::WOLF:
            return "Wolf";
        case AnimalKind::BADGER:
            break;
    }
    return "Badger";
}

void WildlifeBuilder::Build() const {
    BuildAnimals();
    if (parts_.summer()) {
        BuildSpouses();
        BuildChild();
    }
}

void WildlifeBuilder::BuildAnimals() const {
    GameObject* animals = GameObject::Create("Animals");
    animals->layer = Layers::ANIMALS;
    GameObject* wayPoints = GameObject::Create("WayPoints");
    for (size_t i = 0; i < parts_.plan.animals.size(); ++i) {
        const AnimalPlan& plan = parts_.plan.animals[i];
        const char* name = AnimalName(plan.kind);
        Vector3 start = plan.wayPoints.front(), next = plan.wayPoints[1];
        Quaternion facing = Quat::LookRotation(Vector3{next.x - start.x, 0.0f, next.z - start.z});

        GameObject* animal = nullptr;
        std::vector<std::string> attackTriggers;  // none: the figure's and the game's "Attack"
        if (plan.kind == AnimalKind::SQUIRREL) {
            SquirrelDefinition wild = SquirrelDefinition::Wild();
            wild.name = name;
            wild.parent = animals;
            animal = BuildSquirrel(wild);
        } else {
            AnimalDefinition figure;
            figure.name = name;
            figure.parent = animals;
            animal = BuildAnimalFigure(plan.kind, figure);
            attackTriggers = figure.attackTriggers;
        }
        animal->layer = Layers::ANIMALS;
        animal->transform().SetPositionAndRotation(start, facing);
        Vector3 box = AnimalBox(plan.kind);
        auto* collider = animal->AddComponent<BoxCollider>();
        collider->SetSize(box);
        collider->SetCenter({0.0f, box.y * 0.5f, 0.0f});

        GameObject* way = GameObject::Create(std::string(name) + " " + std::to_string(i) + " Way", wayPoints);
        for (size_t k = 0; k < plan.wayPoints.size(); ++k) {
            GameObject* point = GameObject::Create("WayPoint", way);
            point->transform().SetPosition(plan.wayPoints[k]);
            point->AddComponent<WayPoint>()->stopHere = plan.stopHere[k];
        }

        // What the animal is on its own; what its kind shares comes from the animal
        // catalogue (content/tuning/animals.json).
        animal->AddComponent<NavMeshAgent>();
        auto* behaviour = animal->AddComponent<AIScript>();
        behaviour->AIid = static_cast<AIid>(plan.kind);
        behaviour->aggressive = plan.aggressive;
        behaviour->wayPointsParentObj = way;
        // The beats stay in the scene, where the state dump and the scene's tests read them.
        behaviour->destroyWayPointsObj = false;
        behaviour->attackAnimations = attackTriggers;
    }
}

void WildlifeBuilder::BuildSpouses() const {
    GameObject* wifes = GameObject::Create("wifes");
    wifes->tag = "AI";
    for (const SpousePlan& plan : parts_.plan.spouses) {
        SquirrelDefinition spouse = SquirrelDefinition::Spouse();
        spouse.name = "Wife";
        spouse.parent = wifes;
        GameObject* wife = BuildSquirrel(spouse);
        wife->layer = Layers::SPOUSES;
        Vector3 along =
            glm::normalize(Vector3{plan.seat.x - plan.branchBase.x, 0.0f, plan.seat.z - plan.branchBase.z});
        // Sitting across the branch, looking along it.
        wife->transform().SetPositionAndRotation(plan.seat, Quat::LookRotation(along));
        auto* volume = wife->AddComponent<SphereCollider>();
        volume->SetRadius(0.9f);
        volume->SetCenter({0.0f, 0.15f, 0.0f});
        volume->SetTrigger(true);
        // The heart over its head tells a potential spouse from the forest's other squirrels.
        GameObject* heart = GameObject::Create("Icon", wife);
        heart->transform().SetLocalPosition({0.0f, 0.85f, 0.0f});
        auto* picture = heart->AddComponent<SpriteRenderer>();
        picture->sprite = HudIcons::Shared().health.texture;
        picture->size = {0.32f, 0.32f};
        GameObject* branch =
            ForestBuilder::AddVisual(wifes, "Branch", parts_.art.branchStub, parts_.art.bark);
        branch->transform().SetPositionAndRotation(
            (plan.branchBase + plan.seat) * 0.5f - Vector3{0.0f, 0.25f, 0.0f},
            Quat::LookRotation(along) * Quat::Euler(90.0f, 0.0f, 0.0f));
        branch->transform().SetLocalScale({0.22f, 1.6f, 0.22f});
    }
}

void WildlifeBuilder::BuildChild() const {
    SquirrelDefinition child = SquirrelDefinition::Child();
    child.name = "Squirrel_Child";
    GameObject* figure = BuildSquirrel(child);
    figure->layer = Layers::FAMILY;
    // Waits beside the start until the game decides where the child is: a new squirrel has
    // no child, and the child's own state hides the figure before the first frame is drawn.
    figure->transform().SetPositionAndRotation(parts_.plan.playerStart + Vector3{1.2f, 0.0f, -0.8f},
                                               Quat::Euler(0.0f, 180.0f, 0.0f));
    // It walks at its own speeds, set by its behaviour, and stops 2 units short of where it
    // heads. Its volume grows with it: at half size about a unit and a quarter across, so
    // the squirrel feeding it in the nest stands next to it, and walking along a bank it
    // reaches into the water.
    figure->AddComponent<NavMeshAgent>()->stoppingDistance = 2.0f;
    auto* volume = figure->AddComponent<SphereCollider>();
    volume->SetRadius(2.4f);
    volume->SetCenter({0.0f, 0.3f, 0.0f});
    volume->SetTrigger(true);
}

}  // namespace ho
