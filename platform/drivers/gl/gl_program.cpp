// Shader compilation and uniforms.
#include "platform/drivers/gl/gl_program.hpp"

#include <vector>

#include "platform/drivers/gl/gl_api.hpp"

namespace drivers::gl {

namespace {

// Turns a pair of shader sources into a linked GL program and sets its uniforms by name. build()
// must succeed first, and use() must make the program current before a set(), as the glUniform
// calls act on the program in use. Locations are remembered by name after the first lookup, and
// the GL program is deleted with its object.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the closing zero; at least one zeroed byte keeps this a valid
        // string when there is no log.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    return true;
}

void GlProgram::use() const {
    glUseProgram(program_);
}

int GlProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A name the program does not use gives -1, which is kept too; GL ignores a uniform set at -1.
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::set(const char* name, int v) {
    glUniform1i(location(name), v);
}
void GlProgram::set(const char* name, float v) {
    glUniform1f(location(name), v);
}
void GlProgram::set(const char* name, engine::Vec2 v) {
    glUniform2f(location(name), v.x, v.y);
}
void GlProgram::set(const char* name, engine::Vec3 v) {
    glUniform3f(location(name), v.x, v.y, v.z);
}
void GlProgram::set(const char* name, engine::Color c) {
    glUniform4f(location(name), c.r, c.g, c.b, c.a);
}
void GlProgram::set(const char* name, const engine::Mat4& m) {
    // GL_FALSE has GL take the sixteen floats column by column.
    glUniformMatrix4fv(location(name), 1, GL_FALSE, m.m.data());
}

}  // namespace drivers::gl
