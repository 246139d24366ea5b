#pragma once
// How a surface looks: a colour, an optional texture and named float properties
// (the sky material's "_Rotation", in degrees, is one).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/render/texture.hpp"

namespace engine {

struct Material {
    std::string name;
    Color color{};
    TexturePtr texture;
    float smoothness = 0.3f;
    bool unlit = false;
    // A second, larger tiling laid over the ground in world metres across (x and z): one picture
    // of broad light and dark patches, so far ground shows no repeat of its fine picture. Near
    // ground keeps most of its grain; the patches grow to full strength with distance. 0: none.
    TexturePtr detail_texture;
    float detail_scale = 0.0f;
    // How strongly the surface mirrors its surroundings at grazing angles (a fresnel weight):
    // the scene's sky or ceiling above, its floor below. 0: only the plain sky sheen of smooth
    // surfaces. `reflection_strips` adds rows of bright panels in the scene's light colour to
    // that mirror, as a room's ceiling lights are seen in a car's paint; 0 outdoors.
    float reflection = 0.0f;
    float reflection_strips = 0.0f;
    std::map<std::string, float, std::less<>> floats;

    float get_float(std::string_view property) const {
        auto it = floats.find(property);
        return it == floats.end() ? 0.0f : it->second;
    }
    void set_float(std::string_view property, float v) { floats[std::string(property)] = v; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
