// Thin wrappers around the three GL objects of an indexed mesh, and the triple
// that holds one of each. A wrapper never deletes its GL object on its own:
// only destroy() does, which every rebuild and the shutdown call.
#pragma once

#include "render/Gl.h"

#include <cstdint>
#include <memory>

class VBO {
public:
    VBO(const void* data, GLsizeiptr byteSize);
    void bind() const;
    static void unbind();
    void destroy();
    // Writes the data through `target`, growing the storage only when it does
    // not fit (see updateMesh).
    void write(GLenum target, const void* data, GLsizeiptr byteSize);
    GLuint id = 0;
    GLsizeiptr capacity = 0;
};

class EBO {
public:
    EBO(const void* data, GLsizeiptr byteSize);
    static void unbind();
    void destroy();
    // As VBO::write; indexCount becomes byteSize / 4.
    void write(GLenum target, const void* data, GLsizeiptr byteSize);
    GLuint id = 0;
    int32_t indexCount = 0;
    GLsizeiptr capacity = 0;
};

class VAO {
public:
    VAO();
    void bind() const;
    static void unbind();
    void destroy();
    // Records one attribute in the currently bound vertex array.
    void linkAttribute(const VBO& vbo, GLuint layout, GLuint components, GLenum type, GLsizei stride,
                       std::uintptr_t offset) const;
    GLuint id = 0;
};

struct MeshBuffers {
    std::shared_ptr<VAO> vao;
    std::shared_ptr<VBO> vbo;
    std::shared_ptr<EBO> ebo;

    bool empty() const { return !vao; }
    // Deletes the GL objects held (vertex array, then vertex and index
    // buffer) and leaves the triple empty.
    void destroy();
};
