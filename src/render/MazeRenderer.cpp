/*
 * Draws the maze from corridor quads and disc centres kept in GPU buffers, with the vertex stages
 * reading one visibility bit per corridor or node from an integer texture. setGeometry uploads a
 * layout with its bits, updateVisibility later replaces the bits alone, and drawMaze only sets
 * uniforms and issues the draw calls. The weight squares take a similar path through setTint and
 * drawTint and share the corridors' index buffer. GL objects are made on first use, so a GL
 * context must be current, and destroy() releases them. LayerCache separately keeps what a
 * callback draws in an offscreen buffer, repaints all or part of it, and copies it out.
 */
#include "render/MazeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/Shader.h"
#include "render/WideLines.h"

namespace {

// Texture unit of the visibility bits; unit 0 stays the GUI's.
constexpr GLint kVisibilityUnit = 1;
// The visibility words lie in rows of this many texels of a 2D integer
// texture (WebGL 2 has no buffer textures); word w is texel (w % width,
// w / width). Every GL 3.3 and WebGL 2 driver takes 2048 rows, that is 64
// million bits.
constexpr int kVisibilityRowShift = 10;
constexpr int kVisibilityWidth = 1 << kVisibilityRowShift;
// Steps of 10 degrees. The fragment stage's folding needs a count divisible by four, since only
// then does the polygon map onto itself about the diagonals.
constexpr int kRimSegments = 36;
// Six points make the five edges the fragment stage tests; its uRim[6] and its loop bound repeat
// this number and must change with it.
constexpr int kFoldedRimPoints = 6;
// The disc vertex stage repeats this as the literal 3 when it works out disc and corner from
// gl_VertexID.
constexpr int kDiscCorners = 3;

// Shared by the two vertex stages that read visibility bits.
#define MAZE_VISIBILITY_BIT                                                        \
    "uniform highp usampler2D uVisible;\n"                                         \
    "bool visible(int bit) {\n"                                                    \
    "    int word = bit >> 5;\n"                                                   \
    "    uint bits = texelFetch(uVisible, ivec2(word & 1023, word >> 10), 0).r;\n" \
    "    return ((bits >> uint(bit & 31)) & 1u) != 0u;\n"                          \
    "}\n"
// The shader holds the row width as the literals 1023 and 10. Bit 40005, for example, is bit 5 of
// word 1250, which is texel (226, 1).
static_assert(kVisibilityWidth == 1024, "the shader's texel addressing");

// In an indexed draw gl_VertexID is the index value, so vertex 13 belongs to corridor 3 and reads
// bit uBitBase + 3. A hidden corridor has all four corners at one point, and triangles without
// area give no pixels.
const char* const kCorridorVertex = R"(
layout(location = 0) in vec2 aPosition;
)" MAZE_VISIBILITY_BIT R"(
uniform int uBitBase;
void main() {
    // Four corners per corridor, in corridor order.
    bool shown = visible(uBitBase + (gl_VertexID >> 2));
    gl_Position = shown ? vec4(aPosition, 0.0, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// The alpha is the same constant in all three fragment stages, so the `a` of a ColorRGBA has no
// effect here.
const char* const kFlatFragment = R"(
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor, 0.5);
}
)";

// One triangle per disc, three vertices in disc order. Its inscribed circle
// is the disc's circumscribed one (plus a hair), so it holds every pixel the
// fan covers; its corners lie at twice that radius.
const char* const kDiscVertex = R"(
layout(location = 0) in vec2 aCentre;
)" MAZE_VISIBILITY_BIT R"(
uniform bool uLiveOnly;
uniform vec2 uExtent;
uniform vec4 uViewport;
flat out vec2 vCentre;
const vec2 kCorners[3] = vec2[3](vec2(0.0, 2.0), vec2(-1.7320508, -1.0), vec2(1.7320508, -1.0));
void main() {
    int disc = gl_VertexID / 3;
    bool shown = !uLiveOnly || visible(disc);
    vCentre = (aCentre * 0.5 + 0.5) * uViewport.zw + uViewport.xy;
    vec2 corner = aCentre + kCorners[gl_VertexID - 3 * disc] * uExtent;
    gl_Position = shown ? vec4(corner, 0.0, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// A pixel is kept when its centre lies inside the fan's 36-gon. The 36-gon is
// symmetric about both axes and both diagonals, so the centre is folded into
// the first eighth (0 to 45 degrees), where the five rim edges from 0 to 50
// degrees bound it; the 36-gon being convex, a point inside all five is inside.
const char* const kDiscFragment = R"(
flat in vec2 vCentre;
uniform vec2 uRadiusPx;
uniform vec2 uRim[6];
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    vec2 q = abs((gl_FragCoord.xy - vCentre) / uRadiusPx);
    if (q.y > q.x) q = q.yx;
    for (int k = 0; k < 5; ++k) {
        vec2 p0 = uRim[k];
        vec2 edge = uRim[k + 1] - p0;
        if (edge.x * (q.y - p0.y) - edge.y * (q.x - p0.x) < 0.0) discard;
    }
    fragColor = vec4(uColor, 0.5);
}
)";

// One square per node, four corners in node order, its weight on each corner;
// weight 0 (no node there) and a dead node when only the live ones are shown
// fold the square to a point.
const char* const kTintVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in float aWeight;
)" MAZE_VISIBILITY_BIT R"(
uniform bool uLiveOnly;
uniform vec3 uLight;
uniform vec3 uDark;
flat out vec3 vColor;
void main() {
    bool shown = aWeight > 0.5 && (!uLiveOnly || visible(gl_VertexID >> 2));
    vColor = mix(uLight, uDark, (clamp(aWeight, 1.0, 9.0) - 1.0) / 8.0);
    gl_Position = shown ? vec4(aPosition, 0.0, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// The colour comes ready mixed from the vertex stage: weight 1 gives uLight, 5 the midpoint, 9 or
// more uDark. It is passed flat because the four corners of a square carry the same weight.
const char* const kTintFragment = R"(
flat in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 0.5);
}
)";

// Sizes a buffer to at least `bytes` (re-specifying it when it must grow) and
// writes `data` at its start, through a target that is no vertex array's state.
void writeBuffer(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    // Growing drops the old contents, so callers pass the whole data and not a tail. A zero
    // capacity also leads here, which gives a new buffer some storage even when there is nothing
    // to write. After a smaller write the old bytes remain behind it, and the draw counts keep
    // them from being read.
    if (bytes > capacity || capacity == 0) {
        capacity = std::max<std::size_t>(bytes, 16);
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

// Records one tightly packed vec2 attribute at location 0. The element buffer binding is part of
// the vertex array, so `indices` is bound while the array is, and the array is unbound before
// anything else is. Zero suits arrays drawn without indices. The array refers to buffers by name,
// so it stays valid when writeBuffer gives the same buffer larger storage.
void makeArray(GLuint& array, GLuint& buffer, GLuint indices) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Clearing the name makes a repeated call do nothing and lets bufferNames skip the buffer.
void deleteBuffer(GLuint& name) {
    if (name != 0) glDeleteBuffers(1, &name);
    name = 0;
}

void deleteArray(GLuint& name) {
    if (name != 0) glDeleteVertexArrays(1, &name);
    name = 0;
}

}  // namespace

// Makes all GL objects except the tint's. corridorProgram doubles as the mark that this was done;
// destroy() zeroes it, so the next use builds everything again.
void MazeRenderer::ensurePrograms() {
    if (corridorProgram != 0) return;
    corridorProgram = createShaderProgram(withVersionLine(kCorridorVertex), withVersionLine(kFlatFragment));
    discProgram = createShaderProgram(withVersionLine(kDiscVertex), withVersionLine(kDiscFragment));

    // glUniform writes to the program in use, so each program is made current in turn and the
    // caller's is put back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(corridorProgram);
    glUniform1i(glGetUniformLocation(corridorProgram, "uVisible"), kVisibilityUnit);
    glUseProgram(discProgram);
    glUniform1i(glGetUniformLocation(discProgram, "uVisible"), kVisibilityUnit);
    // The fan's rim directions from 0 to 50 degrees: angle k * 2pi / 36 in
    // double, rounded to float, then cos and sin in float, as its vertices
    // are made.
    float rim[2 * kFoldedRimPoints];
    // The last point, k = 5, lies at about 0.8727 radians or 50 degrees, past the 45 degrees that
    // folded pixels reach.
    for (int k = 0; k < kFoldedRimPoints; ++k) {
        const auto angle = static_cast<float>(k * 6.28318530718 / kRimSegments);
        rim[2 * k] = std::cos(angle);
        rim[2 * k + 1] = std::sin(angle);
    }
    glUniform2fv(glGetUniformLocation(discProgram, "uRim"), kFoldedRimPoints, rim);
    glUseProgram(static_cast<GLuint>(previous));

    // The name must exist before makeArray records it in the corridor array; ensureQuadIndices
    // fills the storage later under the same name.
    glGenBuffers(1, &quadIndices);
    makeArray(corridorArray, corridorBuffer, quadIndices);
    makeArray(discArray, discBuffer, 0);
    makeArray(markerArray, markerBuffer, 0);
    glGenTextures(1, &visibilityTexture);
    glBindTexture(GL_TEXTURE_2D, visibilityTexture);
    // Integer textures are complete only with nearest filtering and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // One cleared word gives the texture its first row, so it has storage before any geometry
    // arrives.
    const uint32_t zero = 0;
    writeVisibility(&zero, 1);
}

// Uploads the words from texel (0, 0) on, in rows of 1024. 2500 words need three rows: two go up
// whole and the remaining 452 as part of the third. With no words the texture still gets one row.
void MazeRenderer::writeVisibility(const uint32_t* words, std::size_t count) {
    const std::size_t rows = std::max<std::size_t>((count + kVisibilityWidth - 1) / kVisibilityWidth, 1);
    glBindTexture(GL_TEXTURE_2D, visibilityTexture);
    // The GUI back-end may leave other unpacking rules behind.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // The texture only grows. New storage has undefined contents, but the uploads below write
    // every word of `words`; rows left from a larger maze lie beyond the bits now in use.
    if (rows > visibilityRows) {
        visibilityRows = rows;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, kVisibilityWidth, static_cast<GLsizei>(rows), 0, GL_RED_INTEGER,
                     GL_UNSIGNED_INT, nullptr);
    }
    // Whole rows at once, then the part of the last one.
    const std::size_t fullRows = count / kVisibilityWidth;
    const std::size_t rest = count % kVisibilityWidth;
    if (fullRows > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kVisibilityWidth, static_cast<GLsizei>(fullRows), GL_RED_INTEGER,
                        GL_UNSIGNED_INT, words);
    if (rest > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(fullRows), static_cast<GLsizei>(rest), 1,
                        GL_RED_INTEGER, GL_UNSIGNED_INT, words + fullRows * kVisibilityWidth);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The indices of a few quads are the beginning of those for many, so one buffer serves corridors
// and tint squares and is rewritten only to grow. After 400 quads, a request for 250 returns at
// once.
void MazeRenderer::ensureQuadIndices(std::size_t quads) {
    const std::size_t bytes = quads * kQuadIndexCount * sizeof(uint32_t);
    if (bytes <= quadIndexBytes) return;
    std::vector<uint32_t> indices;
    indices.reserve(quads * kQuadIndexCount);
    appendQuadIndices(indices, 0, quads);
    writeBuffer(quadIndices, quadIndexBytes, indices.data(), bytes);
}

// Leaves the result in `scratch`, which setGeometry and drawDiscs share, so it must be uploaded
// before the next call. Ten centres become 60 floats: two coordinates for each of three corners.
void MazeRenderer::fillCentres(const std::vector<NdcPoint>& centres) {
    // Each centre once per corner of its triangle.
    scratch.resize(centres.size() * 2 * kDiscCorners);
    float* out = scratch.data();
    for (const NdcPoint& c : centres) {
        for (int k = 0; k < kDiscCorners; ++k) {
            *out++ = c.x;
            *out++ = c.y;
        }
    }
}

// Takes counts, bit base, quads and bits from one geometry, because the shaders find a corridor's
// bit by its number alone. Quads of one layout with bits of another would show the wrong
// corridors.
void MazeRenderer::setGeometry(const MazeGeometry& geometry) {
    ensurePrograms();
    corridors = geometry.corridorCount();
    discs = geometry.nodeCount();
    corridorBitBase = static_cast<GLint>(geometry.corridorBitBase());
    ensureQuadIndices(static_cast<std::size_t>(corridors));
    const auto& corners = geometry.corridorCorners();
    writeBuffer(corridorBuffer, corridorBytes, corners.data(), corners.size() * sizeof(NdcPoint));
    fillCentres(geometry.nodeCentres());
    writeBuffer(discBuffer, discBytes, scratch.data(), scratch.size() * sizeof(float));
    updateVisibility(geometry);
}

// Replaces the bits only and returns the bytes sent, 256 for 64 words. Counts and bit base stay as
// setGeometry left them, so `geometry` must still have that layout.
std::size_t MazeRenderer::updateVisibility(const MazeGeometry& geometry) {
    ensurePrograms();
    const auto& words = geometry.visibilityWords();
    writeVisibility(words.data(), words.size());
    return words.size() * sizeof(uint32_t);
}

// The texture stays bound on its own unit, while unit 0 is made active again for code that binds
// textures without choosing a unit.
void MazeRenderer::bindVisibility() const {
    glActiveTexture(GL_TEXTURE0 + kVisibilityUnit);
    glBindTexture(GL_TEXTURE_2D, visibilityTexture);
    glActiveTexture(GL_TEXTURE0);
}

// Needs discProgram in use, since the uniforms go to the current program. The real GL viewport is
// queried because the fragment stage compares against gl_FragCoord, which counts framebuffer
// pixels.
void MazeRenderer::setDiscUniforms(float radius, const ColorRGBA& c, bool liveOnly, const Viewport& vp) const {
    GLint view[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, view);
    const auto w = static_cast<float>(vp.windowWidth);
    const auto h = static_cast<float>(vp.windowHeight);
    // The fan's radii in NDC, formed as its vertices are.
    const float rx = radius / (w / h);
    // Mathematically this is just `radius`; the longer form keeps the same float rounding as the
    // fan. In a 1200 by 800 window a radius of 0.02 gives rx = 0.01333 and ry = 0.02, both 8
    // pixels.
    const float ry = (h / w) * radius * (w / h);
    // NDC spans 2 units, so a pixel is 2 / vw wide and the 0.125 / vw below is a sixteenth of one.
    const auto vw = static_cast<float>(view[2]);
    const auto vh = static_cast<float>(view[3]);
    // The fan lies inside its circumscribed circle; a sixteenth of a pixel
    // beyond it keeps every pixel centre the fan covers inside the triangle.
    glUniform2f(glGetUniformLocation(discProgram, "uExtent"), std::fabs(rx) + 0.125f / vw, std::fabs(ry) + 0.125f / vh);
    glUniform4f(glGetUniformLocation(discProgram, "uViewport"), static_cast<float>(view[0]),
                static_cast<float>(view[1]), vw, vh);
    glUniform2f(glGetUniformLocation(discProgram, "uRadiusPx"), rx * vw * 0.5f, ry * vh * 0.5f);
    glUniform3f(glGetUniformLocation(discProgram, "uColor"), c.r, c.g, c.b);
    glUniform1i(glGetUniformLocation(discProgram, "uLiveOnly"), liveOnly ? 1 : 0);
}

// Draws nothing until the programs exist. liveOnly concerns the discs alone: corridors obey their
// bits either way, and a corridor's bit is set only when both its ends live.
void MazeRenderer::drawMaze(const ColorRGBA& c, float jointRadius, bool liveOnly, const Viewport& vp) {
    if (corridorProgram == 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    bindVisibility();
    if (corridors > 0) {
        glUseProgram(corridorProgram);
        glUniform1i(glGetUniformLocation(corridorProgram, "uBitBase"), corridorBitBase);
        glUniform3f(glGetUniformLocation(corridorProgram, "uColor"), c.r, c.g, c.b);
        glBindVertexArray(corridorArray);
        // The count covers hidden corridors too, since the vertex stage folds them away; a new
        // generation therefore changes no draw call.
        glDrawElements(GL_TRIANGLES, corridors * kQuadIndexCount, GL_UNSIGNED_INT, nullptr);
    }
    if (discs > 0 && jointRadius > 0.0f) {
        glUseProgram(discProgram);
        setDiscUniforms(jointRadius, c, liveOnly, vp);
        glBindVertexArray(discArray);
        glDrawArrays(GL_TRIANGLES, 0, discs * kDiscCorners);
    }
    glBindVertexArray(0);
    glUseProgram(static_cast<GLuint>(previous));
}

// Draws discs at arbitrary maze points through a buffer of their own, so the node centres from
// setGeometry stay intact. The negated comparison turns away a NaN radius along with zero and
// negative ones.
void MazeRenderer::drawDiscs(const std::vector<Point>& centres, float radius, const ColorRGBA& c, const Viewport& vp) {
    if (centres.empty() || !(radius > 0.0f)) return;
    ensurePrograms();
    std::vector<NdcPoint> ndc(centres.size());
    for (std::size_t i = 0; i < centres.size(); ++i)
        ndc[i] = mazeToNdc(vp, centres[i].x, centres[i].y);
    fillCentres(ndc);
    writeBuffer(markerBuffer, markerBytes, scratch.data(), scratch.size() * sizeof(float));
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(discProgram);
    // With liveOnly false the shader's test ends before the bit lookup, so these discs show
    // whatever the visibility bits say.
    setDiscUniforms(radius, c, false, vp);
    glBindVertexArray(markerArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(centres.size() * kDiscCorners));
    glBindVertexArray(0);
    glUseProgram(static_cast<GLuint>(previous));
}

void MazeRenderer::setTint(const std::vector<TintVertex>& vertices) {
    // This has to come first: the tint's vertex array records quadIndices, which is generated
    // there.
    ensurePrograms();
    if (tintProgram == 0) {
        tintProgram = createShaderProgram(withVersionLine(kTintVertex), withVersionLine(kTintFragment));
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(tintProgram);
        glUniform1i(glGetUniformLocation(tintProgram, "uVisible"), kVisibilityUnit);
        glUseProgram(static_cast<GLuint>(previous));
        glGenVertexArrays(1, &tintArray);
        glGenBuffers(1, &tintBuffer);
        glBindVertexArray(tintArray);
        glBindBuffer(GL_ARRAY_BUFFER, tintBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(TintVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(TintVertex),
                              reinterpret_cast<const void*>(offsetof(TintVertex, weight)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    // Four vertices make a square, so 40 give 10. An empty list sets the count to zero, which
    // makes drawTint return early.
    tintSquares = static_cast<int>(vertices.size() / 4);
    ensureQuadIndices(static_cast<std::size_t>(tintSquares));
    writeBuffer(tintBuffer, tintBytes, vertices.data(), vertices.size() * sizeof(TintVertex));
}

// The two colours are uniforms, so they can change from frame to frame without another setTint.
void MazeRenderer::drawTint(const TintColours& colours, bool liveOnly) {
    if (tintProgram == 0 || tintSquares <= 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    bindVisibility();
    glUseProgram(tintProgram);
    glUniform1i(glGetUniformLocation(tintProgram, "uLiveOnly"), liveOnly ? 1 : 0);
    glUniform3f(glGetUniformLocation(tintProgram, "uLight"), colours.light.r, colours.light.g, colours.light.b);
    glUniform3f(glGetUniformLocation(tintProgram, "uDark"), colours.dark.r, colours.dark.g, colours.dark.b);
    glBindVertexArray(tintArray);
    glDrawElements(GL_TRIANGLES, tintSquares * kQuadIndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glUseProgram(static_cast<GLuint>(previous));
}

// Lists only buffers that exist at the moment; the tint's, for example, is missing until the first
// setTint.
std::vector<GLuint> MazeRenderer::bufferNames() const {
    std::vector<GLuint> names;
    for (GLuint n : {corridorBuffer, discBuffer, markerBuffer, quadIndices, tintBuffer})
        if (n != 0) names.push_back(n);
    return names;
}

void MazeRenderer::destroy() {
    if (corridorProgram != 0) glDeleteProgram(corridorProgram);
    if (discProgram != 0) glDeleteProgram(discProgram);
    if (tintProgram != 0) glDeleteProgram(tintProgram);
    corridorProgram = discProgram = tintProgram = 0;
    if (visibilityTexture != 0) glDeleteTextures(1, &visibilityTexture);
    visibilityTexture = 0;
    // Must go back to zero with the texture, or writeVisibility would skip allocating storage for
    // its successor.
    visibilityRows = 0;
    deleteArray(corridorArray);
    deleteArray(discArray);
    deleteArray(markerArray);
    deleteArray(tintArray);
    deleteBuffer(corridorBuffer);
    deleteBuffer(discBuffer);
    deleteBuffer(markerBuffer);
    deleteBuffer(quadIndices);
    deleteBuffer(tintBuffer);
    // The same holds for the buffers: with an old capacity left standing, writeBuffer would write
    // into a new buffer that has no storage.
    corridorBytes = discBytes = markerBytes = quadIndexBytes = tintBytes = 0;
    corridors = discs = tintSquares = 0;
}

// Shows the layer in the caller's framebuffer, from the buffer where possible. While the layer is
// invalid and justChanged is set, it is rendered directly and nothing is kept; the next call, if
// still invalid, fills the buffer. After that an unchanged layer costs only the copy.
void LayerCache::draw(const std::function<void()>& render, float leftNdc) {
    GLint view[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, view);
    if (view[2] <= 0 || view[3] <= 0) return;
    if (!valid && justChanged) {
        justChanged = false;
        render();
        return;
    }
    // The first whole column at or left of leftNdc, and one more for rounding.
    const float column = std::floor((leftNdc + 1.0f) * 0.5f * static_cast<float>(view[2])) - 1.0f;
    // With leftNdc = -0.5 and a width of 1000 the column is 250 - 1 = 249. The cap at 1e9 comes
    // before the conversion because a float beyond the int range has no defined int value; a NaN
    // fails the comparison and gives 0.
    const int left = column > 0.0f ? std::min(static_cast<int>(std::min(column, 1e9f)), view[2]) : 0;
    // Binding the offscreen target replaces the caller's framebuffers, so both names are kept for
    // copyInto.
    GLint drawTarget = 0;
    GLint readTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    // glClear obeys the scissor test, so a rectangle left by the caller would cut the clearing.
    // The test is still off on return.
    glDisable(GL_SCISSOR_TEST);
    const bool resized = target.bind(view[2], view[3]);
    // A partial repaint relies on the rest of the buffer being right, so it needs an unchanged
    // size and left edge; otherwise the full redraw below takes over.
    if (valid && dirty && !resized && cachedLeft == left) {
        // The changed rectangle in whole pixels, a pixel wider on each side for rounding.
        const auto px = [](float ndc, int size) {
            return static_cast<int>(
                std::floor((std::clamp(ndc, -1.0f, 1.0f) + 1.0f) * 0.5f * static_cast<float>(size)));
        };
        // Both upper bounds are exclusive, hence + 2 there against - 1 here. At a width of 800 a
        // change from -0.25 to 0.25 maps to 300 and 500 and repaints columns 299 to 501.
        const int x0 = std::max(left, px(dirtyRect[0], view[2]) - 1);
        const int x1 = std::min(view[2], px(dirtyRect[2], view[2]) + 2);
        const int y0 = std::max(0, px(dirtyRect[1], view[3]) - 1);
        const int y1 = std::min(view[3], px(dirtyRect[3], view[3]) + 2);
        // Empty when the change lies wholly to the left of the cached part.
        if (x1 > x0 && y1 > y0) {
            // The viewport keeps its full size so that shapes land on the same pixels as before;
            // only the scissor limits what is cleared and redrawn. Its origin is 0 because the
            // buffer has no offset of its own.
            glViewport(0, 0, view[2], view[3]);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
            glClear(GL_COLOR_BUFFER_BIT);
            render();
            glDisable(GL_SCISSOR_TEST);
            glViewport(view[0], view[1], view[2], view[3]);
        }
    }
    // Cleared on either path, since a full redraw covers the changed rectangle as well.
    dirty = false;
    if (!valid || resized || cachedLeft != left) {
        glViewport(0, 0, view[2], view[3]);
        glEnable(GL_SCISSOR_TEST);
        glScissor(left, 0, view[2] - left, view[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        render();
        glViewport(view[0], view[1], view[2], view[3]);
        cachedLeft = left;
        valid = true;
    }
    target.copyInto(static_cast<GLuint>(drawTarget), static_cast<GLuint>(readTarget), left, view[0], view[1]);
}

// Collects changes in NDC until the next draw as one bounding rectangle, with x0 <= x1 and y0 <=
// y1 expected. Changes from 0 to 0.1 and from 0.5 to 0.6 become 0 to 0.6, the gap included. An
// invalid layer is going to be redrawn whole, so it ignores the call.
void LayerCache::invalidateRect(float x0, float y0, float x1, float y1) {
    if (!valid) return;
    if (!dirty) {
        dirtyRect[0] = x0;
        dirtyRect[1] = y0;
        dirtyRect[2] = x1;
        dirtyRect[3] = y1;
    } else {
        dirtyRect[0] = std::min(dirtyRect[0], x0);
        dirtyRect[1] = std::min(dirtyRect[1], y0);
        dirtyRect[2] = std::max(dirtyRect[2], x1);
        dirtyRect[3] = std::max(dirtyRect[3], y1);
    }
    dirty = true;
}

void LayerCache::destroy() {
    target.destroy();
    cachedLeft = 0;
    valid = false;
    // The first draw after this renders directly again, and the buffer is made anew only by a
    // later one.
    justChanged = true;
}
