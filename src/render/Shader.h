// The one shader program of the maze area: a pass-through vertex stage and a
// fragment stage that writes the vertex colour with alpha 0.5. Both stages
// live in one text, each opened by a line holding "#shader".
#pragma once

#include <GL/glew.h>

#include <string>

extern const char* const shaderSource;

struct ShaderSources {
    std::string vertexSource;
    std::string fragmentSource;
};

ShaderSources parseShaderSource(const std::string& text);
// Shader name, or 0 after reporting the compile log on standard output.
GLuint compileShader(GLenum type, const std::string& source);
GLuint createShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
