/*
 * Property names are routed to storage: the built-in names reach the public fields, so setting by
 * name and setting the field change the same value, while other names go to a map for their kind.
 * Texture tiling and offset share one map of packed vectors. Getters look up without inserting, so
 * reading an unknown name leaves the material unchanged.
 */
#include "engine/render/Material.h"

namespace ho {
namespace {
constexpr std::string_view MAIN_TEX = "_MainTex";
constexpr std::string_view DECAL_TEX = "_DecalTex";
constexpr std::string_view CUTOUT = "_Cutout";
constexpr std::string_view COLOR = "_Color";
}  // namespace

void Material::SetTexture(std::string_view property, TextureRef texture) {
    // Names are matched per kind of value: SetTexture with "_Color" stores an entry in textures_
    // and leaves the color field alone.
    if (property == MAIN_TEX)
        mainTexture = std::move(texture);
    else if (property == DECAL_TEX)
        decalTexture = std::move(texture);
    else
        textures_[std::string(property)] = std::move(texture);
}

TextureRef Material::GetTexture(std::string_view property) const {
    if (property == MAIN_TEX) return mainTexture;
    if (property == DECAL_TEX) return decalTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    if (property == CUTOUT)
        cutout = value;
    else
        floats_[std::string(property)] = value;
}

float Material::GetFloat(std::string_view property) const {
    if (property == CUTOUT) return cutout;
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == COLOR)
        color = value;
    else
        colors_[std::string(property)] = value;
}

Color Material::GetColor(std::string_view property) const {
    if (property == COLOR) return color;
    auto it = colors_.find(property);
    // The fallback is opaque, with alpha 1, not a fully zero colour.
    return it == colors_.end() ? Color(0.0f, 0.0f, 0.0f, 1.0f) : it->second;
}

// Other texture properties keep their tiling and offset (scale xy, offset zw) so they
// read back, though the renderer only tiles the main texture.
void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    if (property == MAIN_TEX) {
        mainTextureScale = scale;
        return;
    }
    // try_emplace writes the neutral (1, 1, 0, 0) only for a new name, so an offset set earlier
    // survives. Scale (2, 2) followed by offset (0.5, 0) ends as (2, 2, 0.5, 0), in whichever
    // order the two calls come.
    auto [it, added] = textureTransforms_.try_emplace(std::string(property), 1.0f, 1.0f, 0.0f, 0.0f);
    it->second.x = scale.x;
    it->second.y = scale.y;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (property == MAIN_TEX) {
        mainTextureOffset = offset;
        return;
    }
    auto [it, added] = textureTransforms_.try_emplace(std::string(property), 1.0f, 1.0f, 0.0f, 0.0f);
    it->second.z = offset.x;
    it->second.w = offset.y;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    // Only the main texture has tiling fields; "_DecalTex" is looked up in the map like an unknown
    // name.
    if (property == MAIN_TEX) return mainTextureScale;
    auto it = textureTransforms_.find(property);
    return it == textureTransforms_.end() ? Vector2(1.0f) : Vector2(it->second.x, it->second.y);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    if (property == MAIN_TEX) return mainTextureOffset;
    auto it = textureTransforms_.find(property);
    return it == textureTransforms_.end() ? Vector2(0.0f) : Vector2(it->second.z, it->second.w);
}

bool Material::HasProperty(std::string_view property) const {
    // Built-in names count as present even while their texture is null. Other names count once a
    // texture, float or colour has been stored under them.
    return property == MAIN_TEX || property == DECAL_TEX || property == CUTOUT || property == COLOR ||
           textures_.contains(property) || floats_.contains(property) || colors_.contains(property);
}

}  // namespace ho
