// GL object lifetime: rebuilding a mesh keeps exactly one triple alive, an
// immediate disc leaves nothing behind, and a rebuilt mesh still draws.
#include <algorithm>
#include <iterator>
#include <set>

#include "GlHarness.h"
#include "graph/GridBuilders.h"
#include "render/MeshUpload.h"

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
    drawMesh(background, GL_QUADS);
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

TEST_F(GlTest, DrawDiscLeavesNoObjectsBehind) {
    constexpr int kDiscs = 500;
    const std::set<GLuint> buffersBefore = liveBuffers(16);
    const std::set<GLuint> arraysBefore = liveVertexArrays(16);
    for (int k = 0; k < kDiscs; ++k)
        drawDisc(20 + k, 20 + k, 0.02f, {0.0f, 1.0f, 0.0f, 1.0f}, kViewport);
    EXPECT_EQ(liveBuffers(3 * kDiscs), buffersBefore);
    EXPECT_EQ(liveVertexArrays(3 * kDiscs), arraysBefore);
    GLint boundArray = -1, boundBuffer = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
    EXPECT_EQ(boundArray, 0);
    EXPECT_EQ(boundBuffer, 0);
    // And it did draw.
    EXPECT_EQ(Frame::read().atMaze(270, 270), (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace gltest
