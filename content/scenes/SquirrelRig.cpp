#include "content/scenes/SquirrelRig.h"

#include <cmath>

#include "content/figures/SquirrelFigure.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace ho {
namespace {

// Feelers of the surface aligner ahead of the body: three at its middle, two higher.
constexpr Vector3 kFeelers[] = {{-0.2f, 0.25f, 0.6f},
                                {0.0f, 0.25f, 0.6f},
                                {0.2f, 0.25f, 0.6f},
                                {-0.1f, 0.55f, 0.55f},
                                {0.1f, 0.55f, 0.55f}};

GameObject* AddPoint(GameObject* parent, const char* name, Vector3 local, Vector3 euler = Vec3::zero) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(local);
    o->transform().SetLocalEulerAngles(euler);
    return o;
}

void AddEffect(GameObject* squirrel, const char* name, ParticleSystemDefinition definition) {
    GameObject* o = AddPoint(squirrel, name, {0.0f, 0.3f, 0.0f});
    definition.playOnAwake = false;
    definition.loop = false;
    o->AddComponent<ParticleSystem>()->definition = definition;
}

void AddCameras(const PlaySceneParts& parts, GameObject* squirrel) {
    Transform* anchor = squirrel->transform().Find("CameraTarget");
    GameObject* main = GameObject::Create("Main Camera");
    main->tag = "MainCamera";
    main->transform().SetPositionAndRotation(anchor->position(), anchor->rotation());
    auto* camera = main->AddComponent<Camera>();
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 600.0f;
    camera->backgroundColor =
        parts.summer() ? Color{0.62f, 0.78f, 0.9f, 1.0f} : Color{0.78f, 0.84f, 0.92f, 1.0f};
    main->AddComponent<AudioSource>();
    main->AddComponent<AudioListener>();

    // The scripted flight sweeps from over the lake to the start clearing, looking at it.
    GameObject* flight = GameObject::Create("Flight Camera");
    auto* flightCamera = flight->AddComponent<Camera>();
    flightCamera->backgroundColor = camera->backgroundColor;
    flightCamera->farClipPlane = 600.0f;
    flightCamera->SetEnabled(false);
    const Terrain& terrain = parts.plan.terrain;
    const auto& lake = forest::kPlaces[forest::WATER];
    AddPoint(flight, "StartPos",
             terrain.GroundPoint(lake.center.x, lake.center.z) + Vector3{0.0f, 45.0f, 0.0f});
    AddPoint(flight, "EndPos", parts.plan.playerStart + Vector3{20.0f, 12.0f, 25.0f});
    AddPoint(flight, "LookAt", parts.plan.playerStart);
}

}  // namespace

GameObject* SquirrelRig::Build(const PlaySceneParts& parts) {
    GameObject* squirrel = BuildSquirrel(SquirrelDefinition::Player());
    squirrel->tag = "Player";
    // Facing the hollow oaks across the clearing.
    squirrel->transform().SetPosition(parts.plan.playerStart);
    squirrel->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});

    auto* body = squirrel->AddComponent<CharacterController>();
    body->radius = kRadius;
    body->height = kHeight;
    body->stepOffset = 0.2f;
    body->SetCenter({0.0f, kHeight * 0.5f, 0.0f});
    // The reach volume sits on the squirrel itself, so what enters it is reported to the
    // squirrel's own components.
    auto* reach = squirrel->AddComponent<SphereCollider>();
    reach->SetRadius(kReach);
    reach->SetCenter({0.0f, kHeight * 0.5f, 0.25f});
    reach->SetTrigger(true);

    AddPoint(squirrel, "center", {0.0f, kHeight * 0.5f, 0.0f});
    // The game's CameraAnchor moves it with the squirrel's tilt; this is where it starts.
    AddPoint(squirrel, "CameraTarget", {0.0f, 1.5f, -3.0f}, {11.8f, 0.0f, 0.0f});
    // Step objects of the surface aligner: a ring a little below the feet, so each probe
    // from "center" reaches into the ground (or the trunk) ahead of, behind and beside the
    // body (a ring at the feet would end its probes just short of level ground), and five
    // feelers ahead, which find nothing on level ground but make a trunk in front outweigh
    // the ground, so the squirrel turns up it as soon as it runs into one.
    GameObject* steps = AddPoint(squirrel, "Steps", Vec3::zero);
    for (int i = 0; i < 8; ++i) {
        float a = glm::radians(i * 45.0f);
        AddPoint(steps, "Step", {0.45f * std::sin(a), -0.1f, 0.45f * std::cos(a)});
    }
    for (Vector3 feeler : kFeelers)
        AddPoint(steps, "Step", feeler);
    AddEffect(squirrel, "LevelParticle", ParticleSystemDefinition::Sparkles({1.0f, 0.85f, 0.3f, 1.0f}));
    AddEffect(squirrel, "PoisonParticle", ParticleSystemDefinition::Puff({0.45f, 0.8f, 0.25f, 0.8f}));
    AddEffect(squirrel, "GoldCornParticle", ParticleSystemDefinition::Sparkles({1.0f, 0.75f, 0.1f, 1.0f}));
    AddEffect(squirrel, "QuestParticle", ParticleSystemDefinition::Sparkles({0.45f, 0.7f, 1.0f, 1.0f}));
    AddEffect(squirrel, "DiggingParticle", ParticleSystemDefinition::Puff({0.95f, 0.95f, 1.0f, 0.9f}));
    AddEffect(squirrel, "IceCornParticle", ParticleSystemDefinition::Sparkles({0.7f, 0.95f, 1.0f, 1.0f}));

    AddCameras(parts, squirrel);
    return squirrel;
}

}  // namespace ho
