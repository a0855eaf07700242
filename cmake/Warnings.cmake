# Every target of ours compiles with these; warnings are errors.
add_library(varnholt_warnings INTERFACE)
target_compile_options(varnholt_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic -Werror)
if(EMSCRIPTEN)
    # The browser toolchain's C++ library ships coroutines only in their experimental header (see
    # engine/time/Coroutine.hpp), which its compiler flags as deprecated.
    target_compile_options(varnholt_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
