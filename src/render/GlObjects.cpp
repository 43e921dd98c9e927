/*
 * Uploads vertex and index data to GL and records its layout in vertex arrays. Constructors
 * allocate exactly the data's size; later writes share one helper that reuses that storage.
 * Binding calls change GL's current state, so their order matters.
 */
#include "render/GlObjects.h"

namespace {

// Capacity never shrinks: with 100 bytes held, writing 60 leaves the last 40 stale, while 120
// reallocates. Zero bytes only bind the buffer, which stays bound afterwards.
void writeStorage(GLenum target, GLuint id, GLsizeiptr& capacity, const void* data, GLsizeiptr byteSize) {
    glBindBuffer(target, id);
    if (byteSize > capacity) {
        capacity = byteSize;
        glBufferData(target, byteSize, data, GL_DYNAMIC_DRAW);
    } else if (byteSize > 0) {
        glBufferSubData(target, 0, byteSize, data);
    }
}

}  // namespace

VBO::VBO(const void* data, GLsizeiptr byteSize) : capacity(byteSize) {
    glGenBuffers(1, &id);
    glBindBuffer(GL_ARRAY_BUFFER, id);
    glBufferData(GL_ARRAY_BUFFER, byteSize, data, GL_STATIC_DRAW);
}
void VBO::bind() const { glBindBuffer(GL_ARRAY_BUFFER, id); }
void VBO::unbind() { glBindBuffer(GL_ARRAY_BUFFER, 0); }
void VBO::destroy() { glDeleteBuffers(1, &id); }

void VBO::write(GLenum target, const void* data, GLsizeiptr byteSize) {
    writeStorage(target, id, capacity, data, byteSize);
}

// Indices take 4 bytes each, so 24 bytes give a count of 6.
EBO::EBO(const void* data, GLsizeiptr byteSize) : indexCount(static_cast<int32_t>(byteSize / 4)), capacity(byteSize) {
    glGenBuffers(1, &id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, byteSize, data, GL_STATIC_DRAW);
}
void EBO::write(GLenum target, const void* data, GLsizeiptr byteSize) {
    writeStorage(target, id, capacity, data, byteSize);
    indexCount = static_cast<int32_t>(byteSize / 4);
}
// The index binding belongs to the bound vertex array, so calling this while one is bound detaches
// its indices.
void EBO::unbind() { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0); }
void EBO::destroy() { glDeleteBuffers(1, &id); }

VAO::VAO() { glGenVertexArrays(1, &id); }
void VAO::bind() const { glBindVertexArray(id); }
void VAO::unbind() { glBindVertexArray(0); }
void VAO::destroy() { glDeleteVertexArrays(1, &id); }

void VAO::linkAttribute(const VBO& vbo, GLuint layout, GLuint components, GLenum type, GLsizei stride,
                        std::uintptr_t offset) const {
    vbo.bind();
    glEnableVertexAttribArray(layout);
    // Captures the buffer bound to GL_ARRAY_BUFFER, so the unbind below leaves the attribute
    // intact.
    glVertexAttribPointer(layout, static_cast<GLint>(components), type, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    VBO::unbind();
}

void MeshBuffers::destroy() {
    if (vao) vao->destroy();
    if (vbo) vbo->destroy();
    if (ebo) ebo->destroy();
    vao.reset();
    vbo.reset();
    ebo.reset();
}
