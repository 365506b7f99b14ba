#pragma once

#include <string_view>

namespace platform {

// Compiles and links a GL program from its two stages, written without a version line; 0 with the
// compiler's complaint in the log. `shared` is GLSL put in front of both stages (functions they share
// with other programs, such as the scene's light).
class ShaderProgram {
public:
    static unsigned Build(const char* vertexSource, const char* fragmentSource, std::string_view name,
                          const char* shared = "");
};

}  // namespace platform
