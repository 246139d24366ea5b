#pragma once
// One compiled and linked shader program, with its uniform locations looked up once.

#include <map>
#include <string>

#include "platform/engine/core/math.hpp"
#include "platform/engine/render/mat4.hpp"

namespace drivers::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages; false with the compiler's words in `error`.
    bool build(const char* vertex_source, const char* fragment_source, std::string& error);
    void use() const;
    unsigned id() const { return program_; }

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, engine::Vec2 v);
    void set(const char* name, engine::Vec3 v);
    void set(const char* name, engine::Color c);
    void set(const char* name, const engine::Mat4& m);

private:
    int location(const char* name);
    unsigned program_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace drivers::gl
