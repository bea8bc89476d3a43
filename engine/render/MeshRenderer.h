#pragma once
// Draws a mesh with a material at its object's transform. Disabling the component (or
// deactivating the object) hides it. Renderers that share a mesh and textures are drawn
// together in one instanced call, whatever their colours and cut-out values.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ho {

struct PreparedMesh;

class MeshRenderer final : public Component {
    HO_COMPONENT(MeshRenderer)
public:
    MeshRef mesh;
    // Beyond this distance from the camera, times the level-of-detail bias, the renderer
    // is skipped (metres; 0 = always drawn).
    float maxDrawDistance = 0.0f;
    // False where the draw distance says where something else hides the renderer (a room
    // inside a trunk), not how much detail it is worth: the bias then leaves it as it is.
    bool drawDistanceFollowsBias = true;
    // Simpler meshes drawn instead of `mesh` farther away, each from its `distance` (metres > 0,
    // times the level-of-detail bias) on; the farthest that applies wins. They should fit
    // inside `mesh`'s bounds, which decide visibility and distance.
    struct DetailLevel {
        MeshRef mesh;
        float distance = 0.0f;
    };
    std::vector<DetailLevel> lowDetail;
    // False where the detail distances say how far a level's shape strays from what it
    // stands for (ground that things stand on), not how much detail it is worth: the bias
    // then leaves them as they are.
    bool detailFollowsBias = true;

    MeshRenderer();
    ~MeshRenderer() override;
    void Reflect(Reflector& r) override;

    // The material many renderers share. Setting it also drops this renderer's own copy.
    const MaterialRef& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(MaterialRef material);
    // This renderer's own material: copied from the shared one on first use, so changing
    // it (a faded crown) leaves the others alone. With no shared material it starts blank.
    Material& material();
    bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }
    // Back to the shared material; the own copy is discarded.
    void ResetMaterial() { ownMaterial_.reset(); }
    // What is drawn: the own copy if there is one, else the shared material (or null).
    const Material* drawnMaterial() const {
        return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get();
    }
    // The mesh the last frame drew here, to compare with: `mesh`, one of `lowDetail`'s, or
    // null when it was out of view or too far, or no camera or window draws. Work that
    // reshapes a mesh can skip the frames nobody sees it in.
    const Mesh* drawnMesh() const { return drawnMesh_; }

private:
    friend class Renderer;
    const Mesh* drawnMesh_ = nullptr;
    // The renderer's notes from earlier frames, good while they come from the same
    // renderer and the mesh, its version and the transform's pose are unchanged: most of a
    // forest stands still, and thousands of renderers are culled each frame from these.
    struct DrawNotes {
        uint64_t renderer = 0;     // the renderer that wrote them (0: none yet)
        std::weak_ptr<Mesh> mesh;  // its identity: a new mesh may take a dead one's address
        uint64_t meshVersion = 0;
        const std::shared_ptr<const PreparedMesh>* prepared = nullptr;  // null when not drawable
        // The mesh's bounding sphere in the world, and the transform's worldVersion() it
        // was found at (none yet: UINT64_MAX).
        Vector3 center{0.0f};
        float radius = 0.0f;
        uint64_t worldVersion = UINT64_MAX;
    };
    DrawNotes notes_;
    MaterialRef sharedMaterial_;
    std::unique_ptr<Material> ownMaterial_;
};

}  // namespace ho
