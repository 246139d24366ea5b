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
    std::map<std::string, float, std::less<>> floats;

    float get_float(std::string_view property) const {
        auto it = floats.find(property);
        return it == floats.end() ? 0.0f : it->second;
    }
    void set_float(std::string_view property, float v) { floats[std::string(property)] = v; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
