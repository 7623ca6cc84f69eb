#!/usr/bin/env bash
# What `make run` does after the build: lays out the sample suite folder in the
# user's data folder (only what is missing there; nothing of the user's is ever
# replaced), sets the suite's registry values that are not set yet, and starts
# the heat-loss program on the sample document.
set -euo pipefail
build="${1:-build}"
tool="$build/bin/kelvo_suite_data"
built="$build/suite/Kelvo92"
suite="${XDG_DATA_HOME:-$HOME/.local/share}/kelvo92"
prog="$build/bin/HykoMirto"

if [ ! -x "$tool" ] || [ ! -d "$built" ]; then
  echo "The suite folder is not part of this build ($tool or $built is missing)."
  exit 1
fi
"$tool" install "$built" "$suite"
document="$("$tool" document "$suite")"
# The heat-loss program starts the table editor as "Sorn_<language>" in its
# data folder; point that name at the built editor once it exists.
editor="$suite/Main/Hyko/Data/Sorn_Cz"
if [ -x "$build/bin/Sorn" ] && [ ! -e "$editor" ] && [ ! -L "$editor" ]; then
  ln -s "$(cd "$build/bin" && pwd)/Sorn" "$editor"
fi
echo "Sample document: $document"

if [ ! -x "$prog" ]; then
  echo "The heat-loss program HykoMirto is not built yet; the suite folder is ready for it."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open."
  echo "To run the program without a display:"
  echo "  QT_QPA_PLATFORM=offscreen $prog \"$document\""
  exit 1
fi
exec "$prog" "$document"
