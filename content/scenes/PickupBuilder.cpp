/*
 * Turns the plan's items and collectibles into scene objects, each with a model and a trigger
 * volume, and puts a snow heap beside whatever is buried. The switches at the top choose model,
 * name, scale and volume by item kind, while places and burial come from the plan. Collectibles
 * also carry a halo sprite, and a small pool of reach glows is made switched off. No game scripts
 * are added here: AttachSceneComponents later finds these objects by the names given here, so a
 * name changed on one side must change on the other.
 */
#include "content/scenes/PickupBuilder.h"

#include <cmath>

#include "content/props/HeapModels.h"
#include "content/props/ItemModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace ho {
namespace {

// The volume through which the squirrel notices an item, fitted to each kind's model.
Vector3 ItemVolume(ItemKind kind) {
    switch (kind) {
        case ItemKind::BERRY:
            return {0.4f, 0.32f, 0.4f};
        case ItemKind::MUSHROOM:
            return {0.36f, 0.32f, 0.36f};
        case ItemKind::ACORN:
            return {0.28f, 0.3f, 0.28f};
        case ItemKind::TOADSTOOL:
            return {0.45f, 0.42f, 0.45f};
        case ItemKind::BRANCH:
            break;
    }
    // Serves BRANCH and also a value outside the enum, so a size is returned in every case. With
    // no default label, a compiler that checks switches can warn about a newly added kind. The box
    // is longest along z, and the yaw set in BuildItems turns it with the model.
    return {0.35f, 0.2f, 1.0f};
}

ItemModel ModelOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::BERRY:
            return ItemModel::BERRIES;
        case ItemKind::MUSHROOM:
            return ItemModel::MUSHROOM;
        case ItemKind::ACORN:
            return ItemModel::ACORN;
        case ItemKind::TOADSTOOL:
            return ItemModel::TOADSTOOL;
        case ItemKind::BRANCH:
            break;
    }
    return ItemModel::BRANCH;
}

// Food is drawn larger than life, so that a berry or an acorn a few strides away is more
// than a speck on the grass.
float ShownScale(ItemKind kind) {
    switch (kind) {
        case ItemKind::BERRY:
            return 1.7f;
        case ItemKind::MUSHROOM:
            return 1.6f;
        case ItemKind::ACORN:
            return 1.8f;
        case ItemKind::TOADSTOOL:
            return 1.4f;
        case ItemKind::BRANCH:
            break;
    }
    return 1.0f;
}

// Paints a white disc that fades out from the middle; the tint comes from each sprite's color.
// Every call makes a new texture, so a caller makes one and shares it among its sprites.
TextureRef GlowTexture() {
    constexpr int kSize = 32;
    auto glow = std::make_shared<Texture2D>(kSize, kSize, "Halo");
    glow->repeat = false;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            // The clamp has to come before the squaring. The corner pixel (0, 0) has dx = dy =
            // -0.96875, about 1.37 from the middle, which gives -0.37; squared unclamped, that
            // would be an alpha of about 0.14 and the corners would show.
            float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            glow->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a * a});
        }
    return glow;
}

}  // namespace

const char* PickupBuilder::ItemName(ItemKind kind) {
    switch (kind) {
        case ItemKind::BERRY:
            return "Berry";
        case ItemKind::MUSHROOM:
            return "Mushroom";
        case ItemKind::ACORN:
            return "Acorn";
        case ItemKind::TOADSTOOL:
            return "Toadstool";
        case ItemKind::BRANCH:
            break;
    }
    return "Branch";
}

void PickupBuilder::Build() const {
    BuildItems();
    BuildCollectibles();
    BuildReachGlows();
}

// A few soft warm glows the game sets over the things within the squirrel's reach.
void PickupBuilder::BuildReachGlows() const {
    constexpr int kGlows = 4;
    GameObject* root = GameObject::Create("ReachGlows");
    root->layer = Layers::IGNORE_RAYCAST;
    TextureRef glow = GlowTexture();
    for (int i = 0; i < kGlows; ++i) {
        GameObject* o = GameObject::Create("ReachGlow", root);
        o->layer = Layers::IGNORE_RAYCAST;
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = glow;
        sprite->color = {1.0f, 0.95f, 0.6f, 0.9f};
        sprite->size = {1.1f, 1.1f};
        // Nothing here gives a glow its place, so it stays hidden until it is switched on.
        sprite->SetEnabled(false);
    }
}

GameObject* PickupBuilder::BuildSnowHeap(GameObject* parent, Vector3 at) const {
    // The ho:: prefix is needed: inside the class the plain name finds this method instead of the
    // free function that makes the model.
    GameObject* heap = ho::BuildSnowHeap({.name = "SnowHeap", .parent = parent});
    heap->layer = Layers::TRIGGERS;
    heap->transform().SetPosition(at);
    auto* volume = heap->AddComponent<BoxCollider>();
    volume->SetSize({1.7f, 1.2f, 1.7f});
    // The volume reaches from 0.4 - 0.6 = -0.2 to 0.4 + 0.6 = 1.0 about the heap's origin, so it
    // also covers uneven ground just below it.
    volume->SetCenter({0.0f, 0.4f, 0.0f});
    volume->SetTrigger(true);
    // An object has one layer, so the solid core needs an object of its own beside the trigger on
    // the heap. Its top lies at -0.15 + 0.5 = 0.35, a little under the top of the snow.
    GameObject* firm = GameObject::Create("Firm", heap);
    firm->layer = Layers::GROUND;  // firm enough to stand on
    firm->transform().SetLocalPosition({0.0f, -0.15f, 0.0f});
    firm->AddComponent<SphereCollider>()->SetRadius(0.5f);
    return heap;
}

void PickupBuilder::BuildItems() const {
    GameObject* slot = GameObject::Create("SlotToDrop");
    slot->layer = Layers::ITEMS;
    for (const ItemPlan& item : parts_.plan.items) {
        GameObject* parent = slot;
        if (item.buried) {
            parent = GameObject::Create("Buried", slot);
            parent->transform().SetPosition(item.position);
            BuildSnowHeap(parent, item.position);
        }
        GameObject* o = BuildItem({.model = ModelOf(item.kind),
                                   .name = ItemName(item.kind),
                                   .parent = parent,
                                   .scale = ShownScale(item.kind)});
        o->layer = Layers::ITEMS;
        o->transform().SetPosition(item.position + Vector3{0.0f, 0.01f, 0.0f});
        o->transform().SetEulerAngles({0.0f, item.yaw, 0.0f});
        Vector3 size = ItemVolume(item.kind);
        auto* volume = o->AddComponent<BoxCollider>();
        volume->SetSize(size);
        // Half the height as the center puts the bottom of the box at the item's origin: a berry's
        // box, 0.32 high, is centered at 0.16 and spans 0 to 0.32.
        volume->SetCenter({0.0f, size.y * 0.5f, 0.0f});
        volume->SetTrigger(true);
    }
}

void PickupBuilder::BuildCollectibles() const {
    const bool summer = parts_.summer();
    GameObject* root = GameObject::Create(summer ? "GoldCorns" : "IceCorns");
    root->layer = Layers::ITEMS;
    TextureRef glow = GlowTexture();
    const Color glowColor = summer ? Color{1.0f, 0.85f, 0.3f, 0.8f} : Color{0.6f, 0.9f, 1.0f, 0.8f};
    for (const CollectiblePlan& c : parts_.plan.collectibles) {
        GameObject* parent = root;
        if (c.buried) {
            // This extra level carries meaning: AttachFindsAndPlaces takes an ice acorn for buried
            // when its parent is not the root object.
            parent = GameObject::Create("Buried", root);
            parent->transform().SetPosition(c.position);
            BuildSnowHeap(parent, c.position);
        }
        GameObject* corn = BuildItem({.model = summer ? ItemModel::GOLDEN_ACORN : ItemModel::ICE_ACORN,
                                      .name = summer ? "GoldCorn" : "IceCorn",
                                      .parent = parent});
        corn->layer = Layers::ITEMS;
        corn->transform().SetPosition(c.position + Vector3{0.0f, 0.01f, 0.0f});
        auto* volume = corn->AddComponent<SphereCollider>();
        volume->SetRadius(c.touchRadius);
        volume->SetCenter({0.0f, 0.2f, 0.0f});
        volume->SetTrigger(true);
        // The glow the game turns on and off with the distance to the squirrel; over a
        // buried acorn it sits on top of the heap (0.42 m high), the sign of what lies in it.
        GameObject* halo = GameObject::Create("Halo", corn);
        halo->layer = Layers::ITEMS;
        halo->transform().SetLocalPosition({0.0f, c.buried ? 0.5f : 0.22f, 0.0f});
        auto* sprite = halo->AddComponent<SpriteRenderer>();
        sprite->sprite = glow;
        sprite->color = glowColor;
        sprite->size = {1.1f, 1.1f};
    }
}

}  // namespace ho
