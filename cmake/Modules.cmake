# kiln_module(NAME DEPS...): one engine module = one folder engine/NAME = one static library kiln_NAME.
# Its sources are every .cpp in the folder; its include root is engine/ alone, so the engine can never
# reach framework or game headers. Tests for it live in tests/engine/NAME and form kiln_NAME_tests.
function(kiln_module name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${name}/*.cpp)
    if(sources)
        add_library(kiln_${name} STATIC ${sources})
        target_include_directories(kiln_${name} PUBLIC ${CMAKE_SOURCE_DIR}/engine)
        set(scope PUBLIC)
    else()
        add_library(kiln_${name} INTERFACE)
        target_include_directories(kiln_${name} INTERFACE ${CMAKE_SOURCE_DIR}/engine)
        set(scope INTERFACE)
    endif()
    target_link_libraries(kiln_${name} ${scope} glm::glm varnholt_fmt ${ARGN})
    if(sources)
        target_link_libraries(kiln_${name} PRIVATE varnholt_warnings)
    endif()
    add_library(Kiln::${name} ALIAS kiln_${name})
endfunction()

# family_library(NAME ROOT DEPS... [LEAVING_OUT SUB...] [OPTIONAL SUB...]): a framework, pool or game
# library from a folder tree at ROOT, included as "ROOT/..." through a private include root that holds
# only the allowed families. The sub-folders after LEAVING_OUT are neither compiled nor reachable through
# the include root: they are libraries of their own (the game's play and tools libraries). Those after
# OPTIONAL are not compiled unless added with family_part (parts that need a backend).
function(family_library name root)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LEAVING_OUT;OPTIONAL")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
    foreach(sub ${arg_LEAVING_OUT} ${arg_OPTIONAL})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${root}/${sub}/")
    endforeach()
    if(NOT sources)
        set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    set(inc ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${inc})
    family_link(${inc} ${root} "${arg_LEAVING_OUT}")
    foreach(family ${FAMILY_SEES_${root}})
        family_link(${inc} ${family} "")
    endforeach()
    target_include_directories(${name} PUBLIC ${inc})
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS} PRIVATE varnholt_warnings)
endfunction()

# family_link(INC FOLDER LEAVING_OUT): makes the source folder FOLDER reachable as INC/FOLDER. With sub-folders
# to leave out, INC/FOLDER is a real folder holding a link to each of the others.
function(family_link inc folder leaving_out)
    set(at ${inc}/${folder})
    get_filename_component(parent ${at} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT leaving_out)
        if(NOT EXISTS ${at})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${at} SYMBOLIC)
        endif()
        return()
    endif()
    if(IS_SYMLINK ${at})
        file(REMOVE ${at}) # made by an earlier configure as a link to the whole folder
    endif()
    file(MAKE_DIRECTORY ${at})
    file(GLOB entries RELATIVE ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${folder}/*)
    foreach(entry ${entries})
        list(FIND leaving_out ${entry} left_out)
        if(left_out EQUAL -1 AND NOT EXISTS ${at}/${entry})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${entry} ${at}/${entry} SYMBOLIC)
        elseif(NOT left_out EQUAL -1 AND IS_SYMLINK ${at}/${entry})
            file(REMOVE ${at}/${entry})
        endif()
    endforeach()
endfunction()

# family_part(NAME ROOT SUB DEPS...): adds the optional part ROOT/SUB of the library NAME to it (the
# sources of ROOT/SUB itself, not of its sub-folders), with the libraries it needs.
function(family_part name root sub)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/${sub}/*.cpp)
    target_sources(${name} PRIVATE ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# kiln_tests(NAME DIR LIBS... [LEAVING_OUT SUB...]): one test program from the .cpp files in tests/DIR,
# leaving out those in the sub-folders named (the tests of a library of their own).
function(kiln_tests name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LEAVING_OUT")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    foreach(sub ${arg_LEAVING_OUT})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${dir}/${sub}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main varnholt_warnings)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "VARNHOLT_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()
