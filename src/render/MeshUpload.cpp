#include "render/MeshUpload.h"

#include <algorithm>

namespace {

// Builds a fresh triple from the arrays: vertex array bound first so that the
// index buffer is recorded in it, and unbound before the index buffer.
MeshBuffers createMesh(const MeshData& data) {
    MeshBuffers mesh;
    mesh.vao = std::make_shared<VAO>();
    mesh.vao->bind();
    mesh.vbo = std::make_shared<VBO>(data.vertices.data(),
                                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)));
    mesh.ebo = std::make_shared<EBO>(data.indices.data(),
                                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)));
    mesh.vao->linkAttribute(*mesh.vbo, 0, 2, GL_FLOAT, sizeof(Vertex), 0);
    mesh.vao->linkAttribute(*mesh.vbo, 1, 3, GL_FLOAT, sizeof(Vertex), 2 * sizeof(float));
    VAO::unbind();
    VBO::unbind();
    EBO::unbind();
    return mesh;
}

}  // namespace

void uploadMesh(MeshBuffers& target, const MeshData& data) {
    MeshBuffers fresh = createMesh(data);
    target.destroy();
    target = std::move(fresh);
}

void drawMesh(const MeshBuffers& mesh, GLenum mode) {
    if (mesh.empty()) return;
    mesh.vao->bind();
    glDrawElements(mode, mesh.ebo->indexCount, GL_UNSIGNED_INT, nullptr);
    VAO::unbind();
}

void drawDiscBatch(const MeshBuffers& mesh, int discCount) {
    if (mesh.empty() || discCount <= 0) return;
    mesh.vao->bind();
    for (int first = 0; first < discCount; first += kDiscsPerChunk) {
        const int count = std::min(kDiscsPerChunk, discCount - first);
        const std::uintptr_t offset =
            static_cast<std::uintptr_t>(first) * kDiscVertexCount * sizeof(Vertex);
        mesh.vao->linkAttribute(*mesh.vbo, 0, 2, GL_FLOAT, sizeof(Vertex), offset);
        mesh.vao->linkAttribute(*mesh.vbo, 1, 3, GL_FLOAT, sizeof(Vertex), offset + 2 * sizeof(float));
        glDrawElements(GL_TRIANGLES, count * kDiscIndexCount, GL_UNSIGNED_INT, nullptr);
    }
    VAO::unbind();
}

void drawDisc(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp) {
    MeshBuffers disc = createMesh(discMeshData(px, py, radius, color, vp));
    drawMesh(disc, GL_TRIANGLES);
    disc.destroy();
}
