#!/usr/bin/env bash
# Runs a command where a window can open: on a virtual X screen with Mesa's software
# renderer when Xvfb is installed (the same picture on every machine), else on the
# desktop's own display. With neither, the window test is skipped (exit 77).
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$@"
fi
echo "window test skipped: no display and no xvfb-run (scripts/setup installs xvfb)" >&2
exit 77
