#!/usr/bin/env bash
# What `make run` does after the build: lays out the sample suite folder in the
# user's data folder (only what is missing there; nothing of the user's is ever
# replaced), sets the suite's registry values that are not set yet, and starts
# the project manager on the sample suite folder (the heat-loss program on the
# sample document while the project manager is not built).
set -euo pipefail
build="${1:-build}"
tool="$build/bin/kelvo_suite_data"
built="$build/suite/Kelvo92"
suite="${XDG_DATA_HOME:-$HOME/.local/share}/kelvo92"
prog="$build/bin/HykoMirto"
manager="$build/bin/DomitekMirto"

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

# The project manager takes its structure templates from the folder "Stru"
# beside itself until its settings are confirmed once; point that name at
# this suite folder's templates (a real folder there is left alone).
if [ -x "$manager" ] && { [ -L "$build/bin/Stru" ] || [ ! -e "$build/bin/Stru" ]; }; then
  ln -sfn "$suite/Main/Stru" "$build/bin/Stru"
fi
if [ -x "$manager" ]; then
  prog="$manager"
  document=""
fi
if [ ! -x "$prog" ]; then
  echo "The heat-loss program HykoMirto is not built yet; the suite folder is ready for it."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open."
  echo "To run the program without a display:"
  echo "  QT_QPA_PLATFORM=offscreen $prog ${document:+\"$document\"}"
  exit 1
fi
if [ -n "$document" ]; then
  exec "$prog" "$document"
fi
exec "$prog"
