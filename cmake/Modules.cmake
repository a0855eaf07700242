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

# family_library(NAME ROOT DEPS...): a framework, pool or game library from a folder tree at ROOT,
# included as "ROOT/..." through a private include root that holds only the allowed families.
function(family_library name root)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
    add_library(${name} STATIC ${sources})
    set(inc ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${inc})
    foreach(family ${root} ${FAMILY_SEES_${root}})
        if(NOT EXISTS ${inc}/${family})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${family} ${inc}/${family} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${name} PUBLIC ${inc})
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE varnholt_warnings)
endfunction()

# kiln_tests(NAME DIR LIBS...): one test program from the .cpp files in tests/DIR.
function(kiln_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main varnholt_warnings)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "VARNHOLT_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()
