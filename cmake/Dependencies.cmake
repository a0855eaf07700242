# Header-only libraries (GLM, nlohmann/json, fmt in header-only mode) so that the same code builds for
# WebAssembly; SQLite only in the native storage backend.
find_package(glm QUIET CONFIG)
if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
endif()
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_XYZW_ONLY=0 GLM_ENABLE_EXPERIMENTAL)

find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
add_library(varnholt_fmt INTERFACE)
target_link_libraries(varnholt_fmt INTERFACE fmt::fmt-header-only)

find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
if(VARNHOLT_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(VARNHOLT_BENCH)
    find_package(benchmark REQUIRED)
endif()
