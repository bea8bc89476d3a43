#pragma once
// GLSL sources of the renderer's programs (GLSL 3.30 core).

namespace ho::shaders {

// Shared by the lit meshes and the blended quads: linear fog by distance to the camera.
#define HO_FOG_GLSL                                                        \
    "uniform vec3 uCameraPos;\n"                                           \
    "uniform vec4 uFogColor;\n"                                            \
    "uniform vec3 uFog; // start, end, on (0 or 1)\n"                      \
    "vec3 ApplyFog(vec3 color, vec3 worldPos) {\n"                         \
    "    float d = length(worldPos - uCameraPos);\n"                       \
    "    float span = max(uFog.y - uFog.x, 1e-4);\n"                       \
    "    float visible = clamp((uFog.y - d) / span, 0.0, 1.0);\n"          \
    "    return mix(color, mix(uFogColor.rgb, color, visible), uFog.z);\n" \
    "}\n"

inline constexpr const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iTextureST;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vDecalUv;
out vec4 vColor;
flat out float vCutout;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The normal matrix comes per instance: vertices are shaded on one CPU thread by a
    // software renderer, so an inverse per vertex would cost more than all else here.
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vUv = aUv * iTextureST.xy + iTextureST.zw;
    vDecalUv = aUv;
    vColor = aColor * iColor;
    vCutout = iNormal0.w;
    gl_Position = uViewProjection * world;
}
)";

// Compiled in variants (see MESH_VARIANT_*), because a software rasteriser pays for every
// instruction per pixel: a texture nobody set is not sampled, and only surfaces that can
// lose pixels contain `discard`, which would otherwise stop early depth rejection.
inline constexpr const char* MESH_FRAGMENT = HO_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vDecalUv;
in vec4 vColor;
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
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uSunColor * sun);
    fragColor = vec4(ApplyFog(lit, vWorld), 1.0);
}
)";

inline constexpr int MESH_VARIANT_MAIN_TEXTURE = 1;
inline constexpr int MESH_VARIANT_DECAL = 2;
inline constexpr int MESH_VARIANT_CUTOUT = 4;
inline constexpr int MESH_VARIANTS = 8;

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

inline constexpr const char* OVERLAY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMain;
out vec4 fragColor;
void main() { fragColor = texture(uMain, vUv) * vColor; }
)";

#undef HO_FOG_GLSL

}  // namespace ho::shaders
