#!/usr/bin/env bash
# Runs a render test program with a display: the one there is, else a virtual one from xvfb-run. With
# neither it runs as it is, and the tests that need OpenGL skip themselves.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null 2>&1; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
