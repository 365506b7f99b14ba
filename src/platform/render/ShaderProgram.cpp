#include "platform/render/ShaderProgram.h"

#include "platform/render/Gl.h"

#include <array>
#include <string>

#include "platform/log/Log.h"

namespace platform {

namespace {

// The sources hold no version line: the one the context speaks goes in front. GLSL ES has no default
// float precision in fragment shaders; high precision keeps the distance fields as smooth as on the desktop.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLine = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

GLuint CompileStage(const GLenum kind, const char* shared, const char* source, const std::string_view name) {
    const GLuint shader = glCreateShader(kind);
    const std::array<const char*, 3> parts{kVersionLine, shared, source};
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::Error(std::string(name) + " shader does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string_view name,
                              const char* shared) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, shared, vertexSource, name);
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, shared, fragmentSource, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    Log::Error(std::string(name) + " shader program does not link");
    glDeleteProgram(program);
    return 0;
}

}  // namespace platform
