// Dear ImGui's OpenGL 3 back-end saves the GL state before it draws and
// restores it after. In the browser each query waits for the GPU process to
// finish every command before it, which in the first frames (shaders and the
// font texture still being prepared) costs tens of milliseconds a frame. The
// page compiles the back-end with its two query functions renamed to these:
// state that the program sets itself before it relies on it, or that it sets
// once and never changes, is answered without asking; the rest is asked.
#include <GLES3/gl3.h>
#include <emscripten/html5.h>

extern "C" {

void mazeGuiGetIntegerv(GLenum name, GLint* data) {
    switch (name) {
    case GL_ACTIVE_TEXTURE:  // the program always sets unit 0 back
        data[0] = GL_TEXTURE0;
        return;
    case GL_VIEWPORT: {  // the frame sets the whole drawing buffer just before the GUI draws
        int width = 0;
        int height = 0;
        emscripten_webgl_get_drawing_buffer_size(emscripten_webgl_get_current_context(), &width, &height);
        data[0] = 0;
        data[1] = 0;
        data[2] = width;
        data[3] = height;
        return;
    }
    case GL_SCISSOR_BOX:  // the program sets its box whenever it enables the test
        data[0] = data[1] = data[2] = data[3] = 0;
        return;
    case GL_BLEND_SRC_RGB:  // the program's one blend function, set at start-up
    case GL_BLEND_SRC_ALPHA:
        data[0] = GL_SRC_ALPHA;
        return;
    case GL_BLEND_DST_RGB:
    case GL_BLEND_DST_ALPHA:
        data[0] = GL_ONE_MINUS_SRC_ALPHA;
        return;
    case GL_BLEND_EQUATION_RGB:
    case GL_BLEND_EQUATION_ALPHA:
        data[0] = GL_FUNC_ADD;
        return;
    default:
        glGetIntegerv(name, data);
    }
}

GLboolean mazeGuiIsEnabled(GLenum capability) {
    switch (capability) {
    case GL_CULL_FACE:  // never enabled by the program
    case GL_DEPTH_TEST:
    case GL_STENCIL_TEST:
    case GL_SCISSOR_TEST:  // disabled again after each use
        return GL_FALSE;
    default:
        return glIsEnabled(capability);
    }
}

}  // extern "C"
