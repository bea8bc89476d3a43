#pragma once
// How a mesh's surface looks: a colour, a main texture with tiling and offset, a decal
// texture laid over it ("_DecalTex", the frost stages) and a cut-out amount ("_Cutout").
// Shader-style properties are also reachable by name, so code written against names
// ("_Color", "_MainTex", "_DecalTex", "_Cutout") works unchanged. Names the renderer
// does not know are kept, so a value set early is there when it is read back.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

class Material {
public:
    std::string name;
    Color color{1.0f};              // multiplied with the texture and the vertex colours
    TextureRef mainTexture;         // null: plain colour
    Vector2 mainTextureScale{1.0f}; // tiling: repeats across the mesh's texture coordinates
    Vector2 mainTextureOffset{0.0f};
    TextureRef decalTexture;        // drawn over the main texture by its alpha; null: none
    // Fraction of the surface cut away in a fine even pattern (0 = solid, 1 = gone),
    // so a crown between the camera and the player thins out without sorting.
    float cutout = 0.0f;

    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    void SetTexture(std::string_view property, TextureRef texture);
    TextureRef GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // 0 for a property never set
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;  // black for a property never set
    // Tiling and offset of a texture property ("_MainTex"; the decal is never tiled).
    void SetTextureScale(std::string_view property, Vector2 scale);
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property) const;   // (1, 1) when never set
    Vector2 GetTextureOffset(std::string_view property) const;  // (0, 0) when never set
    bool HasProperty(std::string_view property) const;

private:
    std::map<std::string, TextureRef, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> textureTransforms_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace ho
