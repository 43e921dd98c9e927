# The browser build with emscripten (scripts/web.sh): WebGL 2 through
# emscripten's OpenGL ES 3 header, its built-in GLFW 3, and Dear ImGui
# compiled from the sources of Debian's imgui source package, which
# scripts/web.sh unpacks into the build folder (MAZE_IMGUI_SOURCE_DIR).
set(MAZE_IMGUI_SOURCE_DIR "" CACHE PATH "Unpacked sources of Dear ImGui 1.86")
if(NOT EXISTS "${MAZE_IMGUI_SOURCE_DIR}/imgui.cpp")
  message(FATAL_ERROR "MAZE_IMGUI_SOURCE_DIR must hold Dear ImGui's sources (scripts/web.sh fetches them)")
endif()

# WebAssembly without its SIMD extension has nothing to vectorise the loops
# marked `omp simd` for; clang says so for each of them.
add_compile_options(-Wno-pass-failed)

add_library(maze_gl INTERFACE)

set(_imgui "${MAZE_IMGUI_SOURCE_DIR}")
add_library(maze_imgui STATIC
  ${_imgui}/imgui.cpp
  ${_imgui}/imgui_draw.cpp
  ${_imgui}/imgui_tables.cpp
  ${_imgui}/imgui_widgets.cpp
  ${_imgui}/misc/cpp/imgui_stdlib.cpp
  ${_imgui}/backends/imgui_impl_glfw.cpp
  ${_imgui}/backends/imgui_impl_opengl3.cpp
  # stb_image_write's implementation, which Debian's libstb holds compiled.
  ${CMAKE_CURRENT_LIST_DIR}/../src/app/web/StbImageWrite.c)
# The OpenGL 3 back-end speaks OpenGL ES 3 (WebGL 2) with this.
target_compile_definitions(maze_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_include_directories(maze_imgui SYSTEM PUBLIC ${_imgui} ${_imgui}/misc/cpp /usr/include/stb)

add_library(maze_gui INTERFACE)
target_link_libraries(maze_gui INTERFACE maze_imgui)

# One self-contained page: WebAssembly and JavaScript inlined in the HTML.
function(maze_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(_shell "${CMAKE_CURRENT_SOURCE_DIR}/src/app/web/shell.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_shell}")
  target_link_options(${target} PRIVATE
    -sUSE_GLFW=3
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sSINGLE_FILE=1
    # Debian's emscripten 3.1.6 cannot run its HTML minifier.
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${_shell}")
endfunction()
