#include "content/props/WaterSurface.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/art/ArtTextures.h"
#include "content/figures/FigureKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

constexpr float kFlatWaterDistance = 50.0f;

}  // namespace

void WaterSurface::Reflect(Reflector& r) {
    r.Field("waveHeight", waveHeight);
    r.Field("waveLength", waveLength);
    r.Field("waveSpeed", waveSpeed);
    r.Field("drift", drift);
    r.Field("updatesPerSecond", updatesPerSecond);
}

void WaterSurface::Awake() {
    renderer_ = GetComponent<MeshRenderer>();
    if (!renderer_ || !renderer_->mesh)
        return;
    // The surface is edited in place: a mesh of its own, never one shared with other water.
    renderer_->mesh = std::make_shared<Mesh>(*renderer_->mesh);
    rest_ = renderer_->mesh->vertices;
    // Keyed to the millimetre, so the corners of one point share it despite rounding.
    auto key = [](float f) { return static_cast<int>(std::lround(f * 1000.0f)); };
    std::map<std::pair<int, int>, uint32_t> pointAt;
    std::map<int, uint32_t> columnAt, rowAt;
    for (const Vector3& v : rest_) {
        auto [point, added] =
            pointAt.emplace(std::pair{key(v.x), key(v.z)}, static_cast<uint32_t>(points_.size()));
        if (added) {
            auto [column, newColumn] = columnAt.emplace(key(v.x), static_cast<uint32_t>(columns_.size()));
            if (newColumn)
                columns_.push_back(v.x);
            auto [row, newRow] = rowAt.emplace(key(v.z), static_cast<uint32_t>(rows_.size()));
            if (newRow)
                rows_.push_back(v.z);
            points_.push_back({column->second, row->second});
        }
        pointOf_.push_back(point->second);
    }
    columnWaves_.resize(columns_.size());
    rowWaves_.resize(rows_.size());
    heights_.resize(points_.size());
}

void WaterSurface::Update() {
    sinceUpdate_ += Time::deltaTime();
    // Out of view, or far enough to be drawn as its flat square, no swell would be seen.
    if (!renderer_ || renderer_->drawnMesh() != renderer_->mesh.get())
        return;
    if (updatesPerSecond > 0.0f && sinceUpdate_ < 1.0 / updatesPerSecond)
        return;
    sinceUpdate_ = 0.0;
    Shape(Time::time());
}

void WaterSurface::Shape(double seconds) {
    if (!renderer_ || !renderer_->mesh || rest_.size() != renderer_->mesh->vertices.size())
        return;
    Mesh& m = *renderer_->mesh;
    const float k = TAU / std::max(waveLength, 0.01f);
    const float phase =
        static_cast<float>(std::fmod(seconds * waveSpeed * k, 2.0 * glm::pi<double>() * 1000.0));
    // Two swells at an angle, the second shorter and slower, so the pattern never repeats
    // plainly: sin(a(x) + b(z)) each, found from the sines and cosines of a per column and
    // b per row by the angle-sum rule.
    auto sinCos = [](float a, float b) {
        return Vector4(std::sin(a), std::cos(a), std::sin(b), std::cos(b));
    };
    for (size_t i = 0; i < columns_.size(); ++i)
        columnWaves_[i] = sinCos(k * 0.8f * columns_[i], -k * 1.7f * 0.44f * columns_[i]);
    for (size_t i = 0; i < rows_.size(); ++i)
        rowWaves_[i] = sinCos(k * 0.6f * rows_[i] - phase, k * 1.7f * 0.9f * rows_[i] - phase * 0.8f + 1.3f);
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vector4 &a = columnWaves_[points_[i].x], &b = rowWaves_[points_[i].y];
        heights_[i] = waveHeight * (0.6f * (a.x * b.y + a.y * b.x) + 0.4f * (a.z * b.w + a.w * b.z));
    }
    for (size_t i = 0; i < rest_.size(); ++i)
        m.vertices[i] = rest_[i] + Vector3(0.0f, heights_[pointOf_[i]], 0.0f);
    for (size_t t = 0; t + 2 < m.vertices.size(); t += 3) {
        Vector3 n = glm::cross(m.vertices[t + 1] - m.vertices[t], m.vertices[t + 2] - m.vertices[t]);
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vec3::up;
        m.normals[t] = m.normals[t + 1] = m.normals[t + 2] = n;
    }
    ++m.version;
    renderer_->material().mainTextureOffset = drift * static_cast<float>(std::fmod(seconds, 1000.0));
}

GameObject* BuildWater(const WaterDefinition& d) {
    GameObject* water = FigureKit::AddJoint(d.parent, d.name, d.position);
    auto* renderer = water->AddComponent<MeshRenderer>();
    float longer = std::max(d.size.x, d.size.y);
    auto grid = [&](int cells) {
        Mesh m = MeshGenerator::Plane({longer, longer}, cells);
        for (Vector3& v : m.vertices)
            v *= Vector3(d.size.x / longer, 1.0f, d.size.y / longer);
        for (size_t i = 0; i < m.vertices.size(); ++i)
            m.uv[i] = Vector2(m.vertices[i].x, m.vertices[i].z) * 0.15f;
        m.MakeFlat();
        // Seen from below too (a camera low over a swimmer dips under the waves): each
        // facet again, wound the other way, on the same corners.
        const size_t front = m.triangles.size();
        for (size_t t = 0; t + 2 < front; t += 3)
            m.triangles.insert(m.triangles.end(), {m.triangles[t], m.triangles[t + 2], m.triangles[t + 1]});
        m.name = "WaterSurface";
        return std::make_shared<Mesh>(std::move(m));
    };
    renderer->mesh = grid(std::clamp(d.cells, 1, 200));
    // Waves a few centimetres high are lost in the distance: there the water is one flat
    // square, which costs no reshaping either.
    renderer->lowDetail = {{grid(1), kFlatWaterDistance}};
    renderer->SetSharedMaterial(
        FigureKit::NewMaterial(d.name, {0.55f, 0.75f, 0.85f, 1.0f}, ArtTextures::Shared().water));
    water->AddComponent<WaterSurface>();
    return water;
}

}  // namespace ho
