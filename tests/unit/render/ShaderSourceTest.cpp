/*
 * Checks how one text holding both shader stages is cut into a vertex and a fragment source. A
 * marker line picks the stage, and the lines after it are gathered there until a marker names
 * another. The tests take the built-in text first, then a table of small inputs, then the
 * rewriting of version lines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render/Shader.h"

namespace {

TEST(ShaderSource, SplitsIntoTheTwoStages) {
    // The 351 covers the whole unsplit text, so an edit that changes its length must update this
    // number as well as the strings below.
    EXPECT_EQ(std::strlen(shaderSource), 351u);
    const ShaderSources s = parseShaderSource(shaderSource);
    // The blank line before the fragment marker still belongs to the vertex stage, hence the lone
    // line feed at the end.
    EXPECT_EQ(s.vertexSource,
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
              "\n");
    EXPECT_EQ(s.fragmentSource,
              "#version 330 core\n"
              "\n"
              "in vec3 color;\n"
              "\n"
              "out vec4 fragColor;\n"
              "\n"
              "void main() {\n"
              "    fragColor = vec4(color, 0.5f);\n"
              "}\n");
}

TEST(ShaderSource, MarkerLines) {
    struct Case {
        const char* what;
        const char* text;
        const char* vertex;
        const char* fragment;
    };
    // Until a marker names a stage, lines go nowhere, so "a\nb" yields two empty strings. Each
    // kept line is given a line feed, even the last one: "F" comes back as "F\n".
    const Case cases[] = {
        {"empty text", "", "", ""},
        {"no marker at all", "a\nb", "", ""},
        {"lines before the first marker are dropped", "junk\n\n#shader vertex\nV\n#shader fragment\nF", "V\n", "F\n"},
        {"a marker without a stage word is dropped and keeps the stage",
         "#shader vertex\nV1\n#shader geometry\nV2\n#shader fragment\nF", "V1\nV2\n", "F\n"},
        {"a marker without a stage word before any stage", "#shader\nX\n#shader fragment\nF", "", "F\n"},
        {"the marker may sit anywhere in the line", "// #shader fragment stage\nF\n  #shader   vertex\nV", "V\n",
         "F\n"},
        {"both words select vertex", "#shader fragment vertex\nX\n#shader vertex/fragment\nY", "X\nY\n", ""},
        {"stages may come in either order and repeat", "#shader fragment\nF1\n#shader vertex\nV\n#shader fragment\nF2",
         "V\n", "F1\nF2\n"},
        {"empty lines inside a stage are kept", "#shader vertex\n\n\nV", "\n\nV\n", ""},
        {"the last line needs no line feed", "#shader fragment\nlast", "", "last\n"},
        {"stage words without the marker are plain lines", "#shader vertex\nvertex fragment", "vertex fragment\n", ""},
    };
    for (const Case& c : cases) {
        const ShaderSources s = parseShaderSource(c.text);
        EXPECT_EQ(s.vertexSource, c.vertex) << c.what;
        EXPECT_EQ(s.fragmentSource, c.fragment) << c.what;
    }
}

}  // namespace

namespace {

// Every shader starts with the target's version line, whatever its text said.
TEST(ShaderSource, VersionLinesBecomeTheTargets) {
    EXPECT_STREQ(shaderVersionLine, "#version 330 core\n");
    const ShaderSources s = parseShaderSource("#shader vertex\n#version 100\nV\n#shader fragment\n#version 300 es\nF");
    EXPECT_EQ(s.vertexSource, std::string(shaderVersionLine) + "V\n");
    EXPECT_EQ(s.fragmentSource, std::string(shaderVersionLine) + "F\n");
    // The table above expects plain "V\n", so parsing replaces version lines but adds none; a text
    // without one gets it here.
    EXPECT_EQ(withVersionLine("void main() {}\n"), std::string(shaderVersionLine) + "void main() {}\n");
}

}  // namespace
