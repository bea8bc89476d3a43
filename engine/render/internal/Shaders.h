/*
 * Holds the text of four vertex and fragment shader pairs, compiled at run time. The quad, line
 * and overlay sources begin with their own #version line; the two mesh sources have none, so it
 * must be put before them, ahead of the variant's #defines. Within a pair the vertex outputs must
 * match the fragment inputs by name and type, and the location numbers must match the vertex
 * arrays that feed them. The fog functions are pasted in as text by a macro that ends with this
 * header.
 */
#pragma once
// GLSL sources of the renderer's programs (GLSL 3.30 core).

namespace ho::shaders {

// Shared by the lit meshes and the blended quads: linear fog by distance to the camera.
// FogVisibility is how much of a surface's own colour is left at `worldPos`.
#define HO_FOG_GLSL                                                        \
    "uniform vec3 uCameraPos;\n"                                           \
    "uniform vec4 uFogColor;\n"                                            \
    "uniform vec3 uFog; // start, end, on (0 or 1)\n"                      \
    "float FogVisibility(vec3 worldPos) {\n"                               \
    "    float d = length(worldPos - uCameraPos);\n"                       \
    "    float span = max(uFog.y - uFog.x, 1e-4);\n"                       \
    "    return mix(1.0, clamp((uFog.y - d) / span, 0.0, 1.0), uFog.z);\n" \
    "}\n"                                                                  \
    "vec3 ApplyFog(vec3 color, vec3 worldPos) {\n"                         \
    "    return mix(uFogColor.rgb, color, FogVisibility(worldPos));\n"     \
    "}\n"

// Both mesh stages are compiled with the variant's #defines put in front (see MESH_VARIANT_*).
inline constexpr const char* MESH_VERTEX = HO_FOG_GLSL R"(
// World-space vertices, baked per renderer on the CPU (see BakedMesh): a software
// renderer shades vertices on the drawing thread, so this stage does as little as it can.
// The fog is found here too: per pixel it cost a software renderer a tenth of all its
// work, and across a triangle it changes too smoothly for the difference to show.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aDecalUv;
layout(location = 5) in float aCutout;
uniform mat4 uViewProjection;
#ifdef FACETED
out vec3 vWorld;
#else
out vec3 vNormal;
#endif
out vec2 vUv;
out vec2 vDecalUv;
out vec4 vColor;
out float vFog;
flat out float vCutout;
void main() {
#ifdef FACETED
    vWorld = aPosition;
#else
    vNormal = aNormal;
#endif
    vFog = FogVisibility(aPosition);
    vUv = aUv;
    vDecalUv = aDecalUv;
    vColor = aColor;
    vCutout = aCutout;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Compiled in variants (see MESH_VARIANT_*), because a software rasteriser pays for every
// instruction per pixel: a texture nobody set is not sampled, and only surfaces that can
// lose pixels contain `discard`, which would otherwise stop early depth rejection.
inline constexpr const char* MESH_FRAGMENT = HO_FOG_GLSL R"(
#ifdef FACETED
in vec3 vWorld;
#else
in vec3 vNormal;
#endif
in vec2 vUv;
in vec2 vDecalUv;
in vec4 vColor;
in float vFog;
flat in float vCutout;
uniform sampler2D uMain;
uniform sampler2D uDecal;
uniform vec3 uSunDirection; // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 fragColor;
#ifdef CUTOUT
// Ordered 4 x 4 thresholds in (0, 1): cutting away every pixel whose threshold is below
// the cut-out amount removes that fraction of the surface in an even screen-door pattern.
float Threshold(ivec2 p) {
    // Bayer matrix by bit interleaving: 2 x 2 pattern [0 2; 3 1] at two scales.
    ivec2 a = p & 1, b = (p >> 1) & 1;
    int fine = ((a.x ^ a.y) << 1) | a.y;
    int coarse = ((b.x ^ b.y) << 1) | b.y;
    return (float(fine * 4 + coarse) + 0.5) / 16.0;
}
#endif
void main() {
    vec4 base = vColor;
#ifdef MAIN_TEXTURE
    base *= texture(uMain, vUv);
#endif
#ifdef DECAL
    vec4 decal = texture(uDecal, vDecalUv);
    base.rgb = mix(base.rgb, decal.rgb, decal.a);
#endif
#ifdef CUTOUT
    if (base.a < 0.5 || Threshold(ivec2(gl_FragCoord.xy)) < vCutout) discard;
#endif
#ifdef FACETED
    // The plane of the triangle, turned to the viewer (only front faces are drawn).
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
#else
    vec3 n = normalize(vNormal);
#endif
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uSunColor * sun);
    fragColor = vec4(mix(uFogColor.rgb, lit, vFog), 1.0);
}
)";

// The variants are bits to be combined: 1 + 4 = 5 is a textured mesh that can lose pixels. Without
// this bit the vertex colour alone is the base colour.
inline constexpr int MESH_VARIANT_MAIN_TEXTURE = 1;
// The decal is laid over the base colour by its own alpha, after texture and tint, so the tint
// does not reach it and a decal texel of alpha 0 changes nothing.
inline constexpr int MESH_VARIANT_DECAL = 2;
// Without this bit both base alpha and the cut-out amount are ignored. With it, pixel (1, 0) has
// fine = 2 and coarse = 0, so its threshold is 8.5 / 16 = 0.53; an amount of 0.25 drops the 4 of
// 16 pixels whose thresholds run from 0.5 / 16 to 3.5 / 16.
inline constexpr int MESH_VARIANT_CUTOUT = 4;
// Must be defined for both stages or neither, since it decides whether vWorld or vNormal passes
// between them. Welded meshes need it, because their stored normals are not usable.
inline constexpr int MESH_VARIANT_FACETED = 8;
// One more than all bits together (1 + 2 + 4 + 8 = 15), so every combination lies below it.
inline constexpr int MESH_VARIANTS = 16;

// The world position is handed on because quads find their fog per pixel, where meshes find it per
// vertex.
inline constexpr const char* QUAD_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha of 1/255 (0.0039) falls under the limit and is dropped, 2/255 is kept. Fog changes only
// the colour, never the alpha: with start 10 and end 30, a pixel at distance 20 keeps (30 - 20) /
// 20 = half of its own colour.
inline constexpr const char* QUAD_FRAGMENT = "#version 330 core\n" HO_FOG_GLSL R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMain;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMain, vUv) * vColor;
    if (c.a < 0.004) discard;
    fragColor = vec4(ApplyFog(c.rgb, vWorld), c.a);
}
)";

// Lines carry no texture coordinates, so colour sits at location 1 here and not at 2 as for quads.
inline constexpr const char* LINE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* LINE_FRAGMENT = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// On a screen of 800 x 600, pixel (400, 150) lands at (0, 0.5) and the top left corner at (-1, 1).
// Both sizes in uScreen must be above zero, as they are divisors.
inline constexpr const char* OVERLAY_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    // Window pixels with y down to clip space with y up.
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// A plain coloured shape needs a white texture bound, which leaves the vertex colour as it is.
inline constexpr const char* OVERLAY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMain;
out vec4 fragColor;
void main() { fragColor = texture(uMain, vUv) * vColor; }
)";

#undef HO_FOG_GLSL

}  // namespace ho::shaders
