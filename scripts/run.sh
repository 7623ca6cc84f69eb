#!/usr/bin/env bash
# Starts the suite's entry program from the build tree.
set -euo pipefail
build="${1:-build}"
prog="$build/bin/HykoMirto"
if [ ! -x "$prog" ]; then
  echo "The heat-loss program is not part of this build yet; nothing to start."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)."
  echo "Run it offscreen with: QT_QPA_PLATFORM=offscreen $prog"
  exit 1
fi
exec "$prog" "$@"
