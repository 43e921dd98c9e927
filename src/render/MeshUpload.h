// Upload, draw and immediate discs: the only code that turns mesh data into
// GL objects.
#pragma once

#include <GL/glew.h>

#include "render/GlObjects.h"
#include "render/MeshData.h"

// Replaces the contents of `target` with the data, deleting the GL objects
// it held before.
void uploadMesh(MeshBuffers& target, const MeshData& data);
// Binds the vertex array, draws all indices with `mode`, unbinds.
void drawMesh(const MeshBuffers& mesh, GLenum mode);
// Draws `discCount` discs uploaded from fillJointDiscs: chunk by chunk, the
// attributes point at the chunk's first vertex and the shared index list is
// drawn, so the triangles and their order are those of one plain mesh.
void drawDiscBatch(const MeshBuffers& mesh, int discCount);
// Creates, draws and deletes a disc mesh at once (the markers).
void drawDisc(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp);
