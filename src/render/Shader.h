// The one shader program of the maze area: a pass-through vertex stage and a
// fragment stage that writes the vertex colour with alpha 0.5. Both stages
// live in one text, each opened by a line holding "#shader".
#pragma once

#include "render/Gl.h"

#include <string>

extern const char* const shaderSource;

// The first line(s) of every shader of the target: GLSL 3.30 core on the
// desktop; GLSL ES 3.00 in the browser, whose fragment stage has no default
// float precision. Ends in a newline.
extern const char* const shaderVersionLine;
// The version line Dear ImGui's OpenGL 3 back-end is started with.
extern const char* const guiShaderVersion;
// `body` (a shader without its version line) behind the target's version line.
std::string withVersionLine(const char* body);

struct ShaderSources {
    std::string vertexSource;
    std::string fragmentSource;
};

// Splits the text at its "#shader" lines; a "#version" line becomes the
// target's version line.
ShaderSources parseShaderSource(const std::string& text);
// Shader name, or 0 after reporting the compile log on standard output.
GLuint compileShader(GLenum type, const std::string& source);
GLuint createShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
