// GL object lifetime: rebuilding a mesh keeps exactly one triple alive, a
// rebuilt mesh still draws, drawing and updating the maze create nothing, and
// an offscreen target keeps its two objects across frames and sizes.
#include <algorithm>
#include <iterator>
#include <set>

#include "GlHarness.h"
#include "graph/GridBuilders.h"
#include "render/MazeRenderer.h"
#include "render/MeshUpload.h"
#include "render/OffscreenTarget.h"
#include "render/WideLines.h"

namespace gltest {
namespace {

std::set<GLuint> minus(const std::set<GLuint>& a, const std::set<GLuint>& b) {
    std::set<GLuint> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

TEST_F(GlTest, RebuildingAMeshKeepsThreeLiveObjects) {
    constexpr int kRebuilds = 10000;
    const std::set<GLuint> buffersBefore = liveBuffers(16);
    const std::set<GLuint> arraysBefore = liveVertexArrays(16);

    // A path that grows by one point per rebuild, as the walked path does, and
    // the corridors of a full grid in between.
    const auto g = createOrthogonalGridGraph(13, 13, false, 50, 1u);
    const MeshData corridors = mazeLinesMeshData(*g, {1.0f, 1.0f, 1.0f, 1.0f}, kViewport);
    std::vector<Point> walk;
    MeshBuffers mesh;
    GLuint firstVao = 0, firstVbo = 0, firstEbo = 0;
    for (int k = 0; k < kRebuilds; ++k) {
        walk.push_back({50 + 50 * (k % 13), 50 + 50 * ((k / 13) % 13)});
        uploadMesh(mesh, k % 2 ? corridors : pathMeshData(walk, {1.0f, 0.0f, 0.0f, 1.0f}, kViewport));
        if (k == 0) firstVao = mesh.vao->id, firstVbo = mesh.vbo->id, firstEbo = mesh.ebo->id;
    }
    ASSERT_FALSE(mesh.empty());
    EXPECT_EQ(mesh.ebo->indexCount, static_cast<int32_t>(corridors.indices.size()));

    const std::set<GLuint> newBuffers = minus(liveBuffers(3 * kRebuilds), buffersBefore);
    const std::set<GLuint> newArrays = minus(liveVertexArrays(3 * kRebuilds), arraysBefore);
    EXPECT_EQ(newBuffers, (std::set<GLuint>{mesh.vbo->id, mesh.ebo->id}));
    EXPECT_EQ(newArrays, std::set<GLuint>{mesh.vao->id});
    // The first build is gone unless the driver handed its names out again.
    if (firstVao != mesh.vao->id) {
        EXPECT_FALSE(glIsVertexArray(firstVao));
    }
    for (GLuint first : {firstVbo, firstEbo}) {
        if (first != mesh.vbo->id && first != mesh.ebo->id) {
            EXPECT_FALSE(glIsBuffer(first));
        }
    }

    // The last build draws with the index buffer its vertex array recorded,
    // even with another index buffer bound outside it.
    GLuint stray = 0;
    glGenBuffers(1, &stray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stray);
    const uint32_t zeros[2] = {0, 0};
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof zeros, zeros, GL_STATIC_DRAW);
    MeshBuffers background;
    uploadMesh(background, backgroundMeshData(kViewport, {29.0f / 255.0f, 29.0f / 255.0f, 29.0f / 255.0f, 1.0f}));
    drawMesh(background, GL_TRIANGLES);
    background.destroy();
    glLineWidth(25.0f);
    drawMesh(mesh, GL_LINES);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &stray);
    const Frame f = Frame::read();
    EXPECT_EQ(f.atMaze(75, 50), kWhitePx);       // corridor between the first two nodes
    EXPECT_EQ(f.atMaze(650, 625), kWhitePx);     // and between the last two
    EXPECT_EQ(f.atMaze(75, 75), kBackgroundPx);  // inside a cell

    mesh.destroy();
    EXPECT_EQ(minus(liveBuffers(3 * kRebuilds), buffersBefore), std::set<GLuint>{});
    EXPECT_EQ(minus(liveVertexArrays(3 * kRebuilds), arraysBefore), std::set<GLuint>{});
}

// Markers every frame, a new generation's bits and path updates reuse the
// objects they have: after the first use no buffer or vertex array appears.
TEST_F(GlTest, DrawingAndUpdatesCreateNoObjects) {
    constexpr int kRounds = 500;
    auto g = createOrthogonalGridGraph(13, 13, false, 50, 1u);
    MazeGeometry geometry;
    geometry.build(*g, 25, kViewport);
    geometry.updateVisibility(*g);
    MazeRenderer renderer;
    renderer.setGeometry(geometry);
    MeshBuffers path;
    std::vector<Point> points{{50, 50}};
    renderer.drawDiscs({{50, 50}, {650, 650}}, 0.02f, {0.0f, 1.0f, 0.0f, 1.0f}, kViewport);
    updateMesh(path, pathQuadsMeshData(points, 3.0f, {1.0f, 0.0f, 0.0f, 1.0f}, kViewport));
    const std::set<GLuint> buffersBefore = liveBuffers(16);
    const std::set<GLuint> arraysBefore = liveVertexArrays(16);
    for (int k = 0; k < kRounds; ++k) {
        g->node(1 + k % 160).setAlive(k % 2 == 0);
        geometry.updateVisibility(*g);
        renderer.updateVisibility(geometry);
        renderer.drawMaze({1.0f, 1.0f, 1.0f, 1.0f}, 25.0f / 720.0f, true, kViewport);
        points.push_back({50 + k % 600, 50});
        updateMesh(path, pathQuadsMeshData(points, 3.0f, {1.0f, 0.0f, 0.0f, 1.0f}, kViewport));
        drawMesh(path, GL_TRIANGLES);
        renderer.drawDiscs({{20 + k, 20 + k}, {650, 650}}, 0.02f, {0.0f, 1.0f, 0.0f, 1.0f}, kViewport);
    }
    EXPECT_EQ(liveBuffers(3 * kRounds), buffersBefore);
    EXPECT_EQ(liveVertexArrays(3 * kRounds), arraysBefore);
    GLint boundArray = -1, boundBuffer = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
    EXPECT_EQ(boundArray, 0);
    EXPECT_EQ(boundBuffer, 0);
    // And it did draw.
    EXPECT_EQ(Frame::read().atMaze(20 + kRounds - 1, 20 + kRounds - 1), (Rgb{0, 255, 0}));
    // destroy() releases every buffer and the visibility texture the renderer held.
    const std::vector<GLuint> held = renderer.bufferNames();
    EXPECT_EQ(held.size(), 4u);
    const GLuint texture = renderer.visibilityTextureName();
    EXPECT_TRUE(glIsTexture(texture));
    renderer.destroy();
    path.destroy();
    for (GLuint name : held)
        EXPECT_FALSE(glIsBuffer(name)) << name;
    EXPECT_FALSE(glIsTexture(texture));
}

// One framebuffer and one render buffer however often and at whatever size it
// is bound; the copy shows its columns from the one asked for at the place
// asked for, and leaves the frame's bindings as given; destroy() frees both.
TEST_F(GlTest, OffscreenTargetKeepsTwoObjectsAndCopiesFromAColumn) {
    constexpr int kFrames = 100;
    const std::set<GLuint> framebuffersBefore = liveFramebuffers(16);
    const std::set<GLuint> renderbuffersBefore = liveRenderbuffers(16);
    OffscreenTarget target;
    for (int k = 0; k < kFrames; ++k) {
        const bool resized = k == 0 || k == kFrames / 2;
        EXPECT_EQ(target.bind(k < kFrames / 2 ? 64 : 32, 16), resized) << "frame " << k;
    }
    EXPECT_EQ(minus(liveFramebuffers(2 * kFrames), framebuffersBefore).size(), 1u);
    EXPECT_EQ(minus(liveRenderbuffers(2 * kFrames), renderbuffersBefore).size(), 1u);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    glViewport(0, 0, target.width(), target.height());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glViewport(0, 0, kWidth, kHeight);
    target.copyInto(0, 0, 8, kPanelWidth, 0);
    GLint drawBinding = -1, readBinding = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    EXPECT_EQ(drawBinding, 0);
    EXPECT_EQ(readBinding, 0);
    const Frame f = Frame::read();
    constexpr Rgb kRedPx{255, 0, 0};
    const int bottom = kHeight - 1;
    EXPECT_EQ(f.atMaze(8, bottom), kRedPx);
    EXPECT_EQ(f.atMaze(31, bottom - 15), kRedPx);
    EXPECT_EQ(f.atMaze(7, bottom), kWhitePx);       // left of the column copied from
    EXPECT_EQ(f.atMaze(32, bottom), kWhitePx);      // right of the target
    EXPECT_EQ(f.atMaze(8, bottom - 16), kWhitePx);  // above it

    target.destroy();
    EXPECT_EQ(minus(liveFramebuffers(2 * kFrames), framebuffersBefore), std::set<GLuint>{});
    EXPECT_EQ(minus(liveRenderbuffers(2 * kFrames), renderbuffersBefore), std::set<GLuint>{});
}

}  // namespace
}  // namespace gltest
