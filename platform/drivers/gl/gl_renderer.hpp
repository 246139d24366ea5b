#pragma once
// Draws the world each frame with OpenGL 3.3: the sky, the meshes lit by the sun with a
// shadow map and fog, the particles, then the interface and toasts on top. It runs as a frame
// observer, after the late steps, so it shows the frame the components just made.
// A software renderer spends nearly the whole frame filling pixels, so the renderer fills as few as it
// can: while the view stands still it keeps the scene it drew and draws again only where something
// moved (something large that only creeps, as the showroom's turning car, a half each frame), the
// interface is kept in a layer that is painted again only where a widget changed, and an interface over
// most of the window goes onto it with the scene in one pass.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/frame_scene.hpp"
#include "platform/engine/render/particle_simulator.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/ui/interface_layer.hpp"
#include "platform/engine/ui/ui_draw_list.hpp"

namespace engine {
class TextRasterizer;
class MeshRenderer;
}  // namespace engine

namespace drivers::gl {

class GlProgram;
class GlTextureCache;
class GlMeshCache;
class GlUiPainter;

struct RenderStats {
    int scene_batches = 0;
    int shadow_batches = 0;
    int objects = 0;
    bool scene = false;                 // a camera drew the 3D scene
    int culled = 0;                     // outside the view and casting no shadow into it
    bool shadow_redrawn = false;        // the shadow map was drawn again this frame
    bool still_shadow_redrawn = false;  // and so was the map of what stands still
    // Window pixels of the scene drawn again this frame: all of them while the view moves; while it
    // stands, only where something moved, or none.
    long scene_pixels = 0;
    // Of the pixels that had to be drawn again, as scene_pixels counts them, before a large slow change was
    // cut to the half drawn this frame.
    long scene_pixels_due = 0;
    std::size_t ui_items = 0;
    bool ui_repainted = false;  // some of the interface's layer was painted again this frame
    // The scene's picture and the interface went onto the window in one pass (an interface over most of it).
    bool one_pass = false;
    std::size_t particles = 0;
    long triangles = 0;         // triangles sent to the scene's passes (every instance counted)
    long shadow_triangles = 0;  // and to the shadow maps
};

// How finely the 3D scene is drawn. The interface is always drawn at the window's full size.
struct RenderQuality {
    // The scene's share of the window's width and height, 0.25 to 1; below 1 it is drawn smaller and
    // stretched to the window.
    float scale = 1;
    int shadow_size = 2048;  // texels on a side of the shadow map
    int samples = 0;         // multisampling of the scene (at full scale only); 0 is none
    bool surface_detail = true;  // the ground's and road's broad patches (a material's detail picture)
};

class GlRenderer final : public engine::FrameObserver {
public:
    // Needs a current OpenGL 3.3 context. `text` may be null (no typeface: no text drawn).
    static std::unique_ptr<GlRenderer> create(engine::TextRasterizer* text, std::string& error);
    ~GlRenderer() override;

    // The size of what is drawn on, in pixels; the window sets it before each frame.
    void set_target_size(engine::Vec2 size) { size_ = size; }
    engine::Vec2 target_size() const { return size_; }
    void set_shadow_map_size(int texels);
    void set_quality(const RenderQuality& quality);
    // Whether a still view keeps the scene it drew and draws again only where something moved (the
    // default), or draws it whole every frame.
    void set_keep_still_scene(bool keep) { keep_still_scene_ = keep; }
    const RenderQuality& quality() const { return quality_; }

    void after_frame(engine::World& world) override { render(world); }
    void render(engine::World& world);
    // What was drawn last, read back from the frame being drawn (rows top first, opaque).
    std::shared_ptr<engine::Texture> read_pixels() const;
    const RenderStats& stats() const { return stats_; }
    const engine::ParticleSimulator& particles() const { return particles_; }
    // The interface's layer: how often and where it was painted again.
    const engine::InterfaceLayer& interface_layer() const;

private:
    GlRenderer() = default;
    bool init(engine::TextRasterizer* text, std::string& error);
    void draw_sky(const engine::FrameScene& f, const engine::Mat4& view_projection);
    // The sun's view of the shadowed region around the camera.
    engine::Mat4 light_view_projection(const engine::FrameScene& f) const;
    // Draws the shadow map if what casts into it changed; gives the matrix for reading it.
    engine::Mat4 shadow_pass(const engine::Mat4& light_vp);
    // Opaque meshes, or (after the sky) the see-through ones.
    void scene_pass(const engine::FrameScene& f, const engine::Mat4& view_projection, const engine::Mat4& light_matrix,
                    bool transparent);
    void draw_particles(const engine::FrameScene& f, const engine::Mat4& view_projection);
    struct Batch;
    void build_batches(const engine::FrameScene& f, const engine::Mat4& view_projection, const engine::Mat4* light_vp);
    enum class Pass { Opaque, Transparent };
    enum class Instances { Seen, StillCasters, MovingCasters };
    void draw_batches(Instances which, GlProgram* textured, Pass pass);

    // The 3D programs, built on first use; false when they cannot be.
    bool scene_programs_ready();
    enum class ProgramState { Unbuilt, Built, Failed };
    ProgramState scene_state_ = ProgramState::Unbuilt;
    // Where the scene is drawn this frame: the window, or the offscreen target of the quality's size.
    void bind_scene_target();
    // `picture`: the colour is a picture the painter can read (else a renderbuffer, which the software
    // renderer draws into and copies from a little quicker).
    void ensure_scene_target(int width, int height, int samples, bool picture);

    engine::Vec2 size_{1280, 720};
    RenderQuality quality_;
    unsigned scene_fbo_ = 0, scene_color_ = 0, scene_depth_ = 0;
    // The scene's colour when it is not multisampled, and how it is stretched onto the window.
    unsigned scene_texture_ = 0;
    int scene_filter_ = 0;
    bool scene_picture_ = false;  // the target's colour is scene_texture_
    int scene_width_ = 0, scene_height_ = 0, scene_samples_ = 0;
    bool offscreen_ = false;  // the scene of this frame goes to scene_fbo_
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlUiPainter> ui_;
    std::unique_ptr<GlProgram> scene_, depth_, sky_, particle_;
    unsigned instance_buffer_ = 0;
    unsigned particle_vao_ = 0, particle_buffer_ = 0, empty_vao_ = 0;
    unsigned shadow_fbo_ = 0, shadow_map_ = 0;
    // The depth of the casters that have stood still kStillFrames frames; each shadow redraw starts from it.
    // Kept for maps of up to kMostKeptShadowTexels; a larger map has none (see set_shadow_map_size).
    unsigned still_fbo_ = 0, still_map_ = 0;
    static constexpr int kStillFrames = 30;
    static constexpr int kMostKeptShadowTexels = 1536;
    struct Motion {
        engine::Mat4 model;
        int still_frames = 0;
    };
    std::unordered_map<const engine::MeshRenderer*, Motion> motion_;
    // While the view stands still the scene's target keeps the last frame, and only the part where
    // something moved is drawn again: the car turning in the showroom redraws the car, its shadow and
    // what lies around them, not the room. Each shown mesh's look and the screen rectangle it and its
    // shadow may cover (in the scene target's pixels, y up).
    struct Footprint {
        std::uint64_t look = 0;
        engine::PixelRect rect;
    };
    std::unordered_map<const engine::MeshRenderer*, Footprint> footprints_;
    std::vector<engine::ContactShadowItem> last_contacts_;
    // The region of the scene target to draw again this frame, found by build_batches, and whether all of
    // it only crept (each thing that moved shifted on screen by a pixel or two, nothing came or went).
    engine::PixelRect moved_;
    bool slow_ = false;
    // A creeping region of at least this share of the target (and twice kHalfRows tall) is drawn a half at
    // a time, over two frames; the half left for the next frame.
    static constexpr long kHalvedShare = 20;  // a twentieth
    static constexpr int kHalfRows = 16;
    engine::PixelRect pending_;
    bool upper_half_ = false;
    // A digest of the view, the light and the scene-wide look of the last frame, and of the frame the
    // scene target holds (0: none).
    std::uint64_t last_view_ = 0, target_holds_ = 0;
    bool keep_still_scene_ = true;
    std::uint64_t view_digest(const engine::FrameScene& f, float scale) const;
    // The screen rectangle holding points, or a sphere, in the scene target's pixels; the whole target
    // when some of it is behind the camera.
    engine::PixelRect screen_rect(const engine::Mat4& vp, const engine::Vec3* points, std::size_t count) const;
    engine::PixelRect screen_rect(const engine::Mat4& vp, engine::Vec3 centre, float radius) const;
    std::uint64_t still_digest_ = 0;
    int shadow_size_ = 2048;
    engine::ParticleSimulator particles_;
    std::vector<Batch> batches_;
    RenderStats stats_;
    long frames_ = 0;
    // What the shadow map holds: a digest of the sun's matrix and every caster drawn into it.
    std::uint64_t shadow_digest_ = 0;
};

}  // namespace drivers::gl
