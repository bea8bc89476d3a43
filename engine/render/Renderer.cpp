/*
 * Draws one World's frame with OpenGL: meshes first, then sprites and particles blended over them,
 * debug lines, and the overlays on top. DrawFrame does the CPU work first (culling, baking,
 * sorting, listing triangles), then shows a frame still waiting to be presented, and then clears
 * and draws. The preparing step fills the `scene`, `visible`, `runs` and `blended` members and the
 * drawing step reads them in the same frame, so the two must keep their order. GL state carries
 * over from one step and one frame to the next, so each step sets what it relies on.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/internal/BakedMesh.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/MeshCache.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/TextureCache.h"

namespace ho {
namespace {

// A renderer that passed culling this frame. `instance` indexes `instances`, which is never
// reordered, so sorting the visible list keeps the link. `mesh` points at an entry of the mesh
// cache, which must stay put while further meshes are looked up.
struct Visible {
    int variant;  // MESH_VARIANT_* bits
    const PreparedMeshRef* mesh;
    GLuint mainTexture;
    GLuint decalTexture;
    float distance;
    ObjectId owner;
    uint32_t instance;
    BakedMesh* baked = nullptr;  // where its copy lives, and which slot
    uint32_t slot = 0;

    // Every mesh's copies share one vertex buffer, so only the program and the textures
    // part one draw call from the next.
    bool SameBatch(const Visible& o) const {
        return variant == o.variant && mainTexture == o.mainTexture && decalTexture == o.decalTexture;
    }
};

// The constructor of Impl describes this layout to GL as floats at locations 0, 1 and 2; a changed
// field needs its attribute call changed too.
struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// A camera-facing or placed quad waiting to be sorted farthest first.
struct BlendQuad {
    // Measured along the camera's forward axis, not as straight-line distance.
    float depth;
    GLuint texture;
    QuadVertex corners[4];
};

struct LineVertex {
    Vector3 position;
    Color color;
};

// Frustum planes (xyz normal pointing inwards, w offset) from a view-projection matrix.
struct Frustum {
    // Kept in pairs of opposite sides, two for each clip axis. PrepareMeshes also hands them to
    // AppendFacing, so their order and inward direction matter outside this struct.
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        Vector4 row[4];
        // glm stores columns first, so m[column][row] is gathered across the columns to get a row.
        for (int i = 0; i < 4; ++i)
            row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
        // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Written as
        // w + x >= 0 and w - x >= 0, these are sums and differences of the matrix's rows. Using
        // the same form for z fits GL's depth range of -1 to 1.
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = row[3] + row[i];
            planes[2 * i + 1] = row[3] - row[i];
        }
        // With a normal of length 1, the dot product plus w is a distance in world units, which
        // Sees can compare with a radius.
        for (Vector4& p : planes)
            p /= glm::length(Vector3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 1, a centre 0.8
    // outside is kept and one 1.2 outside is dropped. A sphere near a corner of the frustum may
    // pass though nothing of it shows, which costs work but loses no object.
    bool Sees(Vector3 center, float radius) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), center) + p.w < -radius)
                return false;
        return true;
    }
};

// A white disc fading out at its rim, for particles without a texture.
TextureRef MakeSoftDot() {
    constexpr int N = 32;
    auto dot = std::make_shared<Texture2D>(N, N, "particle dot");
    dot->repeat = false;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Pixel centres map to -1..1 across the disc: x = 0 gives 0.5 / 16 - 1 = -0.96875.
            // Corners lie farther than 1 from the middle and clamp to alpha 0.
            float d = glm::length(Vector2(x + 0.5f, y + 0.5f) / (N * 0.5f) - 1.0f);
            float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
            // A smooth step, flat at both ends so the rim shows no edge: a = 0.25 gives 0.0625 *
            // 2.5 = 0.156, a = 0.5 gives 0.5.
            dot->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)});
        }
    return dot;
}

// Writes to the program in use, so `p` must have been made current first. glm's matrices are
// already column-major, hence no transposing.
void SetMatrix(GlProgram& p, const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, &m[0][0]);
}

}  // namespace

struct Renderer::Impl {
    std::string error;
    glm::ivec2 size{1280, 720};
    float dpiScale = 1.0f;
    RenderStats stats;
    uint64_t frames = 0;
    // Tells this renderer's notes on mesh renderers from another's (whose mesh cache and
    // buffers are not these).
    const uint64_t serial = NextSerial();
    // Counts from 1, because 0 in a mesh renderer's notes means that no renderer has written them
    // yet.
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    // Indexed by the variant bits and null until MeshProgram first needs one.
    std::array<std::unique_ptr<GlProgram>, shaders::MESH_VARIANTS> meshPrograms;
    // Remembers a failed build, so a broken variant is compiled and logged once instead of every
    // frame.
    std::array<bool, shaders::MESH_VARIANTS> meshProgramFailed{};
    GlProgram quadProgram, lineProgram, overlayProgram;
    TextureCache textures;
    MeshCache meshes;
    TextureRef softDot = MakeSoftDot();
    // Every drawn mesh's world-space copies, by PreparedMesh::serial, all in one pool, and
    // the triangles of this frame that face the camera.
    GLuint meshIndexBuffer = 0;
    // Made in the constructor once the index buffer exists. Baked meshes are handed this pool, so
    // it has to outlive them.
    std::unique_ptr<BakedVertexPool> pool;
    std::unordered_map<uint64_t, std::unique_ptr<BakedMesh>> baked;
    GLuint quadVao = 0, quadBuffer = 0;
    GLuint lineVao = 0, lineBuffer = 0;
    GLuint overlayVao = 0, overlayBuffer = 0, overlayIndexBuffer = 0;
    // A frame without a camera is worth a word only once frames had one (a scene lost its
    // camera); before the first (a start scene of managers and an overlay) it is normal.
    bool drewWithCamera = false;
    // Cleared by every frame that has a camera, so each later loss of the camera is reported once.
    bool warnedNoCamera = false;
    std::function<void()> present;  // set while presenting late
    // True from the end of a DrawFrame with a `present` callback until PresentPending runs it.
    bool presentPending = false;
    // Stays below FLUSH_TRIANGLES between draws; DrawMeshes relies on that to size its next piece.
    int unflushedTriangles = 0;
    std::vector<const OverlaySource*> warnedOverlays;

    // Scratch, kept between frames so a steady scene allocates nothing.
    std::vector<InstanceData> instances;
    std::vector<Visible> visible;
    // `start` and `end` are a half-open range of `visible`. `firstIndex` and `indexCount` are a
    // range of `meshIndices`, counted in indices (three to a triangle) and filled in only after
    // the runs are sorted.
    struct Run {
        size_t start, end;
        size_t firstIndex, indexCount;
    };
    std::vector<uint32_t> meshIndices;
    std::vector<Run> runs;
    std::vector<BlendQuad> blended;
    std::vector<QuadVertex> quadVertices;
    std::vector<DebugLine> lines;
    std::vector<LineVertex> lineVertices;

    Impl();
    ~Impl();
    // What the scene's drawing needs worked out on the CPU (culling, baking, the triangles
    // to send, the blended quads); it touches no framebuffer, so the last frame may still
    // be filling meanwhile. DrawScene then draws it.
    void PrepareScene(World& world, RenderSystem& system, Camera& camera);
    // Reads what PrepareScene left for the same frame.
    void DrawScene(World& world, RenderSystem& system);
    void PrepareMeshes(World& world, const RenderSettings& settings, const Vector3& eye,
                       const Frustum& frustum);
    void DrawMeshes();
    // `r`'s notes brought up to date: its prepared mesh (null when it cannot be drawn) and,
    // for one that can, its bounding sphere in the world.
    const MeshRenderer::DrawNotes& Notes(MeshRenderer& r);
    void CollectBlended(World& world, const RenderSettings& settings, const Camera& camera);
    void DrawBlended();
    void DrawDebugLines(World& world);
    void DrawOverlays(World& world);
    void SetFog(GlProgram& program, const RenderSettings& settings, const Matrix4x4& viewProjection,
                Vector3 eye);
    GlProgram* MeshProgram(int variant);
    // A software rasteriser only starts filling pixels at a flush; the frame ends with the
    // swap waiting for all of it. Flushing every so many triangles lets its threads fill
    // pixels while this thread still sets up the rest; a forest sends some 15 000 to 25 000
    // a frame, so this keeps four to six batches in flight and leaves little for the swap
    // to wait on.
    static constexpr int FLUSH_TRIANGLES = 4000;
    void FlushNowAndThen(int trianglesAdded) {
        unflushedTriangles += trianglesAdded;
        if (unflushedTriangles < FLUSH_TRIANGLES)
            return;
        glFlush();
        unflushedTriangles = 0;
    }
    // What the mesh programs share this frame, set on each as it comes into use.
    struct SceneUniforms {
        // Points into the RenderSystem passed to DrawFrame, so it is good for that call and not to
        // be read between frames.
        const RenderSettings* settings;
        Matrix4x4 viewProjection;
        Vector3 eye;
        Vector3 sunDirection;
        Vector3 sunColor;
    } scene{};
};

// Compiles a variant when a run first needs it. The result is null when the build failed, now or
// earlier, and DrawMeshes then leaves out the runs of that variant.
GlProgram* Renderer::Impl::MeshProgram(int variant) {
    if (!meshPrograms[variant] && !meshProgramFailed[variant]) {
        // GLSL wants #version ahead of everything but comments and blanks, so it leads the defines
        // and the shader text follows them.
        std::string defines = "#version 330 core\n";
        if (variant & shaders::MESH_VARIANT_MAIN_TEXTURE)
            defines += "#define MAIN_TEXTURE\n";
        if (variant & shaders::MESH_VARIANT_DECAL)
            defines += "#define DECAL\n";
        if (variant & shaders::MESH_VARIANT_CUTOUT)
            defines += "#define CUTOUT\n";
        if (variant & shaders::MESH_VARIANT_FACETED)
            defines += "#define FACETED\n";
        std::string vertex = defines + shaders::MESH_VERTEX, fragment = defines + shaders::MESH_FRAGMENT;
        auto program = std::make_unique<GlProgram>();
        if (std::string e = program->Build("mesh", vertex.c_str(), fragment.c_str()); !e.empty()) {
            Log::Error("renderer: {}", e);
            meshProgramFailed[variant] = true;
            return nullptr;
        }
        meshPrograms[variant] = std::move(program);
    }
    return meshPrograms[variant].get();
}

Renderer::Impl::Impl() {
    for (auto [program, name, vs, fs] :
         {std::tuple{&quadProgram, "quad", shaders::QUAD_VERTEX, shaders::QUAD_FRAGMENT},
          std::tuple{&lineProgram, "line", shaders::LINE_VERTEX, shaders::LINE_FRAGMENT},
          std::tuple{&overlayProgram, "overlay", shaders::OVERLAY_VERTEX, shaders::OVERLAY_FRAGMENT}}) {
        // The remaining programs are still built after a failure, but the first message is the one
        // kept.
        std::string e = program->Build(name, vs, fs);
        if (!e.empty() && error.empty())
            error = e;
    }
    // Must come before the pool, which takes the buffer's name.
    glGenBuffers(1, &meshIndexBuffer);
    pool = std::make_unique<BakedVertexPool>(meshIndexBuffer);

    // Leaves the new array and buffer bound: the attribute calls that follow are recorded in the
    // bound vertex array and take their data from the bound array buffer. Each group of calls
    // therefore has to stay right behind its makeArray.
    auto makeArray = [](GLuint& vao, GLuint& buffer) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &buffer);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    };
    auto attribute = [](GLuint location, GLint count, GLsizei stride, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    makeArray(quadVao, quadBuffer);
    attribute(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
    attribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    attribute(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));
    makeArray(lineVao, lineBuffer);
    attribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, position));
    attribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, color));
    makeArray(overlayVao, overlayBuffer);
    glGenBuffers(1, &overlayIndexBuffer);
    // The element buffer binding belongs to the vertex array, so binding it while overlayVao is
    // bound spares DrawOverlays from doing it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndexBuffer);
    attribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
    attribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    attribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));
    // Unbound so that a later element buffer binding elsewhere cannot change the overlay's array.
    glBindVertexArray(0);
}

Renderer::Impl::~Impl() {
    // Taken down in the reverse order of use: baked meshes work in the pool, and the pool works
    // with the index buffer deleted last.
    baked.clear();
    pool.reset();
    GLuint arrays[] = {quadVao, lineVao, overlayVao};
    GLuint buffers[] = {meshIndexBuffer, quadBuffer, lineBuffer, overlayBuffer, overlayIndexBuffer};
    glDeleteVertexArrays(3, arrays);
    glDeleteBuffers(5, buffers);
}

// Also makes the program current, so the glUniform calls a caller adds afterwards reach the same
// program.
void Renderer::Impl::SetFog(GlProgram& program, const RenderSettings& settings,
                            const Matrix4x4& viewProjection, Vector3 eye) {
    program.Use();
    SetMatrix(program, "uViewProjection", viewProjection);
    glUniform3f(program.Uniform("uCameraPos"), eye.x, eye.y, eye.z);
    glUniform4fv(program.Uniform("uFogColor"), 1, &settings.fogColor[0]);
    // The third component is the fog switch, so turning fog off needs no other program.
    glUniform3f(program.Uniform("uFog"), settings.fogStartDistance, settings.fogEndDistance,
                settings.fog ? 1.0f : 0.0f);
    glUniform1i(program.Uniform("uMain"), 0);
}

void Renderer::Impl::PrepareScene(World& world, RenderSystem& system, Camera& camera) {
    // Set before the projection is asked for, so the camera has this frame's target size when it
    // works out the matrix.
    camera.pixelWidth = size.x;
    camera.pixelHeight = size.y;
    const RenderSettings& settings = system.settings;
    // Applied right to left: world to camera first, then projection.
    Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Vector3 eye = camera.transform().position();
    // Without a sun its colour stays black, which leaves the ambient light; the direction still
    // has length 1.
    scene = {&settings, viewProjection, eye, {0.0f, -1.0f, 0.0f}, Vector3(0.0f)};
    if (Light* sun = Light::sun(world)) {
        scene.sunDirection = sun->transform().forward();
        scene.sunColor = Vector3(sun->color) * sun->intensity;
    }
    PrepareMeshes(world, settings, eye, Frustum(viewProjection));
    CollectBlended(world, settings, camera);
}

// Sets its depth, culling and blending state from scratch, because the previous frame's overlays
// left depth testing off and blending on.
void Renderer::Impl::DrawScene(World& world, RenderSystem& system) {
    const RenderSettings& settings = system.settings;
    const Matrix4x4& viewProjection = scene.viewProjection;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (+Z forward) and so is the projection: faces whose
    // cross(b - a, c - a) points at the viewer appear clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawMeshes();

    // Sprites may be placed by their own transform and seen from behind, so quads are drawn from
    // both sides.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are still tested against the depth of solid meshes but leave none themselves; a nearly
    // clear one would otherwise cut out what is drawn after it.
    glDepthMask(GL_FALSE);
    SetFog(quadProgram, settings, viewProjection, scene.eye);
    DrawBlended();

    if (system.debugView) {
        lineProgram.Use();
        SetMatrix(lineProgram, "uViewProjection", viewProjection);
        DrawDebugLines(world);
    }
    // glClear respects the depth mask: left off, the next frame's clear would not touch the depth
    // buffer.
    glDepthMask(GL_TRUE);
}

// Redoes just what has changed: the prepared mesh when the mesh or its version differs, the sphere
// when the pose does. `r.mesh` must not be null. The centre and radius mean something only when
// `*prepared` is not null, so callers test that first.
const MeshRenderer::DrawNotes& Renderer::Impl::Notes(MeshRenderer& r) {
    MeshRenderer::DrawNotes& notes = r.notes_;
    // When neither pointer orders before the other, both share one control block. This needs no
    // lock() and so no reference counting for each renderer, and the weak pointer keeps the block
    // from being reused.
    const bool sameMesh = notes.renderer == serial && notes.meshVersion == r.mesh->version &&
                          !notes.mesh.owner_before(r.mesh) && !r.mesh.owner_before(notes.mesh);
    if (!sameMesh) {
        notes.renderer = serial;
        notes.mesh = r.mesh;
        notes.meshVersion = r.mesh->version;
        // The address of the cache's entry is kept from frame to frame, so the entry must stay put
        // while the mesh is in use.
        notes.prepared = &meshes.Get(r.mesh);
        // A new mesh has new bounds, so the sphere is recomputed below even if the transform never
        // moved.
        notes.worldVersion = UINT64_MAX;
    }
    const uint64_t pose = r.transform().worldVersion();
    if (*notes.prepared && notes.worldVersion != pose) {
        const PreparedMesh& mesh = **notes.prepared;
        const Matrix4x4 model = r.transform().localToWorldMatrix();
        notes.center = Vector3(model * Vector4(mesh.boundsCenter, 1.0f));
        auto squared = [&](int axis) {
            const Vector3 a(model[axis]);
            return glm::dot(a, a);
        };
        // Each column's length is the scale along that local axis, and the largest is taken so the
        // sphere still encloses an unevenly scaled mesh: scale (1, 3, 2) and radius 0.5 give 1.5.
        // Comparing squares leaves one square root.
        const float scale = std::sqrt(std::max({squared(0), squared(1), squared(2)}));
        notes.radius = mesh.boundsRadius * scale;
        notes.worldVersion = pose;
    }
    return notes;
}

// Works in passes that depend on each other: cull and choose detail and textures, place and upload
// the world-space copies, sort them into runs, then list the triangles run by run. DrawMeshes
// needs only the runs and buffers this leaves.
void Renderer::Impl::PrepareMeshes(World& world, const RenderSettings& settings, const Vector3& eye,
                                   const Frustum& frustum) {
    // A bias of 0.02 counts as 0.1, so a draw distance of 80 m shrinks to 8 m and no further.
    const float lodBias = std::max(settings.lodBias, RenderSettings::LEAST_LOD_BIAS);
    instances.clear();
    visible.clear();
    runs.clear();
    for (MeshRenderer* r : RenderList<MeshRenderer>::All()) {
        // The list holds the renderers of every World in the process.
        if (&r->gameObject().world() != &world)
            continue;
        // Cleared ahead of the tests, so whichever one skips the renderer leaves null. It is set
        // again once the renderer is sure to be listed.
        r->drawnMesh_ = nullptr;
        if (!r->isActiveAndEnabled())
            continue;
        const Material* material = r->drawnMaterial();
        if (!material || !r->mesh)
            continue;
        const MeshRenderer::DrawNotes& notes = Notes(*r);
        const PreparedMeshRef* mesh = notes.prepared;
        if (!*mesh || !frustum.Sees(notes.center, notes.radius))
            continue;
        // Taken to the middle of the bounding sphere of the full mesh, whichever detail level is
        // drawn, so switching levels cannot shift the distance and make the choice flicker.
        float distance = glm::distance(notes.center, eye);
        if (r->maxDrawDistance > 0.0f &&
            distance > r->maxDrawDistance * (r->drawDistanceFollowsBias ? lodBias : 1.0f))
            continue;
        float levelDistance = 0.0f;
        const Mesh* drawn = r->mesh.get();
        const float detailBias = r->detailFollowsBias ? lodBias : 1.0f;
        // The levels may come in any order, and one with distance 0 never applies. With levels at
        // 20 and 60, a bias of 0.5 and a distance of 35, the thresholds are 10 and 30: both apply
        // and 60 wins. At 25 only the first applies.
        for (const MeshRenderer::DetailLevel& level : r->lowDetail)
            if (level.mesh && level.distance > levelDistance && distance > level.distance * detailBias) {
                // A level that cannot be prepared is passed over, leaving the best one found so
                // far or the full mesh.
                if (const PreparedMeshRef& low = meshes.Get(level.mesh)) {
                    mesh = &low;
                    levelDistance = level.distance;
                    drawn = level.mesh.get();
                }
            }
        float cutout = glm::clamp(material->cutout, 0.0f, 1.0f);
        int variant = (*mesh)->faceted ? shaders::MESH_VARIANT_FACETED : 0;
        GLuint mainTexture = textures.white(), decalTexture = textures.clear();
        if (material->mainTexture) {
            variant |= shaders::MESH_VARIANT_MAIN_TEXTURE;
            mainTexture = textures.Get(material->mainTexture, settings.masterTextureLimit);
        }
        if (material->decalTexture) {
            variant |= shaders::MESH_VARIANT_DECAL;
            decalTexture = textures.Get(material->decalTexture, settings.masterTextureLimit);
        }
        // Meshes are drawn with blending off, so a translucent colour or texture is sent to the
        // cut-out variant even when the cutout itself is 0.
        if (cutout > 0.0f || material->color.a < 1.0f || textures.HasTransparency(material->mainTexture))
            variant |= shaders::MESH_VARIANT_CUTOUT;
        r->drawnMesh_ = drawn;
        // The index is the size of `instances` before the push below, so the two pushes must stay
        // paired and in this order.
        visible.push_back({variant, mesh, mainTexture, decalTexture, distance, r->id(),
                           static_cast<uint32_t>(instances.size())});
        instances.push_back({r->transform().localToWorldMatrix(),
                             material->color,
                             {material->mainTextureScale, material->mainTextureOffset},
                             cutout});
    }
    stats.meshInstances = static_cast<int>(visible.size());
    // `runs` is already empty, so DrawMeshes draws nothing and last frame's indices go unread.
    if (visible.empty())
        return;
    // Every copy is placed before any triangle is listed: placing one may move its mesh's
    // copies within the pool.
    for (Visible& v : visible) {
        const PreparedMeshRef& mesh = *v.mesh;
        // Keyed by the prepared mesh's serial, so all renderers drawing that mesh share one
        // BakedMesh. It lives on the heap, and `v.baked` stays good while the map grows.
        std::unique_ptr<BakedMesh>& slot = baked[mesh->serial];
        if (!slot)
            slot = std::make_unique<BakedMesh>(mesh, *pool);
        v.baked = slot.get();
        // The owner's id tells one renderer's copy from another's, and the frame number lets
        // DrawFrame prune copies that have gone undrawn.
        v.slot = v.baked->Place(v.owner, instances[v.instance], frames);
    }
    pool->Reserve();
    // A mesh drawn by several renderers comes up several times here, so Upload has to bear being
    // repeated within a frame.
    for (const Visible& v : visible)
        v.baked->Upload();
    // Same program and textures side by side: each run is one draw call. Runs and the
    // renderers inside them go nearest first, so hidden pixels fail the depth test before
    // they are shaded.
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
        if (a.variant != b.variant)
            return a.variant < b.variant;
        if (a.mainTexture != b.mainTexture)
            return a.mainTexture < b.mainTexture;
        if (a.decalTexture != b.decalTexture)
            return a.decalTexture < b.decalTexture;
        return a.distance < b.distance;
    });
    // Cuts the sorted list where the batch changes: keys A A B give the runs [0, 2) and [2, 3).
    for (size_t start = 0; start < visible.size();) {
        size_t end = start + 1;
        while (end < visible.size() && visible[end].SameBatch(visible[start]))
            ++end;
        runs.push_back({start, end, 0, 0});
        start = end;
    }
    // Solid runs before cut-out ones (whose discard defeats early depth rejection), each
    // group nearest run first.
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        // The first renderer of a run is its nearest, so it can speak for the whole run in both
        // tests.
        bool cutA = visible[a.start].variant & shaders::MESH_VARIANT_CUTOUT;
        bool cutB = visible[b.start].variant & shaders::MESH_VARIANT_CUTOUT;
        if (cutA != cutB)
            return cutB;
        return visible[a.start].distance < visible[b.start].distance;
    });
    meshIndices.clear();
    for (Run& run : runs) {
        // Indices are appended in the final run order, which makes each run one unbroken stretch
        // of the buffer. A run whose triangles are all left out ends with a count of 0.
        run.firstIndex = meshIndices.size();
        for (size_t i = run.start; i < run.end; ++i)
            visible[i].baked->AppendFacing(visible[i].slot, eye, frustum.planes, meshIndices);
        run.indexCount = meshIndices.size() - run.firstIndex;
    }
    // Filled through the array target: the element target belongs to whichever vertex
    // array is bound.
    glBindBuffer(GL_ARRAY_BUFFER, meshIndexBuffer);
    // Giving the buffer a whole new store lets the driver keep the old one for a frame that is
    // still being drawn, instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshIndices.size() * sizeof(uint32_t)),
                 meshIndices.data(), GL_STREAM_DRAW);
}

void Renderer::Impl::DrawMeshes() {
    if (runs.empty())
        return;
    // No element buffer is bound here: the pool's vertex array must already carry meshIndexBuffer.
    glBindVertexArray(pool->vertexArray());
    int currentVariant = -1;
    GlProgram* program = nullptr;
    for (const Run& run : runs) {
        if (run.indexCount == 0)
            continue;
        const Visible& first = visible[run.start];
        // Runs are ordered by distance rather than by variant, so a variant can come back later
        // and its uniforms are then set again. The variant is recorded even if its program failed,
        // so the runs after it are skipped without another lookup.
        if (first.variant != currentVariant) {
            currentVariant = first.variant;
            program = MeshProgram(first.variant);
            if (program) {
                SetFog(*program, *scene.settings, scene.viewProjection, scene.eye);
                glUniform1i(program->Uniform("uDecal"), 1);
                glUniform3fv(program->Uniform("uSunDirection"), 1, &scene.sunDirection[0]);
                glUniform3fv(program->Uniform("uSunColor"), 1, &scene.sunColor[0]);
                glUniform3fv(program->Uniform("uAmbient"), 1, &scene.settings->ambientLight[0]);
            }
        }
        if (!program)
            continue;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, first.decalTexture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, first.mainTexture);
        // A long run goes in pieces, each ending where a flush is due.
        for (size_t done = 0; done < run.indexCount;) {
            // With 1000 triangles unflushed, a run of 10 000 goes out as 3000, 4000 and 3000. The
            // first two pieces each bring the counter to 4000 and flush, and the last leaves it at
            // 3000 for the next run. The counter is always below the limit here, so the count is
            // never 0.
            const size_t count = std::min(run.indexCount - done,
                                          static_cast<size_t>(FLUSH_TRIANGLES - unflushedTriangles) * 3);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>((run.firstIndex + done) * sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(count / 3);
            FlushNowAndThen(static_cast<int>(count / 3));
            done += count;
        }
    }
    glBindVertexArray(0);
}

// Turns sprites and particles into one list of world-space quads, so that they are sorted against
// each other and not kind by kind.
void Renderer::Impl::CollectBlended(World& world, const RenderSettings& settings, const Camera& camera) {
    blended.clear();
    const Transform& view = camera.transform();
    Vector3 eye = view.position(), forward = view.forward(), right = view.right(), up = view.up();
    // The first argument is the quad's bottom left corner, and `r` and `u` are its full width and
    // height as vectors.
    auto add = [&](Vector3 center, Vector3 r, Vector3 u, GLuint texture, Color color) {
        BlendQuad q{glm::dot(center - eye, forward), texture, {}};
        // Corners counter-clockwise from bottom left; v = 0 is the texture's top row.
        const Vector2 corner[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        for (int i = 0; i < 4; ++i)
            q.corners[i] = {
                center + r * corner[i].x + u * corner[i].y, {corner[i].x, 1.0f - corner[i].y}, color};
        blended.push_back(q);
    };
    for (SpriteRenderer* s : RenderList<SpriteRenderer>::All()) {
        if (&s->gameObject().world() != &world || !s->isActiveAndEnabled())
            continue;
        const Transform& t = s->transform();
        Vector3 scale = t.lossyScale();
        Vector3 r = right, u = up;
        if (s->facing == SpriteFacing::TRANSFORM) {
            r = t.right();
            u = t.up();
        } else if (s->facing == SpriteFacing::CAMERA_UPRIGHT) {
            // The view direction laid flat on the ground, so the sprite turns with the camera but
            // stays upright. Looking straight up or down leaves almost nothing to normalise, so a
            // fixed direction takes its place.
            Vector3 flat{forward.x, 0.0f, forward.z};
            flat = glm::dot(flat, flat) > 1e-8f ? glm::normalize(flat) : Vec3::forward;
            u = Vec3::up;
            // In this left-handed world up cross forward is right: (0, 1, 0) x (0, 0, 1) = (1, 0,
            // 0).
            r = glm::cross(u, flat);
        }
        r *= s->size.x * scale.x;
        u *= s->size.y * scale.y;
        // The pivot is a fraction of the scaled size: (0.5, 0) puts the transform's position at
        // the middle of the bottom edge.
        Vector3 origin = t.position() - r * s->pivot.x - u * s->pivot.y;
        add(origin, r, u, textures.Get(s->sprite, settings.masterTextureLimit), s->color);
        ++stats.sprites;
    }
    for (ParticleSystem* ps : RenderList<ParticleSystem>::All()) {
        if (&ps->gameObject().world() != &world || !ps->isActiveAndEnabled() || ps->particleCount() == 0)
            continue;
        GLuint texture = textures.Get(ps->definition.texture ? ps->definition.texture : softDot,
                                      settings.masterTextureLimit);
        bool local = !ps->definition.worldSpace;
        Matrix4x4 toWorld = local ? ps->transform().localToWorldMatrix() : Matrix4x4(1.0f);
        for (const Particle& p : ps->particles()) {
            // Only the centre goes through the emitter's matrix; a local particle still faces the
            // camera and is not scaled with the emitter.
            Vector3 at = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
            float size = ps->currentSize(p);
            add(at - (right + up) * (size * 0.5f), right * size, up * size, texture, p.color);
        }
        stats.particles += static_cast<int>(ps->particleCount());
    }
    // Stable, so quads at equal depth keep the order they were collected in and do not swap from
    // frame to frame.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const BlendQuad& a, const BlendQuad& b) { return a.depth > b.depth; });
}

// Expects quadProgram in use with its uniforms set, as DrawScene leaves it.
void Renderer::Impl::DrawBlended() {
    if (blended.empty())
        return;
    quadVertices.clear();
    for (const BlendQuad& q : blended)
        for (int i : {0, 1, 2, 0, 2, 3})
            quadVertices.push_back(q.corners[i]);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices.size() * sizeof(QuadVertex)),
                 quadVertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Joins only neighbours with the same texture, since gathering more would break the
    // farthest-first order: textures A A B A take three draws.
    for (size_t start = 0; start < blended.size();) {
        size_t end = start + 1;
        while (end < blended.size() && blended[end].texture == blended[start].texture)
            ++end;
        glBindTexture(GL_TEXTURE_2D, blended[start].texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>((end - start) * 2);
        start = end;
    }
    glBindVertexArray(0);
}

// Needs lineProgram in use. Depth testing is still on from DrawScene, so solid meshes in front
// hide the lines.
void Renderer::Impl::DrawDebugLines(World& world) {
    lines.clear();
    world.ForEachSystem<DebugDrawSource>(
        [&](const DebugDrawSource& source) { source.CollectDebugLines(lines); });
    if (lines.empty())
        return;
    lineVertices.clear();
    for (const DebugLine& l : lines) {
        lineVertices.push_back({l.from, l.color});
        lineVertices.push_back({l.to, l.color});
    }
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices.size() * sizeof(LineVertex)),
                 lineVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
}

// Runs with or without a camera, so it sets up its own state. Each source's list is checked,
// uploaded and drawn before the next source is asked for its own.
void Renderer::Impl::DrawOverlays(World& world) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    overlayProgram.Use();
    glUniform2f(overlayProgram.Uniform("uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(overlayProgram.Uniform("uMain"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao);
    world.ForEachSystem<OverlaySource>([&](OverlaySource& source) {
        const DrawList2D* list = source.BuildOverlay(size, dpiScale);
        // Leaves the lambda only, so the next source still gets its turn. It also guards
        // max_element below, which must not be given an empty range.
        if (!list || list->indices.empty())
            return;
        // Indices past the vertices would read outside the buffer on the GPU: refuse the
        // whole list, and say so once per source.
        uint32_t maxIndex = *std::max_element(list->indices.begin(), list->indices.end());
        // Four vertices allow indices 0 to 3; an index of 4 already refuses the list.
        bool bad = maxIndex >= list->vertices.size();
        // Added in 64 bits, because a 32-bit sum could wrap and pass: 4294967290 + 12 would come
        // out as 6.
        for (const DrawBatch2D& b : list->batches)
            bad = bad || static_cast<uint64_t>(b.firstIndex) + b.indexCount > list->indices.size();
        if (bad) {
            if (std::find(warnedOverlays.begin(), warnedOverlays.end(), &source) == warnedOverlays.end()) {
                Log::Error("overlay draw list refers past its {} vertices or {} indices: not drawn",
                           list->vertices.size(), list->indices.size());
                warnedOverlays.push_back(&source);
            }
            return;
        }
        // Unlike the element buffer, the array buffer binding is not part of the vertex array, so
        // it has to be made here.
        glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->vertices.size() * sizeof(Vertex2D)),
                     list->vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->indices.size() * sizeof(uint32_t)), list->indices.data(),
                     GL_STREAM_DRAW);
        for (const DrawBatch2D& b : list->batches) {
            if (b.indexCount == 0)
                continue;
            // A clip with neither width nor height above 0 means no clipping, while 100 by 0 clips
            // everything away. Negative sizes are raised to 0 because glScissor rejects them. On a
            // target 720 high, a clip at y = 10 with height 50 starts at 720 - 60 = 660.
            if (b.clip.z > 0 || b.clip.w > 0) {
                glEnable(GL_SCISSOR_TEST);
                // The list's clip is from the top left; GL's scissor from the bottom left.
                glScissor(b.clip.x, size.y - (b.clip.y + b.clip.w), std::max(b.clip.z, 0),
                          std::max(b.clip.w, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // Limit 0 asks for full resolution, whatever masterTextureLimit says for the scene.
            glBindTexture(GL_TEXTURE_2D, textures.Get(b.texture, 0));
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(b.indexCount / 3);
        }
    });
    // The scissor limits glClear too, so left on it would confine the next frame's clear to the
    // last clip.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Needs a current GL context. A failed shader does not throw: the message is logged and stays
// readable through error().
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    if (!impl_->error.empty())
        Log::Error("renderer: {}", impl_->error);
}
Renderer::~Renderer() = default;

const std::string& Renderer::error() const {
    return impl_->error;
}

void Renderer::SetTarget(glm::ivec2 pixels, float dpiScale) {
    // A target of 0 by 0 is taken as 1 by 1, so the camera and the overlays are never given an
    // empty size.
    impl_->size = glm::max(pixels, glm::ivec2(1));
    impl_->dpiScale = dpiScale > 0.0f ? dpiScale : 1.0f;
}

glm::ivec2 Renderer::targetSize() const {
    return impl_->size;
}
const RenderStats& Renderer::stats() const {
    return impl_->stats;
}

void Renderer::DeferPresent(std::function<void()> present) {
    // A frame still waiting is shown through the callback it was drawn for, before that is
    // replaced. An empty function turns late presenting off again.
    PresentPending();
    impl_->present = std::move(present);
}

void Renderer::PresentPending() {
    if (!impl_->presentPending)
        return;
    // Cleared before the call, so a callback that leads back here does not present the same frame
    // twice.
    impl_->presentPending = false;
    impl_->present();
}

void Renderer::DrawFrame(World& world, RenderSystem& system) {
    Impl& d = *impl_;
    // Counted afresh each frame, so stats() tells about the latest DrawFrame alone.
    d.stats = {};
    // Textures and meshes nobody holds any more are let go now and then, not every frame.
    constexpr uint64_t PRUNE_EVERY = 300;
    // Pruning comes before PrepareScene, so no pointer gathered for this frame can be left hanging
    // by it.
    if (++d.frames % PRUNE_EVERY == 0) {
        d.textures.Prune();
        d.meshes.Prune();
        // A copy nobody drew for that long belongs to a renderer gone or changed.
        std::erase_if(d.baked, [&](auto& entry) { return entry.second->Prune(d.frames, PRUNE_EVERY); });
    }
    Camera* camera = Camera::main(world);
    if (camera)
        d.PrepareScene(world, system, *camera);
    // Only now is the framebuffer needed: a frame shown late got the time all the above took
    // to finish filling.
    PresentPending();
    // Must follow the presenting above: clearing sooner would wipe the waiting frame before it was
    // shown.
    glViewport(0, 0, d.size.x, d.size.y);
    Color clear = camera ? camera->backgroundColor : Color(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        d.drewWithCamera = true;
        d.warnedNoCamera = false;
        d.DrawScene(world, system);
    } else {
        // PrepareMeshes, which otherwise resets these, does not run without a camera.
        for (MeshRenderer* r : RenderList<MeshRenderer>::All())
            if (&r->gameObject().world() == &world)
                r->drawnMesh_ = nullptr;
        if (d.drewWithCamera && !d.warnedNoCamera) {
            Log::Warn("no enabled camera: only the overlay is drawn");
            d.warnedNoCamera = true;
        }
    }
    // The scene's last pixels fill while the overlay is built.
    glFlush();
    // That flush sent off everything so far, so the next frame's meshes start with a full
    // allowance.
    d.unflushedTriangles = 0;
    d.DrawOverlays(world);
    if (d.present) {
        // Nothing else will send the overlay to be filled before the swap.
        glFlush();
        // The next DrawFrame shows this one, unless PresentPending or DeferPresent is called
        // before it.
        d.presentPending = true;
    }
}

// Reads the framebuffer bound for reading, at the size last given to SetTarget.
Texture2D Renderer::ReadPixels() const {
    glm::ivec2 size = impl_->size;
    Texture2D image(size.x, size.y, "frame");
    std::vector<uint8_t> rows(image.pixels.size());
    // Rows of four-byte pixels already end on a multiple of 4, so GL adds no padding and the
    // stride below holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; pictures here are top row first.
    const size_t stride = static_cast<size_t>(size.x) * 4;
    // In a picture 720 high, row 0 is copied from GL's row 719.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&rows[static_cast<size_t>(size.y - 1 - y) * stride], stride, &image.pixels[y * stride]);
    // Blending alters the framebuffer's alpha as well: half-clear over opaque leaves 0.5 * 0.5 + 1
    // * 0.5 = 0.75. The picture is made opaque again.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

}  // namespace ho
