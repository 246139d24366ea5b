#pragma once
// Meshes the courses need beyond the engine's basic shapes: road ribbons that follow a curve
// (with banking and solid sides), cones for trees, the diamond's double pyramid and flag cloth;
// and the cutting of a mesh that spans the course into pieces the camera's view can leave out.

#include <vector>

#include "platform/engine/render/mesh.hpp"

namespace content::shapes {

// One cross-section of a ribbon: its centre, the direction to its right and its up direction.
struct Section {
    engine::Vec3 centre;
    engine::Vec3 right;
    engine::Vec3 up;
    float distance = 0;  // along the path from its first section, in metres
};

// A strip from `left` to `right` metres across each section (negative is left of centre).
// Texture u runs 0 to 1 across, v one unit every `v_metres` along. With `depth` above 0 the strip
// is a solid slab of that thickness, sides and bottom included.
engine::MeshPtr ribbon(const char* name, const std::vector<Section>& path, float left, float right, float v_metres,
                       float depth);
// A cone standing on y = 0.
engine::MeshPtr cone(float radius, float height, int segments = 12);
// A hoop (a ring of tube) about the y axis, centred on the origin: open in the middle.
engine::MeshPtr hoop(float radius, float tube, int segments = 24, int sides = 6);
// A gable roof standing on y = 0: `width` along x (the ridge's length), `depth` along z, rising to
// a ridge `height` high over the middle; sloped faces and the two gable ends.
engine::MeshPtr gable_roof(float width, float depth, float height);
// Two pyramids base to base, centred on the origin.
engine::MeshPtr diamond(float radius, float height);

// One box of a merged prop mesh: its centre, its size along its own axes, and its turn (degrees
// about x, y and z). Texture coordinates run one unit a metre, so a picture keeps its scale.
struct Block {
    engine::Vec3 centre;
    engine::Vec3 size;
    engine::Vec3 turn{};
};
// Boxes merged into one mesh (12 triangles each), drawn in one call with one material.
engine::MeshPtr blocks(const char* name, const std::vector<Block>& parts);
// A wooden crate's battens, standing on y = 0, for a crate `size` metres on each side: a batten
// along every edge and a diagonal brace across each side. 16 blocks, 192 triangles.
engine::MeshPtr crate_frame(float size);
// The posts and rails of a fence from `from` to `to` (on the ground, y = 0), `height` tall: a post
// at each end and every 2.5 m or so between, and two rails.
std::vector<Block> fence_run(engine::Vec3 from, engine::Vec3 to, float height);
// A post-and-rail fence along z from 0 to `length`: one run, 12 triangles a post and a rail.
engine::MeshPtr fence(float length, float height);
// Crates `size` on a side standing at each of `at` (the middle of their bottoms), bodies and edge
// battens (no braces) merged into one mesh for one draw: 13 blocks, 156 triangles a crate.
engine::MeshPtr crate_pile(const std::vector<engine::Vec3>& at, float size);
// A shipping container's shell standing on y = 0 (2.5 x 2.6 x 6 m): the box, the ribs pressed
// into its long sides, the corner posts and the bars of its doors, all in its paint. 28 blocks, 336 triangles.
engine::MeshPtr container();

// A flat sheet on y = 0 like the engine's plane (texture repeated `uv_repeat` times over each side),
// made of quads at most `tile` metres on a side, so that cut into cells it keeps one picture across.
engine::MeshPtr tiled_plane(float width, float depth, float uv_repeat, float tile);
// The mesh cut into square cells `cell` metres on a side over x and z: each triangle goes whole to
// the cell its centre lies in, so the pieces meet exactly where the whole did and draw the same
// picture together; each piece has its own bounds, and a view that does not reach a cell leaves
// its piece out. Pieces come in order of their cells (x, then z); an empty mesh gives none.
std::vector<engine::MeshPtr> cut_into_cells(const engine::Mesh& mesh, float cell);

}  // namespace content::shapes
