#pragma once
// One linked GLSL program with its uniform locations looked up by name once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace ho {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Empty on success, else the compiler's or linker's message.
    std::string Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace ho
