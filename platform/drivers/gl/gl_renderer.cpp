// The frame: sky, shadow map, lit meshes, particles, interface.
#include "platform/drivers/gl/gl_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/drivers/gl/gl_api.hpp"
#include "platform/drivers/gl/gl_mesh_cache.hpp"
#include "platform/drivers/gl/gl_program.hpp"
#include "platform/drivers/gl/gl_shaders.hpp"
#include "platform/drivers/gl/gl_texture_cache.hpp"
#include "platform/drivers/gl/gl_ui_painter.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/ui/toast_board.hpp"
#include "platform/engine/ui/ui_layout.hpp"

namespace drivers::gl {

namespace {

// The sun's shadows cover a disc of this radius ahead of the camera.
constexpr float kShadowRadius = 45.0f;

// Builds a view matrix whose rows are the sideways, up and backward axes, so a point ahead of the
// eye gets a negative z. The fourth column takes out the eye's position along those axes.
engine::Mat4 look_along(engine::Vec3 eye, engine::Vec3 forward) {
    using engine::Vec3;
    Vec3 f = forward.normalized();
    // Looking almost straight up or down, the y axis is nearly parallel to f and the cross product
    // below would shrink towards zero, so z becomes the reference. A sun straight overhead, f.y =
    // -1, lands here.
    Vec3 up = std::abs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 s = engine::cross(f, up).normalized();
    Vec3 u = engine::cross(s, f);
    engine::Mat4 m;
    m.at(0, 0) = s.x, m.at(0, 1) = s.y, m.at(0, 2) = s.z;
    m.at(1, 0) = u.x, m.at(1, 1) = u.y, m.at(1, 2) = u.z;
    m.at(2, 0) = -f.x, m.at(2, 1) = -f.y, m.at(2, 2) = -f.z;
    m.at(0, 3) = -engine::dot(s, eye);
    m.at(1, 3) = -engine::dot(u, eye);
    m.at(2, 3) = engine::dot(f, eye);
    return m;
}

// Drops alpha and scales the rest. With a light's intensity as k the result may go above 1.
engine::Vec3 rgb(engine::Color c, float k = 1) {
    return {c.r * k, c.g * k, c.b * k};
}

// The six planes bounding what a view-projection matrix shows, each (a, b, c, d) with a point p inside
// when a p.x + b p.y + c p.z + d >= 0.
struct Frustum {
    // Takes each plane as the matrix's fourth row plus or minus one of the first three, which is
    // the clip test -w <= x, y, z <= w written out. Axis i fills slots 2i and 2i + 1: i = 1 with
    // sign = 1 gives slot 3, the test y >= -w.
    explicit Frustum(const engine::Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int sign = -1; sign <= 1; sign += 2) {
                auto& p = planes[static_cast<std::size_t>(i * 2 + (sign + 1) / 2)];
                for (int c = 0; c < 4; ++c)
                    p[static_cast<std::size_t>(c)] = vp.at(3, c) + static_cast<float>(sign) * vp.at(i, c);
                // Dividing by the normal's length turns the plane's value into a real distance,
                // which touches() can compare with a radius. A zero normal stays as it is instead
                // of being divided by zero.
                float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (n > 0)
                    for (float& v : p) v /= n;
            }
    }
    // Rejects a sphere only when it lies wholly beyond one plane: 2 units outside with a radius of
    // 3 is kept. Near a corner a sphere outside the frustum can still pass, which costs a needless
    // draw but loses nothing visible.
    bool touches(engine::Vec3 c, float r) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
        return true;
    }
    std::array<std::array<float, 4>, 6> planes{};
};

// One of the eight corners of a mesh's box, in its own space.
engine::Vec3 corner(const GlMesh& m, int i) {
    return {(i & 1) ? m.high.x : m.low.x, (i & 2) ? m.high.y : m.low.y, (i & 4) ? m.high.z : m.low.z};
}

// Mixes bytes one at a time, xor then multiply, in the way of FNV-1a. Passing the last result back
// in as h chains several buffers into one value, so their order counts. It sees bits, not values:
// 0.0 and -0.0 differ.
std::uint64_t digest(std::uint64_t h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Whether a screen rectangle moved by at most a couple of pixels on each side since the last frame.
bool creeps(const engine::PixelRect& was, const engine::PixelRect& now) {
    constexpr int kCreep = 2;
    return std::abs(was.x0 - now.x0) <= kCreep && std::abs(was.x1 - now.x1) <= kCreep &&
           std::abs(was.y0 - now.y0) <= kCreep && std::abs(was.y1 - now.y1) <= kCreep;
}

}  // namespace

struct GlRenderer::Batch {
    engine::MeshPtr mesh;
    engine::TexturePtr texture;
    float smoothness = 0.3f;
    bool unlit = false;
    bool transparent = false;
    engine::TexturePtr detail;
    float detail_scale = 0, reflection = 0, reflection_strips = 0;
    std::vector<float> instances;       // every object
    std::vector<float> moving_casters;  // those casting shadows that moved lately
    std::vector<float> still_casters;   // and those that have stood still a while
};

// On failure the half-built renderer is destroyed here and the caller gets null. Success says
// nothing yet about the 3D programs, which are built later and may still fail.
std::unique_ptr<GlRenderer> GlRenderer::create(engine::TextRasterizer* text, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init(text, error)) return nullptr;
    return r;
}

bool GlRenderer::init(engine::TextRasterizer* text, std::string& error) {
    // Made before the mesh cache, which is handed the buffer's name. The texture cache likewise
    // comes before the interface painter that refers to it.
    glGenBuffers(1, &instance_buffer_);
    textures_ = std::make_unique<GlTextureCache>();
    meshes_ = std::make_unique<GlMeshCache>(instance_buffer_);
    ui_ = std::make_unique<GlUiPainter>(*textures_, text);
    scene_ = std::make_unique<GlProgram>();
    depth_ = std::make_unique<GlProgram>();
    sky_ = std::make_unique<GlProgram>();
    particle_ = std::make_unique<GlProgram>();
    if (!ui_->init(error)) return false;

    // A core profile context draws nothing without a bound vertex array, so the sky, which has no
    // vertex data, gets an empty one.
    glGenVertexArrays(1, &empty_vao_);
    glGenVertexArrays(1, &particle_vao_);
    glBindVertexArray(particle_vao_);
    glGenBuffers(1, &particle_buffer_);
    // Must be bound before the attribute pointers below, since each records the buffer bound at
    // that moment. A particle is 8 floats: position and size, then colour from byte 16.
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    // A divisor of 1 steps the attribute once per particle, not per vertex; the four corners come
    // from the vertex number in the shader.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    set_shadow_map_size(shadow_size_);
    return true;
}

GlRenderer::~GlRenderer() {
    ui_.reset();
    meshes_.reset();
    textures_.reset();
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteBuffers(1, &particle_buffer_);
    glDeleteVertexArrays(1, &particle_vao_);
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteFramebuffers(1, &shadow_fbo_);
    glDeleteTextures(1, &shadow_map_);
    glDeleteFramebuffers(1, &still_fbo_);
    glDeleteTextures(1, &still_map_);
    if (scene_fbo_) glDeleteFramebuffers(1, &scene_fbo_);
    if (scene_color_) glDeleteRenderbuffers(1, &scene_color_);
    if (scene_texture_) glDeleteTextures(1, &scene_texture_);
    if (scene_depth_) glDeleteRenderbuffers(1, &scene_depth_);
}

// Builds on the first call and remembers the outcome. A failure is final and logged once, so a
// broken driver does not cost a compile every frame; render() then goes on without the scene.
bool GlRenderer::scene_programs_ready() {
    if (scene_state_ == ProgramState::Unbuilt) {
        // Built when a camera first draws, so a start in the menu does not wait for them.
        std::string error;
        // The chain stops at the first program that fails, so the logged error belongs to that
        // one.
        const bool ok = scene_->build(shaders::kSceneVertex, shaders::kSceneFragment, error) &&
                        depth_->build(shaders::kDepthVertex, shaders::kDepthFragment, error) &&
                        sky_->build(shaders::kSkyVertex, shaders::kSkyFragment, error) &&
                        particle_->build(shaders::kParticleVertex, shaders::kParticleFragment, error);
        scene_state_ = ok ? ProgramState::Built : ProgramState::Failed;
        if (!ok) engine::debug_log().line("Renderer: the 3D scene cannot be drawn (" + error + ")");
    }
    return scene_state_ == ProgramState::Built;
}

void GlRenderer::set_quality(const RenderQuality& quality) {
    quality_ = quality;
    quality_.scale = std::clamp(quality.scale, 0.25f, 1.0f);
    // Multisampling within what the context allows (WebGL 2 may offer as few as four samples).
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    quality_.samples = std::clamp(quality.samples, 0, std::clamp(static_cast<int>(most), 0, 8));
    if (quality_.samples > 0) quality_.scale = 1;
    if (quality_.shadow_size != shadow_size_) set_shadow_map_size(quality_.shadow_size);
    quality_.shadow_size = shadow_size_;
}

void GlRenderer::ensure_scene_target(int width, int height, int samples, bool picture) {
    picture = picture && samples == 0;
    if (scene_fbo_ && width == scene_width_ && height == scene_height_ && samples == scene_samples_ &&
        picture == scene_picture_)
        return;
    if (!scene_fbo_) {
        glGenFramebuffers(1, &scene_fbo_);
        glGenRenderbuffers(1, &scene_color_);
        glGenRenderbuffers(1, &scene_depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    scene_picture_ = picture;
    if (!picture) {
        glBindRenderbuffer(GL_RENDERBUFFER, scene_color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kSceneColorFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_color_);
    } else {
        // A picture the interface's painter reads while it fills the window: the scene and the interface
        // go onto the window in one pass, not a copy and then a blend over most of it.
        if (!scene_texture_) glGenTextures(1, &scene_texture_);
        glBindTexture(GL_TEXTURE_2D, scene_texture_);
        const GLenum layout = kSceneColorFormat == GL_RGB8 ? GL_RGB : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kSceneColorFormat), width, height, 0, layout,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        scene_filter_ = GL_NEAREST;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene_texture_, 0);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, scene_depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_depth_);
    scene_width_ = width;
    scene_height_ = height;
    scene_samples_ = samples;
}

// Sets framebuffer and viewport together, as the shadow pass changes both. Which target it picks
// depends on offscreen_, so that must be settled first.
void GlRenderer::bind_scene_target() {
    if (offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
        glViewport(0, 0, scene_width_, scene_height_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, static_cast<GLsizei>(size_.x), static_cast<GLsizei>(size_.y));
    }
}

void GlRenderer::set_shadow_map_size(int texels) {
    shadow_size_ = std::clamp(texels, 256, 8192);
    shadow_digest_ = still_digest_ = 0;
    for (unsigned* fbo : {&shadow_fbo_, &still_fbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo), *fbo = 0;
    for (unsigned* map : {&shadow_map_, &still_map_})
        if (*map) glDeleteTextures(1, map), *map = 0;
    auto make = [this](unsigned& map, unsigned& fbo) {
        glGenTextures(1, &map);
        glBindTexture(GL_TEXTURE_2D, map);
        // Sixteen bits of depth: steps of a few millimetres over the sun's region are finer than the offset
        // each caster is drawn with, and the two maps take half the memory of 24 (a software renderer
        // keeps them in the game's own memory: 64 MiB less at 4096 texels).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadow_size_, shadow_size_, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
        // Depth only: no colour is drawn or read (glDrawBuffers is what OpenGL ES has for this).
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    };
    make(shadow_map_, shadow_fbo_);
    // A larger map goes without a second one of what stands still: at 2048 texels it would hold 8 MiB more
    // (a software renderer keeps it in the game's own memory), and copying it into the map every frame costs
    // about what drawing the few still casters again does.
    if (shadow_size_ <= kMostKeptShadowTexels) make(still_map_, still_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::build_batches(const engine::FrameScene& f, const engine::Mat4& vp, const engine::Mat4* light_vp) {
    using Key = std::tuple<const engine::Mesh*, const engine::Texture*, float, bool, bool, const engine::Texture*,
                           float, float, float>;
    std::map<Key, std::size_t> index;
    batches_.clear();
    const Frustum view(vp);
    const Frustum sun(light_vp ? *light_vp : vp);
    // Nearest first, so hidden surfaces behind them are skipped by the depth test.
    std::vector<const engine::DrawItem*> order;
    order.reserve(f.items.size());
    for (const engine::DrawItem& d : f.items) order.push_back(&d);
    auto distance = [&f](const engine::DrawItem* d) {
        engine::Vec3 p{d->model.at(0, 3), d->model.at(1, 3), d->model.at(2, 3)};
        return engine::dot(p - f.camera_position, f.camera_forward);
    };
    std::sort(order.begin(), order.end(),
              [&](const engine::DrawItem* a, const engine::DrawItem* b) { return distance(a) < distance(b); });
    std::unordered_map<const engine::MeshRenderer*, Motion> motion;
    std::unordered_map<const engine::MeshRenderer*, Footprint> footprints;
    moved_ = {};
    slow_ = true;
    // Shadows fall along the sun's way, at most down to the lowest point of anything shown.
    float floor = 0;
    bool any = false;
    for (const engine::DrawItem& d : f.items) {
        const GlMesh& gm = meshes_->get(d.mesh);
        for (int i = 0; i < 8; ++i) {
            const float y = d.model.transform_point(corner(gm, i)).y;
            floor = any ? std::min(floor, y) : y;
            any = true;
        }
    }
    const engine::Vec3 sun_way = f.light_direction.normalized();
    for (const engine::DrawItem* item : order) {
        const engine::DrawItem& d = *item;
        const engine::Material* m = d.material.get();
        engine::Color c = m ? m->color : engine::Color{};
        bool transparent = c.a < 0.999f;
        // The mesh's bounding sphere in the world, grown by the largest scale of its matrix.
        const GlMesh& gm = meshes_->get(d.mesh);
        engine::Vec3 centre = d.model.transform_point(gm.centre);
        float scale = 0;
        for (int col = 0; col < 3; ++col)
            scale = std::max(scale, engine::Vec3{d.model.at(0, col), d.model.at(1, col), d.model.at(2, col)}.length());
        float radius = gm.radius * scale;
        bool seen = view.touches(centre, radius);
        bool casts = light_vp && d.casts_shadows && !transparent && sun.touches(centre, radius);
        if (!seen && !casts) {
            ++stats_.culled;
            continue;
        }
        Key key{d.mesh.get(), m && m->texture ? m->texture.get() : nullptr, m ? m->smoothness : 0.3f, m && m->unlit,
                transparent, m && m->detail_scale > 0 ? m->detail_texture.get() : nullptr, m ? m->detail_scale : 0,
                m ? m->reflection : 0, m ? m->reflection_strips : 0};
        auto [it, fresh] = index.emplace(key, batches_.size());
        if (fresh) {
            Batch b;
            b.mesh = d.mesh;
            b.texture = m ? m->texture : nullptr;
            b.smoothness = m ? m->smoothness : 0.3f;
            b.unlit = m && m->unlit;
            b.transparent = transparent;
            if (m && m->detail_texture && m->detail_scale > 0) {
                b.detail = m->detail_texture;
                b.detail_scale = m->detail_scale;
            }
            b.reflection = m ? m->reflection : 0;
            b.reflection_strips = m ? m->reflection_strips : 0;
            batches_.push_back(std::move(b));
        }
        {
            // What shows of this mesh, and where it and its shadow may land on screen.
            std::uint64_t look = digest(1469598103934665603ull, d.model.m.data(), sizeof(float) * 16);
            const std::uint64_t ids[2] = {d.mesh->id.value(), m && m->texture ? m->texture->id.value() : 0};
            look = digest(look, ids, sizeof ids);
            const float shine = m ? m->smoothness : 0.3f;
            look = digest(look, &shine, sizeof shine);
            const char kinds[2] = {m && m->unlit ? char(1) : char(0), transparent ? char(1) : char(0)};
            look = digest(look, kinds, sizeof kinds);
            look = digest(look, &c, sizeof c);
            const char flags[2] = {seen ? char(1) : char(0), casts ? char(1) : char(0)};
            look = digest(look, flags, sizeof flags);
            std::array<engine::Vec3, 16> points;
            for (int i = 0; i < 8; ++i) points[static_cast<std::size_t>(i)] = d.model.transform_point(corner(gm, i));
            std::size_t count = 8;
            bool everywhere = false;
            if (casts) {
                // Each corner's shadow on the lowest floor; any shadow on something between lies on the
                // way there, which shows on screen between the two.
                if (sun_way.y > -0.05f) everywhere = true;
                for (int i = 0; i < 8 && !everywhere; ++i) {
                    const engine::Vec3 p = points[static_cast<std::size_t>(i)];
                    points[count++] = p + sun_way * ((p.y - floor) / -sun_way.y);
                }
            }
            const engine::PixelRect rect =
                everywhere ? engine::PixelRect{0, 0, 1 << 20, 1 << 20} : screen_rect(vp, points.data(), count);
            Footprint& now = footprints[d.renderer];
            now = {look, rect};
            auto was = footprints_.find(d.renderer);
            if (was == footprints_.end()) {
                moved_ = moved_.united(rect);
                slow_ = false;
            } else {
                if (was->second.look != look) {
                    moved_ = moved_.united(rect).united(was->second.rect);
                    slow_ = slow_ && creeps(was->second.rect, rect);
                }
                footprints_.erase(was);
            }
        }
        Batch& b = batches_[it->second];
        auto push = [&](std::vector<float>& v) {
            v.insert(v.end(), d.model.m.begin(), d.model.m.end());
            v.insert(v.end(), {c.r, c.g, c.b, c.a});
        };
        if (seen) push(b.instances);
        if (casts) {
            Motion& now = motion[d.renderer];
            auto previous = motion_.find(d.renderer);
            now.model = d.model;
            now.still_frames = previous != motion_.end() && previous->second.model.m == d.model.m
                                   ? std::min(previous->second.still_frames + 1, kStillFrames)
                                   : 0;
            push(now.still_frames >= kStillFrames ? b.still_casters : b.moving_casters);
        }
    }
    motion_ = std::move(motion);
    // What was shown last frame and is not now leaves its place to draw again.
    for (const auto& [renderer, gone] : footprints_) {
        moved_ = moved_.united(gone.rect);
        slow_ = false;
    }
    footprints_ = std::move(footprints);
    // Contact shadows that moved, where they were and where they are.
    const auto contact_rect = [&](const engine::ContactShadowItem& c) {
        return screen_rect(vp, c.position, std::max(c.half_width, c.half_length) + 0.5f);
    };
    const std::size_t contacts = std::max(f.contact_shadows.size(), last_contacts_.size());
    for (std::size_t i = 0; i < contacts; ++i) {
        const engine::ContactShadowItem* now = i < f.contact_shadows.size() ? &f.contact_shadows[i] : nullptr;
        const engine::ContactShadowItem* was = i < last_contacts_.size() ? &last_contacts_[i] : nullptr;
        if (now && was && std::memcmp(now, was, sizeof *now) == 0) continue;
        if (now) moved_ = moved_.united(contact_rect(*now));
        if (was) moved_ = moved_.united(contact_rect(*was));
        slow_ = slow_ && now && was && creeps(contact_rect(*was), contact_rect(*now));
    }
    last_contacts_ = f.contact_shadows;
}

engine::PixelRect GlRenderer::screen_rect(const engine::Mat4& vp, const engine::Vec3* points, std::size_t count) const {
    const int w = offscreen_ ? scene_width_ : static_cast<int>(size_.x);
    const int h = offscreen_ ? scene_height_ : static_cast<int>(size_.y);
    const engine::PixelRect all{0, 0, w, h};
    float x0 = 1, x1 = -1, y0 = 1, y1 = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vec3 p = points[i];
        const float cw = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
        if (cw <= 1e-3f) return all;
        const float cx = (vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3)) / cw;
        const float cy = (vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3)) / cw;
        x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
    }
    x0 = std::clamp(x0, -1.0f, 1.0f), x1 = std::clamp(x1, -1.0f, 1.0f);
    y0 = std::clamp(y0, -1.0f, 1.0f), y1 = std::clamp(y1, -1.0f, 1.0f);
    // Two pixels more on each side for the rasteriser's rounding and the shadow map's filter.
    const engine::PixelRect r{static_cast<int>(std::floor((x0 * 0.5f + 0.5f) * static_cast<float>(w))) - 2,
                              static_cast<int>(std::floor((y0 * 0.5f + 0.5f) * static_cast<float>(h))) - 2,
                              static_cast<int>(std::ceil((x1 * 0.5f + 0.5f) * static_cast<float>(w))) + 2,
                              static_cast<int>(std::ceil((y1 * 0.5f + 0.5f) * static_cast<float>(h))) + 2};
    return r.clipped(w, h);
}

engine::PixelRect GlRenderer::screen_rect(const engine::Mat4& vp, engine::Vec3 c, float radius) const {
    std::array<engine::Vec3, 8> points;
    for (int i = 0; i < 8; ++i)
        points[static_cast<std::size_t>(i)] = {c.x + ((i & 1) ? radius : -radius), c.y + ((i & 2) ? radius : -radius),
                                               c.z + ((i & 4) ? radius : -radius)};
    return screen_rect(vp, points.data(), points.size());
}

std::uint64_t GlRenderer::view_digest(const engine::FrameScene& f, float scale) const {
    std::uint64_t h = digest(1469598103934665603ull, f.view.m.data(), sizeof(float) * 16);
    h = digest(h, f.projection.m.data(), sizeof(float) * 16);
    const float values[] = {f.light_direction.x, f.light_direction.y, f.light_direction.z, f.light_color.r,
                            f.light_color.g,     f.light_color.b,     f.light_intensity,   f.background.r,
                            f.background.g,      f.background.b,      f.settings.ambient.r, f.settings.ambient.g,
                            f.settings.ambient.b, f.settings.fog_color.r, f.settings.fog_color.g,
                            f.settings.fog_color.b, f.settings.fog_density, scale,         size_.x,
                            size_.y};
    h = digest(h, values, sizeof values);
    const int flags[] = {f.has_light ? 1 : 0, f.shadows ? 1 : 0, f.settings.fog ? 1 : 0, quality_.samples,
                         shadow_size_};
    h = digest(h, flags, sizeof flags);
    if (const engine::Material* sky = f.settings.skybox.get()) {
        const float rotation = sky->get_float("_Rotation");
        const std::uint64_t picture = sky->texture ? sky->texture->id.value() : 0;
        h = digest(h, &rotation, sizeof rotation);
        h = digest(h, &picture, sizeof picture);
        h = digest(h, &sky->color, sizeof sky->color);
    }
    return h == 0 ? 1 : h;
}

void GlRenderer::draw_batches(Instances which, GlProgram* textured, Pass pass) {
    const bool casters_only = which != Instances::Seen;
    for (const Batch& b : batches_) {
        if (b.transparent != (pass == Pass::Transparent)) continue;
        const std::vector<float>& inst = which == Instances::Seen           ? b.instances
                                         : which == Instances::StillCasters ? b.still_casters
                                                                            : b.moving_casters;
        if (inst.empty()) continue;
        const GlMesh& m = meshes_->get(b.mesh);
        if (textured) {
            textured->set("u_has_texture", b.texture ? 1 : 0);
            textured->set("u_smoothness", b.smoothness);
            textured->set("u_unlit", b.unlit ? 1 : 0);
            const bool detail = b.detail && quality_.surface_detail;
            textured->set("u_detail_scale", detail ? b.detail_scale : 0.0f);
            textured->set("u_reflection", b.reflection);
            textured->set("u_reflection_strips", b.reflection_strips);
            if (detail) {
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, textures_->get(b.detail, Wrap::Repeat));
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures_->get(b.texture, Wrap::Repeat));
            if (b.transparent) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(inst.size() * sizeof(float)), inst.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(m.vao);
        const auto count = static_cast<GLsizei>(inst.size() / GlMeshCache::kInstanceFloats);
        glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, count);
        const long triangles = static_cast<long>(m.index_count / 3) * count;
        if (casters_only) {
            ++stats_.shadow_batches;
            stats_.shadow_triangles += triangles;
        } else {
            ++stats_.scene_batches;
            stats_.triangles += triangles;
        }
        if (textured && b.transparent) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    glBindVertexArray(0);
}

// Fills the pixels the opaque meshes left open. The skybox material must not be null; its texture
// may be, and the shader then draws a gradient.
void GlRenderer::draw_sky(const engine::FrameScene& f, const engine::Mat4& vp) {
    const engine::MaterialPtr& sky = f.settings.skybox;
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the same value the clear wrote, so a strict less-than test would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_->use();
    // The shader turns screen positions back into world directions with the inverse, so no sky
    // geometry is needed.
    sky_->set("u_inverse_view_projection", vp.inverse());
    sky_->set("u_texture", 0);
    sky_->set("u_has_texture", sky->texture ? 1 : 0);
    sky_->set("u_tint", sky->color);
    sky_->set("u_rotation", sky->get_float("_Rotation") * engine::kDegToRad);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->get(sky->texture, Wrap::RepeatAcross));
    // One triangle larger than the screen, its corners computed from the vertex number.
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

engine::Mat4 GlRenderer::light_view_projection(const engine::FrameScene& f) const {
    using engine::Vec3;
    Vec3 centre = f.camera_position + f.camera_forward * (kShadowRadius * 0.6f);
    Vec3 l = f.light_direction.normalized();
    engine::Mat4 view = look_along({0, 0, 0}, l);
    // The region moves in steps of a sixteenth of its width, on whole texels: the edges do not crawl as the
    // camera moves, and in between the map of what stands still stays good. Its depth along the sun's way
    // moves in the same steps: a region whose near and far ends followed the camera would change the map's
    // matrix, and so draw the still map again, in every frame the camera moves (it has room to spare, three
    // radii either way).
    float texel = 2 * kShadowRadius / 16;
    Vec3 c = view.transform_point(centre);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    c.z = std::floor(c.z / texel) * texel;
    engine::Mat4 proj =
        engine::Mat4::orthographic(c.x - kShadowRadius, c.x + kShadowRadius, c.y - kShadowRadius, c.y + kShadowRadius,
                                   -c.z - kShadowRadius * 3, -c.z + kShadowRadius * 3);
    return proj * view;
}

engine::Mat4 GlRenderer::shadow_pass(const engine::Mat4& light_vp) {
    engine::Mat4 bias = engine::Mat4::translation({0.5f, 0.5f, 0.5f}) * engine::Mat4::scaling({0.5f, 0.5f, 0.5f});
    // The casters as a set: batches and their instances come nearest the camera first, an order that
    // changes as the camera moves while what casts into the map stays the same.
    auto casters = [this](std::uint64_t h, std::vector<float> Batch::*list) {
        std::uint64_t sum = 0;
        for (const Batch& b : batches_) {
            const std::vector<float>& v = b.*list;
            const std::uint64_t id = b.mesh->id.value();
            for (std::size_t i = 0; i + GlMeshCache::kInstanceFloats <= v.size(); i += GlMeshCache::kInstanceFloats)
                sum += digest(digest(1469598103934665603ull, &id, sizeof id), v.data() + i,
                              GlMeshCache::kInstanceFloats * sizeof(float)) |
                       1;
        }
        return digest(h, &sum, sizeof sum);
    };
    std::uint64_t still = digest(1469598103934665603ull, light_vp.m.data(), sizeof(float) * 16);
    still = digest(still, &shadow_size_, sizeof shadow_size_);
    still = casters(still, &Batch::still_casters);
    const std::uint64_t moving = casters(still, &Batch::moving_casters);
    // Nothing that casts into the map moved, and the sun and the region stayed: the map still holds.
    if (still == still_digest_ && moving == shadow_digest_) return bias * light_vp;
    stats_.shadow_redrawn = true;

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_->use();
    depth_->set("u_light_view_projection", light_vp);
    glViewport(0, 0, shadow_size_, shadow_size_);
    if (!still_fbo_) {
        // No map of what stands still: everything is drawn again (what stands still lands where it did, unless
        // it changed).
        stats_.still_shadow_redrawn = still != still_digest_;
        still_digest_ = still;
        shadow_digest_ = moving;
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        draw_batches(Instances::StillCasters, nullptr, Pass::Opaque);
        draw_batches(Instances::MovingCasters, nullptr, Pass::Opaque);
        glDisable(GL_POLYGON_OFFSET_FILL);
        bind_scene_target();
        return bias * light_vp;
    }
    // What stands still is drawn into its own map only when it changes; each redraw starts from a copy.
    if (still != still_digest_) {
        still_digest_ = still;
        stats_.still_shadow_redrawn = true;
        glBindFramebuffer(GL_FRAMEBUFFER, still_fbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        draw_batches(Instances::StillCasters, nullptr, Pass::Opaque);
    }
    shadow_digest_ = moving;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_fbo_);
    glBlitFramebuffer(0, 0, shadow_size_, shadow_size_, 0, 0, shadow_size_, shadow_size_, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    draw_batches(Instances::MovingCasters, nullptr, Pass::Opaque);
    glDisable(GL_POLYGON_OFFSET_FILL);
    bind_scene_target();
    return bias * light_vp;
}

void GlRenderer::scene_pass(const engine::FrameScene& f, const engine::Mat4& vp, const engine::Mat4& light_matrix,
                            bool transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Faces wind counter-clockwise seen from outside in the scene's axes; the camera's z flip
    // mirrors that.
    glFrontFace(GL_CW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    scene_->use();
    scene_->set("u_view_projection", vp);
    scene_->set("u_light_matrix", light_matrix);
    scene_->set("u_texture", 0);
    scene_->set("u_shadow_map", 1);
    scene_->set("u_detail", 2);
    bool shadows = f.has_light && f.shadows;
    scene_->set("u_shadows", shadows ? 1 : 0);
    scene_->set("u_light_direction", f.has_light ? f.light_direction : engine::Vec3{0, -1, 0});
    scene_->set("u_light_color", f.has_light ? rgb(f.light_color, f.light_intensity) : engine::Vec3{});
    scene_->set("u_ambient", rgb(f.settings.ambient));
    scene_->set("u_camera", f.camera_position);
    scene_->set("u_fog", f.settings.fog ? 1 : 0);
    scene_->set("u_fog_color", rgb(f.settings.fog_color));
    scene_->set("u_fog_density", f.settings.fog_density);
    const int contacts = static_cast<int>(std::min(f.contact_shadows.size(), engine::FrameScene::kMaxContactShadows));
    scene_->set("u_contact_count", contacts);
    for (int i = 0; i < contacts; ++i) {
        const engine::ContactShadowItem& c = f.contact_shadows[static_cast<std::size_t>(i)];
        const std::string at = "u_contact[" + std::to_string(i) + "]";
        const std::string shape = "u_contact_shape[" + std::to_string(i) + "]";
        scene_->set(at.c_str(), engine::Color{c.position.x, c.position.y, c.position.z, c.strength});
        engine::Vec2 fwd{c.forward.x, c.forward.z};
        const float len = std::sqrt(fwd.x * fwd.x + fwd.y * fwd.y);
        fwd = len > 1e-4f ? engine::Vec2{fwd.x / len, fwd.y / len} : engine::Vec2{0, 1};
        scene_->set(shape.c_str(), engine::Color{fwd.x, fwd.y, c.half_width, c.half_length});
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_map_);
    draw_batches(Instances::Seen, scene_.get(), transparent ? Pass::Transparent : Pass::Opaque);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
}

// Draws the particles last in the scene, blended over it. Each is 8 floats, the stride of
// particle_vao_; a change here needs the same change in init() and the shader.
void GlRenderer::draw_particles(const engine::FrameScene& f, const engine::Mat4& vp) {
    std::vector<float> data;
    particles_.for_each([&](const engine::Particle& p) {
        engine::Color c = p.shade();
        data.insert(data.end(), {p.position.x, p.position.y, p.position.z, p.size, c.r, c.g, c.b, c.a});
    });
    stats_.particles = data.size() / 8;
    if (data.empty()) return;
    // The first two columns of the inverse view are the camera's right and up in the world;
    // squares spread along them face the camera.
    engine::Mat4 inv_view = f.view.inverse();
    engine::Vec3 right{inv_view.at(0, 0), inv_view.at(1, 0), inv_view.at(2, 0)};
    engine::Vec3 up{inv_view.at(0, 1), inv_view.at(1, 1), inv_view.at(2, 1)};
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by meshes in front of them but do not hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particle_->use();
    particle_->set("u_view_projection", vp);
    particle_->set("u_right", right);
    particle_->set("u_up", up);
    glBindVertexArray(particle_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data.size() / 8));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::render(engine::World& world) {
    stats_ = {};
    ++frames_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(size_.x), static_cast<GLsizei>(size_.y));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const float aspect = size_.y > 0 ? size_.x / size_.y : 1;
    engine::FrameScene f = engine::collect_frame_scene(world, aspect);
    if (f.camera && !scene_programs_ready()) f.camera = nullptr;
    particles_.update(world, world.time().delta_time());
    stats_.objects = static_cast<int>(f.items.size());
    stats_.scene = f.camera != nullptr;

    engine::ToastBoard& toasts = world.service<engine::ToastBoard>();
    toasts.advance(world.time().unscaled_delta_time());
    auto layout = engine::lay_out_interface(world, size_);
    auto items = engine::build_ui_draw_list(layout, size_, &toasts);
    stats_.ui_items = items.size();

    // Below full scale, or multisampled, the scene is drawn offscreen and then stretched onto the window;
    // from the third frame on, so the first frame does not wait for the software renderer to build the
    // programs of that copy.
    const float scale = f.settings.full_resolution ? 1.0f : quality_.scale;
    // A view that stood still since the last frame is drawn offscreen, so the next frame can keep what
    // did not move.
    const std::uint64_t view = f.camera ? view_digest(f, scale) : 0;
    const bool still_view = f.camera && view == last_view_;
    last_view_ = view;
    offscreen_ = f.camera && frames_ > 2 && (scale < 1 || quality_.samples > 0 || still_view);
    if (offscreen_) {
        const int w = std::max(1, static_cast<int>(std::lround(size_.x * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(size_.y * scale)));
        // The interface covered most of the last frame (the garage's panels): the scene goes under it in one
        // pass, read from a picture.
        const bool picture = ui_->covers_most(size_);
        if (w != scene_width_ || h != scene_height_ || quality_.samples != scene_samples_ ||
            (picture && quality_.samples == 0) != scene_picture_)
            target_holds_ = 0;
        ensure_scene_target(w, h, quality_.samples, picture);
    }
    const bool keeps = offscreen_ && target_holds_ == view && particles_.live_count() == 0 && keep_still_scene_;
    bind_scene_target();
    // A menu whose backdrop hides the whole window needs no clear: every pixel is painted anyway (but see
    // kClearEveryFrame).
    const auto clear_target = [&] {
        engine::Color clear = f.camera ? f.background : engine::Color{0, 0, 0, 1};
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    if (!keeps && (kClearEveryFrame || f.camera || !ui_->covers_screen(items, size_))) clear_target();
    if (f.camera) {
        engine::Mat4 vp = f.projection * f.view;
        const bool shadows = f.has_light && f.shadows;
        engine::Mat4 light_vp = shadows ? light_view_projection(f) : engine::Mat4{};
        build_batches(f, vp, shadows ? &light_vp : nullptr);
        engine::Mat4 light_matrix;
        if (shadows) light_matrix = shadow_pass(light_vp);
        // The map of what stands still drawn again may change the light on anything: all is drawn.
        const bool partial = keeps && !stats_.still_shadow_redrawn;
        const engine::PixelRect all{0, 0, offscreen_ ? scene_width_ : static_cast<int>(size_.x),
                                    offscreen_ ? scene_height_ : static_cast<int>(size_.y)};
        engine::PixelRect region = partial ? moved_.united(pending_).clipped(all.x1, all.y1) : all;
        pending_ = {};
        stats_.scene_pixels_due = static_cast<long>(region.width()) * region.height();
        // Something large creeping (the showroom's car turning a fraction of a pixel a frame) is drawn half
        // a frame and the other half the next, each half as it stands then: the halves differ by one
        // frame's creep, under a pixel, and each frame fills half the pixels.
        if (partial && slow_ && !moved_.empty() && region.height() >= 2 * kHalfRows &&
            static_cast<long>(region.width()) * region.height() * kHalvedShare >=
                static_cast<long>(all.width()) * all.height()) {
            const int middle = region.y0 + region.height() / 2;
            engine::PixelRect low = region, high = region;
            low.y1 = high.y0 = middle;
            upper_half_ = !upper_half_;
            region = upper_half_ ? high : low;
            pending_ = upper_half_ ? low : high;
        }
        stats_.scene_pixels = static_cast<long>(region.width()) * region.height();
        if (!region.empty()) {
            if (partial) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(region.x0, region.y0, region.width(), region.height());
                clear_target();
            }
            scene_pass(f, vp, light_matrix, false);
            if (f.settings.skybox) draw_sky(f, vp);
            scene_pass(f, vp, light_matrix, true);
            draw_particles(f, vp);
            glDisable(GL_SCISSOR_TEST);
        }
        target_holds_ = offscreen_ ? view : 0;
    }
    // The scene drawn offscreen reaches the window with the interface: a multisampled one is resolved onto
    // the window first, one drawn into a picture is laid under the interface as the painter fills the window.
    GlUiPainter::SceneImage scene_image;
    if (offscreen_) {
        // A stretch by a whole number (half scale on an even-sized window) repeats each pixel
        // exactly; a software renderer does that a third quicker than a filtered stretch, which
        // uneven sizes still need.
        const auto whole = [](int part, float window) {
            const int w = static_cast<int>(window);
            return part > 0 && w % part == 0 && w / part >= 1;
        };
        const bool repeat = scene_samples_ > 0 ||
                            (whole(scene_width_, size_.x) && whole(scene_height_, size_.y) &&
                             static_cast<int>(size_.x) / scene_width_ == static_cast<int>(size_.y) / scene_height_);
        if (!scene_picture_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_fbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, scene_width_, scene_height_, 0, 0, static_cast<GLint>(size_.x),
                              static_cast<GLint>(size_.y), GL_COLOR_BUFFER_BIT, repeat ? GL_NEAREST : GL_LINEAR);
        } else {
            const int filter = repeat ? GL_NEAREST : GL_LINEAR;
            if (filter != scene_filter_) {
                glBindTexture(GL_TEXTURE_2D, scene_texture_);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                scene_filter_ = filter;
            }
            scene_image = {scene_texture_, scene_fbo_, scene_width_, scene_height_, filter};
        }
        offscreen_ = false;
        bind_scene_target();
    }

    const long repaints = ui_->layer().redraws();
    ui_->paint(items, size_, scene_image.texture ? &scene_image : nullptr);
    stats_.ui_repainted = ui_->layer().redraws() != repaints;
    stats_.one_pass = ui_->one_pass();
    glDisable(GL_BLEND);
    if (frames_ % 120 == 0) {
        textures_->sweep();
        meshes_->sweep();
    }
}

const engine::InterfaceLayer& GlRenderer::interface_layer() const {
    return ui_->layer();
}

// Call it after render() and before the window swaps buffers, as the back buffer's contents are
// undefined after a swap.
std::shared_ptr<engine::Texture> GlRenderer::read_pixels() const {
    auto t = std::make_shared<engine::Texture>();
    t->name = "screenshot";
    t->width = static_cast<int>(size_.x);
    t->height = static_cast<int>(size_.y);
    const auto row = static_cast<std::size_t>(t->width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(t->height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    t->rgba.resize(flipped.size());
    // GL hands rows over bottom first, so they are copied in reverse: in a 720-row image, row 0
    // comes from row 719.
    for (int y = 0; y < t->height; ++y)
        std::copy_n(flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(t->height - 1 - y)),
                    row, t->rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    // Blending can leave alpha values in the framebuffer that would make parts of the picture
    // see-through.
    for (std::size_t i = 3; i < t->rgba.size(); i += 4) t->rgba[i] = 255;
    return t;
}

}  // namespace drivers::gl
