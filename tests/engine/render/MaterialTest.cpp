/*
 * Writes material properties by shader name and reads them back through both the named getters and
 * the plain fields, then follows which material a MeshRenderer draws with. A renderer starts on
 * its shared material, switches to a private copy at the first `material()` call, and returns to
 * the shared one after `ResetMaterial` or a new `SetSharedMaterial`.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

TEST(MaterialTest, NamedPropertiesReachTheFieldsTheRendererDraws) {
    Material m;
    auto frost = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_DecalTex", frost);
    m.SetFloat("_Cutout", 0.4f);
    m.SetColor("_Color", {1, 0, 0, 1});
    m.SetTextureScale("_MainTex", {3, 3});
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(m.decalTexture, frost);
    EXPECT_EQ(m.cutout, 0.4f);
    EXPECT_EQ(m.color, Color(1, 0, 0, 1));
    EXPECT_EQ(m.mainTextureScale, Vector2(3, 3));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    // Unknown names keep their values.
    m.SetFloat("_Glossiness", 0.7f);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_TRUE(m.HasProperty("_Glossiness"));
    EXPECT_FALSE(m.HasProperty("_Other"));
    EXPECT_EQ(m.GetFloat("_Other"), 0.0f);
    m.SetTexture("_DecalTex", nullptr);
    EXPECT_EQ(m.GetTexture("_DecalTex"), nullptr);
}

TEST(MeshRendererTest, OwnMaterialIsCopiedOnDemandAndCanGoBackToTheShared) {
    World world;
    auto shared = std::make_shared<Material>("Crown");
    shared->color = {0, 1, 0, 1};
    MeshRenderer* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    MeshRenderer* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(a->drawnMaterial(), shared.get());

    // The call to `material()` creates the copy, so the write lands there while `b`, which never
    // asked for one, keeps drawing with the shared object.
    a->material().SetFloat("_Cutout", 0.8f);
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_EQ(a->drawnMaterial()->cutout, 0.8f);
    EXPECT_EQ(a->drawnMaterial()->color, Color(0, 1, 0, 1)) << "the copy starts as the shared one";
    EXPECT_EQ(shared->cutout, 0.0f) << "the shared one is untouched";
    EXPECT_EQ(b->drawnMaterial(), shared.get());
    Material* own = &a->material();
    EXPECT_EQ(&a->material(), own) << "one copy, not one per call";

    a->ResetMaterial();
    EXPECT_EQ(a->drawnMaterial(), shared.get());
    // Called for its side effect: the reset dropped the copy, so a new one must exist for the next
    // assignment to replace.
    a->material();
    a->SetSharedMaterial(std::make_shared<Material>("Other"));
    EXPECT_FALSE(a->hasOwnMaterial()) << "a new shared material replaces the copy";

    MeshRenderer* bare = GameObject::Create("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->drawnMaterial(), nullptr);
    // With no shared material to copy from, `material()` still has to hand out a usable one.
    bare->material().cutout = 1.0f;
    EXPECT_EQ(bare->drawnMaterial()->cutout, 1.0f);
}

}  // namespace
}  // namespace ho
