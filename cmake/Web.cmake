# The browser build with emscripten (scripts/web.sh): WebGL 2 through
# emscripten's OpenGL ES 3 header, its built-in GLFW 3, and Dear ImGui
# compiled from the sources of Debian's imgui source package, which
# scripts/web.sh unpacks into the build folder (MAZE_IMGUI_SOURCE_DIR).
set(MAZE_IMGUI_SOURCE_DIR "" CACHE PATH "Unpacked sources of Dear ImGui 1.86")
if(NOT EXISTS "${MAZE_IMGUI_SOURCE_DIR}/imgui.cpp")
  message(FATAL_ERROR "MAZE_IMGUI_SOURCE_DIR must hold Dear ImGui's sources (scripts/web.sh fetches them)")
endif()

# The page is downloaded before it runs: optimised for size, with link-time
# optimisation across the core, the app and ImGui (measured: the page is a
# fifth smaller than at -O3 and as quick to its first frame and through its
# frames; -Oz saves 3 % more and gains nothing else). The desktop build keeps
# its own flags.
set(MAZE_WEB_OPTIMIZE "-Os" CACHE STRING "Optimisation flag of the page's code")
option(MAZE_WEB_LTO "Link-time optimisation of the page" ON)
foreach(_lang C CXX)
  set(CMAKE_${_lang}_FLAGS_RELEASE "${MAZE_WEB_OPTIMIZE} -DNDEBUG")
endforeach()
if(MAZE_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()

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
  ${CMAKE_CURRENT_LIST_DIR}/../src/app/web/StbImageWrite.c
  ${CMAKE_CURRENT_LIST_DIR}/../src/app/web/GuiGlState.cpp)
# The back-end's state queries, answered where the program knows the answer.
set_source_files_properties(${_imgui}/backends/imgui_impl_opengl3.cpp PROPERTIES
  COMPILE_DEFINITIONS "glGetIntegerv=mazeGuiGetIntegerv;glIsEnabled=mazeGuiIsEnabled")
# The OpenGL 3 back-end speaks OpenGL ES 3 (WebGL 2) with this.
target_compile_definitions(maze_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_include_directories(maze_imgui SYSTEM PUBLIC ${_imgui} ${_imgui}/misc/cpp /usr/include/stb)

# stb_image's PNG decoder for maze pictures (Debian's libstb holds it
# compiled for the desktop); the page needs no other format.
add_library(maze_stb_image STATIC ${CMAKE_CURRENT_LIST_DIR}/../src/app/web/StbImage.c)
target_include_directories(maze_stb_image SYSTEM PUBLIC /usr/include/stb)

add_library(maze_gui INTERFACE)
target_link_libraries(maze_gui INTERFACE maze_imgui)

# One self-contained page, maze.html: emscripten writes the shell, its
# JavaScript and the WebAssembly as three files (target.html, .js, .wasm), and
# pack_page.py inlines the JavaScript and the WebAssembly, gzipped, which the
# shell inflates in the browser (DecompressionStream) while compiling it.
function(maze_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME "${target}-parts")
  set(_web "${CMAKE_CURRENT_SOURCE_DIR}/src/app/web")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_web}/shell.html")
  target_link_options(${target} PRIVATE
    -sUSE_GLFW=3
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    # The program uses WebGL 2 itself only: no extension is switched on, each
    # of which costs a call when the context is made.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # Debian's emscripten 3.1.6 cannot run its HTML minifier.
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${_web}/shell.html")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND /usr/bin/python3 ${_web}/pack_page.py $<TARGET_FILE:${target}> ${CMAKE_CURRENT_BINARY_DIR}/${target}.html
    COMMENT "Packing ${target}.html" VERBATIM)
endfunction()
