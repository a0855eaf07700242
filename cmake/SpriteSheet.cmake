# The vector rasteriser and sheet packer of tools/sprite-sheet: a library for the baking tool and for the
# tests that compare a drawing with how the renderer draws it.
set(kiln_sprite_tool ${CMAKE_SOURCE_DIR}/tools/sprite-sheet)
add_library(kiln_vector_art STATIC ${kiln_sprite_tool}/Outline.cpp ${kiln_sprite_tool}/Picture.cpp
                                   ${kiln_sprite_tool}/VectorDrawing.cpp ${kiln_sprite_tool}/SheetPacking.cpp)
target_include_directories(kiln_vector_art PUBLIC ${kiln_sprite_tool})
target_link_libraries(kiln_vector_art PUBLIC nlohmann_json::nlohmann_json PRIVATE varnholt_warnings)
add_executable(kiln_sprite_sheet ${kiln_sprite_tool}/main.cpp)
target_link_libraries(kiln_sprite_sheet PRIVATE kiln_vector_art varnholt_warnings)
if(EMSCRIPTEN) # the tool then runs under node, with direct access to the machine's files
    target_link_options(kiln_sprite_sheet PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
endif()

# kiln_sprite_sheet(TARGET MANIFEST): bakes the sprite sheet that MANIFEST lists (tools/sprite-sheet) at
# build time and compiles it into TARGET, as SpriteSheetData.inc on its private include path. Every JSON
# file beside the manifest counts as one of its drawings.
function(kiln_sprite_sheet target manifest)
    if(EMSCRIPTEN)
        set(run node --no-experimental-fetch $<TARGET_FILE:kiln_sprite_sheet>)
    else()
        set(run kiln_sprite_sheet)
    endif()
    get_filename_component(folder ${manifest} DIRECTORY)
    file(GLOB drawings CONFIGURE_DEPENDS ${folder}/*.json)
    set(dir ${CMAKE_BINARY_DIR}/generated/${target})
    add_custom_command(OUTPUT ${dir}/SpriteSheetData.inc
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND ${run} ${manifest} ${dir}/SpriteSheetData.inc
                       DEPENDS kiln_sprite_sheet ${drawings}
                       COMMENT "Baking the sprite sheet of ${target} from ${manifest}")
    target_sources(${target} PRIVATE ${dir}/SpriteSheetData.inc)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
