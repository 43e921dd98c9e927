// Upload and draw of the plain meshes (background and the path quads): the
// only code that turns MeshData into GL objects.
#pragma once

#include "render/Gl.h"

#include "render/GlObjects.h"
#include "render/MeshData.h"

// Replaces the contents of `target` with the data, deleting the GL objects
// it held before.
void uploadMesh(MeshBuffers& target, const MeshData& data);
// Puts the data into `target`'s own buffers (created on first use), growing
// their storage only when the data no longer fits: no GL object per update.
void updateMesh(MeshBuffers& target, const MeshData& data);
// Binds the vertex array, draws all indices with `mode`, unbinds.
void drawMesh(const MeshBuffers& mesh, GLenum mode);
// The same for the first `indexCount` indices only (at most all of them).
void drawMeshPrefix(const MeshBuffers& mesh, GLenum mode, std::uint32_t indexCount);
// Indices [first, end) only (clipped to those there are).
void drawMeshRange(const MeshBuffers& mesh, GLenum mode, std::uint32_t first, std::uint32_t end);
