#!/usr/bin/env bash
# Runs a program with a display: the one there is, else a virtual one from xvfb-run. With neither it
# runs as it is (the render tests that need OpenGL then skip themselves), or, when the first argument
# is --or-skip, exits with 77, which ctest reports as skipped.
set -euo pipefail
skip=false
if [ "${1:-}" = "--or-skip" ]; then
    skip=true
    shift
fi
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
    # Programs under test start side by side: beginning the search for a free display number at one of
    # this process's own keeps two of them from taking the same number.
    exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" "$@"
fi
if $skip; then
    echo "no display and no xvfb-run: skipped"
    exit 77
fi
exec "$@"
