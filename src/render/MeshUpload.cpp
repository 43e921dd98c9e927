/*
 * Turns CPU vertex and index arrays into GL buffers and draws them as indexed primitives. Creation
 * goes through one helper, which both the replacing upload and the first in-place update use;
 * later updates rewrite the existing buffers under the same vertex array. The draw functions bind
 * that array, issue one indexed call and unbind it again.
 */
#include "render/MeshUpload.h"

#include <algorithm>
#include <cstdint>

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
    // Byte offsets into the 20-byte vertex: position at 0, colour at 8 after two floats. Locations
    // 0 and 1 must match the layout qualifiers of the vertex stage in Shader.cpp.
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
    // The replacement is complete before the old objects go, and the move then hands its ownership
    // to the target.
    target.destroy();
    target = std::move(fresh);
}

void drawMesh(const MeshBuffers& mesh, GLenum mode) {
    if (mesh.empty()) return;
    mesh.vao->bind();
    glDrawElements(mode, mesh.ebo->indexCount, GL_UNSIGNED_INT, nullptr);
    VAO::unbind();
}

void drawMeshPrefix(const MeshBuffers& mesh, GLenum mode, std::uint32_t indexCount) {
    drawMeshRange(mesh, mode, 0, indexCount);
}

void drawMeshRange(const MeshBuffers& mesh, GLenum mode, std::uint32_t first, std::uint32_t end) {
    if (mesh.empty()) return;
    // The comparison runs in 64 bits because the unsigned bounds meet a signed count. With 30
    // indices, first 12 and end 40, stop becomes 30, so 18 indices are drawn from byte offset 48.
    // A range that is empty after clipping draws nothing.
    const auto stop = std::min<std::int64_t>(end, mesh.ebo->indexCount);
    if (stop <= static_cast<std::int64_t>(first)) return;
    mesh.vao->bind();
    glDrawElements(mode, static_cast<GLsizei>(stop - first), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    VAO::unbind();
}

void updateMesh(MeshBuffers& target, const MeshData& data) {
    if (target.empty()) {
        target = createMesh(data);
        return;
    }
    const auto vertexBytes = static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex));
    const auto indexBytes = static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t));
    // The copy-write target belongs to no vertex array, so no binding of a
    // mesh is disturbed.
    target.vbo->write(GL_COPY_WRITE_BUFFER, data.vertices.data(), vertexBytes);
    target.ebo->write(GL_COPY_WRITE_BUFFER, data.indices.data(), indexBytes);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}
