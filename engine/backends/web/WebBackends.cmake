# The browser's backends, built only by em++ (the `wasm` preset): the OpenGL renderer on WebGL 2
# (OpenGL ES 3.0, which emscripten provides) and the page host (canvas, touch and mouse, frames).
# The store on the page's local storage is part of kiln_storage itself (see engine/CMakeLists.txt).
set(KILN_WEB_STB ${CMAKE_BINARY_DIR}/web-stb)
file(MAKE_DIRECTORY ${KILN_WEB_STB})
foreach(header stb_truetype.h stb_image_write.h)
    if(NOT EXISTS ${KILN_WEB_STB}/${header})
        file(CREATE_LINK /usr/include/stb/${header} ${KILN_WEB_STB}/${header} SYMBOLIC)
    endif()
endforeach()

# The text atlas is baked by the same tool as natively, compiled to JavaScript with direct access to
# the machine's files and run under node.
add_executable(kiln_font_atlas ${CMAKE_SOURCE_DIR}/tools/font-atlas/main.cpp
                               ${CMAKE_SOURCE_DIR}/tools/font-atlas/StbTrueType.cpp)
target_include_directories(kiln_font_atlas SYSTEM PRIVATE ${KILN_WEB_STB})
target_link_options(kiln_font_atlas PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
set(kiln_atlas_dir ${CMAKE_BINARY_DIR}/generated/backends/gl)
add_custom_command(OUTPUT ${kiln_atlas_dir}/FontAtlasData.inc
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${kiln_atlas_dir}
                   COMMAND node --no-experimental-fetch $<TARGET_FILE:kiln_font_atlas> ${KILN_FONT_FILE}
                           ${kiln_atlas_dir}/FontAtlasData.inc
                   DEPENDS kiln_font_atlas ${KILN_FONT_FILE}
                   COMMENT "Baking the text atlas from ${KILN_FONT_FILE}")

file(GLOB kiln_gl_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backends/gl/*.cpp)
add_library(kiln_backend_gl STATIC ${kiln_gl_sources} ${kiln_atlas_dir}/FontAtlasData.inc)
target_include_directories(kiln_backend_gl PUBLIC ${CMAKE_SOURCE_DIR}/engine PRIVATE ${kiln_atlas_dir})
target_include_directories(kiln_backend_gl SYSTEM PRIVATE ${KILN_WEB_STB})
target_link_libraries(kiln_backend_gl PUBLIC Kiln::render Kiln::ui Kiln::particles PRIVATE varnholt_warnings)
add_library(Kiln::backend_gl ALIAS kiln_backend_gl)

file(GLOB kiln_web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backends/web/*Host*.cpp
     ${CMAKE_SOURCE_DIR}/engine/backends/web/DrawingScale.cpp)
if(kiln_web_sources)
    add_library(kiln_backend_web STATIC ${kiln_web_sources})
    target_include_directories(kiln_backend_web PUBLIC ${CMAKE_SOURCE_DIR}/engine)
    target_link_libraries(kiln_backend_web PUBLIC Kiln::backend_gl Kiln::input Kiln::core
                          PRIVATE varnholt_warnings)
    add_library(Kiln::backend_web ALIAS kiln_backend_web)
    include(${CMAKE_CURRENT_LIST_DIR}/WebAudio.cmake) # sound and vibration
endif()
