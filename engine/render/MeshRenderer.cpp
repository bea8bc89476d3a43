/*
 * Lets a mesh renderer enter and leave the list of drawables with its lifetime, and settles which
 * material it draws with: the shared one, or a private copy made once something asks to change it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderList.h"

namespace ho {

MeshRenderer::MeshRenderer() {
    RenderList<MeshRenderer>::Add(this);
}
MeshRenderer::~MeshRenderer() {
    RenderList<MeshRenderer>::Remove(this);
}

void MeshRenderer::Reflect(Reflector& r) {
    r.Field("maxDrawDistance", maxDrawDistance);
    r.Field("drawDistanceFollowsBias", drawDistanceFollowsBias);
    r.Field("detailFollowsBias", detailFollowsBias);
    r.Property<bool>("hasOwnMaterial", [this] { return hasOwnMaterial(); });
    // Reading leaves the materials alone, but writing goes through material(), so setting a cutout
    // gives this renderer its own copy.
    r.Property<float>(
        "cutout", [this] { return drawnMaterial() ? drawnMaterial()->cutout : 0.0f; },
        [this](const float& v) { material().cutout = v; });
    r.Method("ResetMaterial", this, &MeshRenderer::ResetMaterial);
}

void MeshRenderer::SetSharedMaterial(MaterialRef material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_.reset();
}

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        ownMaterial_ =
            sharedMaterial_ ? std::make_unique<Material>(*sharedMaterial_) : std::make_unique<Material>();
        ownMaterial_->name += " (Instance)";
    }
    return *ownMaterial_;
}

}  // namespace ho
