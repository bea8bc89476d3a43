#include "content/scenes/PlayScene.h"

#include "content/forest/ForestBuilder.h"
#include "content/scenes/HollowBuilder.h"
#include "content/scenes/PickupBuilder.h"
#include "content/scenes/SceneComponents.h"
#include "content/scenes/SquirrelRig.h"
#include "content/scenes/WildlifeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BillBoardPanel.h"
#include "game/ui/BillBoardSprite.h"
#include "game/ui/BillBoardText.h"
#include "game/ui/HudIcons.h"
#include "game/ui/UiKit.h"

namespace ho {
namespace {

// Writes to the render settings of the current World, so that World must be the one the scene is
// built in. Both seasons set the same fog and ambient fields, so neither inherits the other's; the
// light's intensity is set for winter only, and summer keeps the component's default.
void BuildSky(bool summer) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({48.0f, 35.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    RenderSettings& settings = RenderSystem::Of(World::Current()).settings;
    settings.fog = true;
    if (summer) {
        light->color = {1.0f, 0.95f, 0.82f, 1.0f};
        settings.fogColor = {0.6f, 0.72f, 0.62f, 1.0f};
        settings.fogStartDistance = 35.0f;
        settings.fogEndDistance = 210.0f;
        settings.ambientLight = {0.42f, 0.45f, 0.4f, 1.0f};
    } else {
        light->color = {0.82f, 0.88f, 1.0f, 1.0f};
        light->intensity = 0.9f;
        settings.fogColor = {0.78f, 0.84f, 0.92f, 1.0f};
        settings.fogStartDistance = 20.0f;
        settings.fogEndDistance = 160.0f;
        settings.ambientLight = {0.5f, 0.55f, 0.66f, 1.0f};
    }
}

// `at` is a world position even when there is a parent, and a null parent makes a root object. No
// picture is set, only colour and size.
GameObject* AddBillboard(GameObject* parent, const char* name, Vector3 at, Color color, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(at);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->color = color;
    sprite->size = size;
    return o;
}

// The writing on a billboard's card ("12/20" on the heap's): a label of its own overlay,
// under the HUD, pinned to the card and as tall as the card allows.
void AddCardText(GameObject* card, const char* name) {
    // The card itself carries the canvas, and the label has to be its child to be drawn on it.
    card->AddComponent<RectTransform>();
    card->AddComponent<Canvas>()->sortingOrder = -1;
    GameObject* label = GameObject::Create(name, card);
    label->AddComponent<RectTransform>()->sizeDelta = {240.0f, 80.0f};
    auto* text = label->AddComponent<Text>();
    text->alignment = TextAnchor::MIDDLE_CENTER;
    text->wrap = false;
    text->color = {0.3f, 0.18f, 0.06f, 1.0f};
    // Fits the heap card, which is 0.18 high; a lower card would need a smaller value.
    label->AddComponent<BillBoardText>()->worldHeight = 0.13f;
}

// The child's stage bar and need icon float over the child: elements of overlays of their
// own, under the HUD, pinned to their billboard, which follows the summer's child figure
// (in winter nothing shows them). Sizes are canvas units of the element before its scale.
GameObject* ChildBillboard(const char* name, Vector3 at, GameObject* child, float height) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = -1;
    if (child) {
        auto* follow = o->AddComponent<BillBoardSprite>();
        follow->targetObj = child;
        follow->offset = {0.0f, height, 0.0f};
    }
    return o;
}

GameObject* PinnedElement(const char* name, GameObject* billboard, Vector2 size, float worldWidth) {
    GameObject* o = ui::Centered(name, billboard, {0.5f, 0.5f}, {0, 0}, size);
    o->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    o->AddComponent<BillBoardPanel>()->worldWidth = worldWidth;
    return o;
}

void BuildChildBillboards(Vector3 room, GameObject* child) {
    GameObject* progress =
        ChildBillboard("ChildProgressBillboard", room + Vector3{0.0f, 1.1f, -0.6f}, child, 0.5f);
    GameObject* frame = PinnedElement("Frame", progress, {120, 18}, 0.45f);
    ui::AddImage(frame, HudIcons::Rounded({120, 18}, 9.0f), ui::BAR_BACK);
    const Sprite inner = HudIcons::Rounded({114, 12}, 6.0f);
    ui::AddImage(ui::Stretched("ChildProgressImageAnim", frame, 3.0f), inner, Color{0.85f, 1.0f, 0.70f, 1.0f})
        ->SetEnabled(false);
    ui::AddImage(ui::Stretched("ChildProgressImage", frame, 3.0f), inner, Color{0.55f, 0.85f, 0.35f, 1.0f});

    GameObject* icon = ChildBillboard("ChildIconBillboard", room + Vector3{0.0f, 1.4f, -0.6f}, child, 0.75f);
    ui::AddImage(PinnedElement("ChildNeedImage", icon, {64, 64}, 0.3f), HudIcons::Shared().childNeeds.front(),
                 Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// The pictures that float over a hollow's heap, its spouse and the child. The hollow the
// squirrel is in hangs the heap's and the spouse's over its own; until then they wait out
// of sight, in the ground under the first hollow.
void BuildBillboards(const PlaySceneParts& parts, const Scene& scene) {
    const HollowPlan& hollow = parts.plan.hollows.front();
    const TreePlan& tree = parts.plan.trees[static_cast<size_t>(hollow.tree)];
    Vector3 room{tree.base.x, tree.base.y - 6.0f, tree.base.z};
    AddBillboard(nullptr, "WifeBillboard", room + Vector3{0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                 {0.3f, 0.3f})
        ->GetComponent<SpriteRenderer>()
        ->sprite = HudIcons::Shared().health.texture;
    GameObject* heap = AddBillboard(nullptr, "FoodHeapBillboard", room + Vector3{0.6f, 1.3f, 0.0f},
                                    {0.95f, 0.8f, 0.45f, 1.0f}, {0.5f, 0.18f});
    AddCardText(heap, "FoodHeapText");
    BuildChildBillboards(room, scene.FindRoot("Squirrel_Child"));
}

void BuildSnowfall(const PlaySceneParts& parts) {
    GameObject* snowfall = GameObject::Create("Snowfall");
    snowfall->transform().SetPosition(parts.plan.playerStart + Vector3{0.0f, 6.0f, 10.0f});
    ParticleSystemDefinition flakes = ParticleSystemDefinition::Snowfall({50.0f, 1.0f, 50.0f});
    // 260 flakes a second living 6 seconds each settle at about 1560 in the air, so raising either
    // value raises the cost in step.
    flakes.emissionRate = 260.0f;
    flakes.startLifetime = 6.0f;
    snowfall->AddComponent<ParticleSystem>()->definition = flakes;
}

}  // namespace

void BuildPlayScene(Scene& scene, Season season) {
    ForestPlan plan = ForestPlan::Make(season);
    ForestArt art(season);
    PlaySceneParts parts{plan, art};

    BuildSky(parts.summer());
    ForestBuilder(plan, art).Build();
    SquirrelRig::Build(parts);
    HollowBuilder(parts).Build();
    PickupBuilder(parts).Build();
    WildlifeBuilder(parts).Build();
    BuildBillboards(parts, scene);
    if (!parts.summer()) {
        BuildSnowfall(parts);
        // The winter child is looked up by this name; its figure is the hollow's "Kid".
        GameObject::Create("House_Family_Child");
    }
    AttachSceneComponents(scene);
}

}  // namespace ho
