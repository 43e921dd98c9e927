/*
 * Turns shader text into linked GL programs. parseShaderSource cuts one text into a vertex and a
 * fragment source and puts the target's version line into each; compileShader and
 * createShaderProgram take such sources on to a program name. The platform is chosen at compile
 * time through the two version constants, so the shader bodies stay the same for desktop and
 * browser. The compile functions need a current GL context, the text functions do not.
 */
#include "render/Shader.h"

#include <cstdio>
#include <vector>

const char* const shaderSource =
    "#shader vertex\n"
    "#version 330 core\n"
    "\n"
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec3 aColor;\n"
    "\n"
    "out vec3 color;\n"
    "\n"
    "void main() {\n"
    "    gl_Position = vec4(aPosition.x, aPosition.y, 0.0f, 1.0f);\n"
    "    color = aColor;\n"
    "}\n"
    "\n"
    "#shader fragment\n"
    "#version 330 core\n"
    "\n"
    "in vec3 color;\n"
    "\n"
    "out vec4 fragColor;\n"
    "\n"
    "void main() {\n"
    "    fragColor = vec4(color, 0.5f);\n"
    "}";

#if defined(__EMSCRIPTEN__)
const char* const shaderVersionLine = "#version 300 es\nprecision highp float;\n";
const char* const guiShaderVersion = "#version 300 es";
#else
const char* const shaderVersionLine = "#version 330 core\n";
const char* const guiShaderVersion = "#version 330";
#endif

std::string withVersionLine(const char* body) { return std::string(shaderVersionLine) + body; }

// Text ahead of the first marker is dropped because the stage is still None. A stage that is
// opened twice has its parts joined in order, and one that is never opened comes back as an empty
// string.
ShaderSources parseShaderSource(const std::string& text) {
    enum class Stage { None, Vertex, Fragment };
    Stage stage = Stage::None;
    ShaderSources out;
    // Line by line as std::getline splits them, without a stream (the page
    // carries no iostreams).
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline, like the closing brace of shaderSource, runs to the end
        // of the text; start then becomes size() + 1, which ends the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // The marker line goes into neither source. With neither stage word on it, the current
        // stage simply goes on.
        if (line.find("#shader") != std::string::npos) {
            if (line.find("vertex") != std::string::npos)
                stage = Stage::Vertex;
            else if (line.find("fragment") != std::string::npos)
                stage = Stage::Fragment;
        } else if (stage != Stage::None) {
            std::string& source = stage == Stage::Vertex ? out.vertexSource : out.fragmentSource;
            // Only a line that starts with "#version" is replaced; the replacement brings its own
            // newline, so none is added.
            if (line.rfind("#version", 0) == 0)
                source += shaderVersionLine;
            else
                source += line + "\n";
        }
    }
    return out;
}

GLuint compileShader(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0) return shader;

    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating NUL. At least one zeroed char is kept, so an
    // empty log still prints as a valid string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    std::printf("Failed to compile %s shader!\n", type == GL_VERTEX_SHADER ? "vertex" : "fragment");
    std::fflush(stdout);
    std::printf("%s\n", log.data());
    std::fflush(stdout);
    glDeleteShader(shader);
    return 0;
}

GLuint createShaderProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint program = glCreateProgram();
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glValidateProgram(program);
    // Deleting an attached shader only marks it: GL frees it once the program lets go of it, so
    // the caller has just the program to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}
