# kiln_backend(NAME [SOURCES files...] [PUBLIC deps...] [PRIVATE deps...] [SYSTEM_INCLUDES dirs...]):
# one platform backend = one folder engine/backends/NAME = one static library kiln_backend_NAME
# (Kiln::backend_NAME). Its sources are the folder's .cpp files unless SOURCES names them. A platform
# picks its backends by which of them it builds and links; no module's source list changes by platform.
function(kiln_backend name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE;SYSTEM_INCLUDES")
    set(sources ${arg_SOURCES})
    if(NOT sources)
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backends/${name}/*.cpp)
    endif()
    add_library(kiln_backend_${name} STATIC ${sources})
    target_include_directories(kiln_backend_${name} PUBLIC ${CMAKE_SOURCE_DIR}/engine)
    if(arg_SYSTEM_INCLUDES)
        target_include_directories(kiln_backend_${name} SYSTEM PRIVATE ${arg_SYSTEM_INCLUDES})
    endif()
    target_link_libraries(kiln_backend_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE} varnholt_warnings)
    add_library(Kiln::backend_${name} ALIAS kiln_backend_${name})
endfunction()

# kiln_font_atlas(TARGET): bakes the text atlas from KILN_FONT_FILE and KILN_BOLD_FONT_FILE (its bold
# weight) with tools/font-atlas at build time
# and compiles it into TARGET (as FontAtlasData.inc on its private include path). The tool is built for
# the machine that builds; under em++ it becomes JavaScript with direct access to the machine's files,
# run by node.
function(kiln_font_atlas target)
    add_executable(kiln_font_atlas ${CMAKE_SOURCE_DIR}/tools/font-atlas/main.cpp
                                   ${CMAKE_SOURCE_DIR}/tools/font-atlas/StbTrueType.cpp)
    target_include_directories(kiln_font_atlas SYSTEM PRIVATE ${KILN_STB_DIR})
    target_link_libraries(kiln_font_atlas PRIVATE varnholt_warnings)
    if(EMSCRIPTEN)
        target_link_options(kiln_font_atlas PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
        set(run node --no-experimental-fetch $<TARGET_FILE:kiln_font_atlas>)
    else()
        set(run kiln_font_atlas)
    endif()
    set(dir ${CMAKE_BINARY_DIR}/generated/${target})
    add_custom_command(OUTPUT ${dir}/FontAtlasData.inc
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND ${run} ${KILN_FONT_FILE} ${KILN_BOLD_FONT_FILE} ${dir}/FontAtlasData.inc
                       DEPENDS kiln_font_atlas ${KILN_FONT_FILE} ${KILN_BOLD_FONT_FILE}
                       COMMENT "Baking the text atlas from ${KILN_FONT_FILE}")
    target_sources(${target} PRIVATE ${dir}/FontAtlasData.inc)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
