# Every target of ours compiles with these; warnings are errors.
add_library(varnholt_warnings INTERFACE)
target_compile_options(varnholt_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic -Werror)
