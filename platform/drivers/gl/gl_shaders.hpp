/*
 * Keeps the GLSL sources as compile-time strings, one vertex and one fragment stage per program.
 * The header macro joins onto each raw string, whose leading newline ends the version line. Vertex
 * data enters at fixed attribute locations that the vertex arrays must match; the scene and depth
 * stages both take the model matrix at 3 to 6, so one instance layout can feed both. Values then
 * pass to the fragment stage by name, so an out and its in must be renamed together. The
 * interface's vertex stage also feeds the window's last pass, which relies on the weighted colours
 * that blending leaves in the layer.
 */
#pragma once
// The renderer's shaders: GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser (gl_shader_header.hpp).

#include "platform/drivers/gl/gl_shader_header.hpp"

namespace drivers::gl::shaders {

// Lit, textured, shadowed and fogged meshes; one instance per object (matrix and colour).
inline constexpr const char* kSceneVertex = GAME_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(model) * a_normal;
    v_uv = a_uv;
    v_color = i_color;
    v_shadow = u_light_matrix * world;
    gl_Position = u_view_projection * world;
}
)";

// The light direction points away from the sun and must arrive at unit length, since it is not
// normalised here. The light matrix must already map into 0 to 1; points outside the map count as
// lit. The shadow bias grows from 0.0008 on faces square to the sun to 0.0028 on grazing ones,
// against self-shadowing. A patch value of 0.5 leaves the ground unchanged (0.62 + 0.38 = 1),
// while 0 darkens far ground to 0.62. The mirror shows 6% of its strength face on and all of it
// edge on. Unlit surfaces skip the lighting but still take fog.
inline constexpr const char* kSceneFragment = GAME_GLSL_HEADER R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;
out vec4 o_color;
uniform sampler2D u_texture;
uniform int u_has_texture;
uniform sampler2DShadow u_shadow_map;
uniform int u_shadows;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_smoothness;
uniform int u_unlit;
uniform sampler2D u_detail;
uniform float u_detail_scale;      // metres across one tile of the broad patches; 0: none
uniform float u_reflection;        // fresnel-weighted mirror of the surroundings; 0: none
uniform float u_reflection_strips; // bright light panels in that mirror
uniform int u_contact_count;
uniform vec4 u_contact[4];        // ground point, strength
uniform vec4 u_contact_shape[4];  // forward (x, z), half width, half length
// The light left on an upward face by the soft shadows under the cars. Most fragments lie far
// from every car and leave after one distance test.
float contact_light() {
    float light = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (i >= u_contact_count) break;
        vec3 d = v_world - u_contact[i].xyz;
        float reach = u_contact_shape[i].w;
        // Only on what lies under the car, fading as the car rises off it.
        if (dot(d.xz, d.xz) > reach * reach || d.y > 0.35 || d.y < -2.5) continue;
        vec2 f = u_contact_shape[i].xy;
        vec2 q = vec2(dot(d.xz, vec2(f.y, -f.x)) / u_contact_shape[i].z, dot(d.xz, f) / reach);
        float inside = 1.0 - smoothstep(0.45, 1.0, length(q));
        float near = 1.0 - smoothstep(0.4, 2.5, -d.y);
        light *= 1.0 - u_contact[i].w * inside * near;
    }
    return light;
}
float shadow_light(float ndl) {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One filtered comparison: the sampler blends the four nearest texels' results.
    float bias = 0.0008 + 0.002 * (1.0 - ndl);
    return texture(u_shadow_map, vec3(p.xy, p.z - bias));
}
// The broad patches over the ground's fine picture: one sample, in world metres so every road
// and field shares them. Near ground keeps its grain with a faint patch; from about 60 m the
// patches are at full strength, where the fine picture's repeat would otherwise show.
float detail_shade() {
    float blot = texture(u_detail, v_world.xz / u_detail_scale).r;
    float far = smoothstep(6.0, 60.0, length(u_camera - v_world));
    return mix(1.0, 0.62 + 0.76 * blot, mix(0.35, 1.0, far));
}
// What a mirror-like surface sees along r: the floor below, the sky or ceiling above brightening
// toward the horizon, and, for a room, rows of light panels high on its walls and ceiling.
vec3 surroundings(vec3 r, vec3 sky) {
    vec3 ground = u_ambient * 0.35;
    vec3 zenith = sky * 0.75;
    vec3 env = r.y < 0.0 ? mix(sky * 0.6, ground, smoothstep(0.0, 0.3, -r.y))
                         : mix(sky, zenith, smoothstep(0.0, 0.8, r.y));
    if (u_reflection_strips > 0.0) {
        // Three thin rows by height, broken into panels round the room (eight to a turn).
        float row = fract(r.y * 3.0 + 0.25);
        row = r.y > 0.04 ? smoothstep(0.0, 0.06, row) * (1.0 - smoothstep(0.16, 0.22, row)) : 0.0;
        float panels = step(0.2, fract(atan(r.x, r.z) * 1.2732395));
        env += (u_light_color + vec3(1.0)) * row * panels * u_reflection_strips;
    }
    return env;
}
void main() {
    vec4 base = v_color;
    if (u_has_texture != 0) base *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
    if (u_detail_scale > 0.0) base.rgb *= detail_shade();
    vec3 color = base.rgb;
    if (u_unlit == 0) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = -u_light_direction;
        float ndl = max(dot(n, l), 0.0);
        float lit = ndl > 0.0 ? shadow_light(ndl) : 0.0;
        vec3 v = normalize(u_camera - v_world);
        vec3 h = normalize(l + v);
        float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, u_smoothness)) * u_smoothness * 0.5;
        // Ambient from the sky above, less from the ground below.
        vec3 ambient = u_ambient * mix(0.62, 1.12, 0.5 + 0.5 * n.y);
        float contact = (u_contact_count > 0 && n.y >= 0.4) ? contact_light() : 1.0;
        // Smooth surfaces (paint, glass) mirror the sky toward their edges.
        vec3 sky = u_fog != 0 ? u_fog_color : u_ambient * 1.4;
        float grazing = 1.0 - max(dot(n, v), 0.0);
        grazing *= grazing;
        float fresnel = grazing * grazing * u_smoothness * 0.45;
        color = base.rgb * (ambient * contact + u_light_color * ndl * lit * mix(1.0, contact, 0.6)) +
                u_light_color * specular * lit + sky * fresnel;
        if (u_reflection > 0.0) {
            float mirror = u_reflection * (0.06 + 0.94 * grazing * grazing);
            color = mix(color, surroundings(reflect(-v, n), sky), clamp(mirror, 0.0, 1.0));
        }
    }
    if (u_fog != 0) {
        float d = length(u_camera - v_world) * u_fog_density;
        color = mix(u_fog_color, color, clamp(exp(-d * d), 0.0, 1.0));
    }
    o_color = vec4(color, base.a);
}
)";

// Depth only, seen from the sun, for the shadow map.
inline constexpr const char* kDepthVertex = GAME_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_light_view_projection;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_light_view_projection * model * vec4(a_position, 1.0);
}
)";

// The body is empty because the pass has no colour to write: the depth comes from the interpolated
// position without any help from the shader. No picture is read and nothing is discarded, so a
// caster blocks the sun with its whole triangles, even where its picture has clear texels.
inline constexpr const char* kDepthFragment = GAME_GLSL_HEADER R"(
void main() {}
)";

// The sky behind everything: a wrapped picture turned about the vertical, or a gradient.
// Drawn after the opaque meshes on the far plane, so only uncovered pixels pay for it.
inline constexpr const char* kSkyVertex = GAME_GLSL_HEADER R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The pixel is taken back to the near and the far plane, and the difference of the two points is
// the view direction, so the camera's position drops out. With no rotation, looking along +z gives
// u = 0.5; the horizon gives v = 0.5 and straight up gives v = 0, the picture's top row. Rotation
// can push u outside 0 to 1, so the picture has to repeat sideways. Level 0 is read explicitly: u
// jumps by a whole turn behind the viewer, and automatic level choice would draw a blurred seam
// there. In the gradient, everything below the horizon keeps the horizon's colour.
inline constexpr const char* kSkyFragment = GAME_GLSL_HEADER R"(
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_inverse_view_projection;
uniform sampler2D u_texture;
uniform int u_has_texture;
uniform vec4 u_tint;
uniform float u_rotation;
void main() {
    vec4 a = u_inverse_view_projection * vec4(v_ndc, -1.0, 1.0);
    vec4 b = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    if (u_has_texture != 0) {
        float yaw = atan(d.x, d.z) - u_rotation;
        vec2 uv = vec2(yaw / 6.2831853 + 0.5, 0.5 - asin(clamp(d.y, -1.0, 1.0)) / 3.1415927);
        o_color = vec4(textureLod(u_texture, uv, 0.0).rgb * u_tint.rgb, 1.0);
    } else {
        float k = clamp(d.y, -0.2, 1.0);
        vec3 zenith = u_tint.rgb * 0.55;
        vec3 horizon = min(u_tint.rgb * 1.25 + 0.1, vec3(1.0));
        o_color = vec4(mix(horizon, zenith, pow(max(k, 0.0), 0.6)), 1.0);
    }
}
)";

// Camera-facing soft discs for particles.
inline constexpr const char* kParticleVertex = GAME_GLSL_HEADER R"(
layout(location = 0) in vec4 i_position_size;
layout(location = 1) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec2 c = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, (gl_VertexID & 2) == 2 ? 1.0 : -1.0);
    v_corner = c;
    v_color = i_color;
    vec3 p = i_position_size.xyz + (u_right * c.x + u_up * c.y) * (i_position_size.w * 0.5);
    gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

// The corner values run from -1 to 1, so the distance is 0 at the centre, 1 at the middle of an
// edge and about 1.41 in the corners, which makes a disc of the square. Opacity is full out to
// 0.55, half at 0.775 and zero from 1 on. Fragments too faint to show are discarded before they
// cost a blend. The colour is not multiplied by its opacity, so the blend function has to do that.
inline constexpr const char* kParticleFragment = GAME_GLSL_HEADER R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float r = length(v_corner);
    float a = v_color.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.003) discard;
    o_color = vec4(v_color.rgb, a);
}
)";

// Interface rectangles in window pixels.
inline constexpr const char* kUiVertex = GAME_GLSL_HEADER R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Colour and opacity leave here unweighted, and the painter's blending multiplies the colour by
// its opacity. Half-opaque red over the cleared layer is thus stored as red 0.5, opacity 0.5, and
// the last pass adds the other half from the scene. Weighting the colour here as well would darken
// every soft edge twice. A white texel leaves the vertex colour as it is, which is how a quad
// without a picture gets its plain fill.
inline constexpr const char* kUiFragment = GAME_GLSL_HEADER R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// The window's last pass: the interface's layer (its colours weighted by their cover) over the scene's
// picture, both read at the same place, so each pixel is written once.
inline constexpr const char* kPresentFragment = GAME_GLSL_HEADER R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
uniform sampler2D u_scene;
void main() {
    vec4 layer = texture(u_texture, v_uv);
    o_color = vec4(layer.rgb + texture(u_scene, v_uv).rgb * (1.0 - layer.a), 1.0);
}
)";

}  // namespace drivers::gl::shaders
