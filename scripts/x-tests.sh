#!/usr/bin/env bash
# Runs the test programs that show windows once more on a real X server: a
# private Xvfb of 1024 x 768 with the openbox window manager for each test
# program, Qt's xcb platform. Faults of painting, mapping and placement that
# the offscreen platform cannot show fail here. Each program has a screen of
# its own: on a shared one the windows of the others (raised, activated as
# they come) lie over its windows and take their focus. The pictures the
# tests keep go to <build>/screenshots-xcb/<test program>/.
#   scripts/x-tests.sh [build] [jobs]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
jobs="${2:-$(nproc)}"
list="$build/gui-tests.txt"
if [ ! -s "$list" ]; then
  echo "no list of window-showing test programs in $list (configure and build first)"
  exit 1
fi
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.txt)"; exit 1; }
done

work="$(mktemp -d /tmp/kelvo-x-tests.XXXXXX)"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
export KELVO_SOURCE_DIR="$(cd "$(dirname "$0")/.." && pwd)"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
shots="$build/screenshots-xcb"
mkdir -p "$shots" "$work/logs"

# Known exceptions: tests written for the offscreen platform that read a
# window's picture or state right after a change, before the window system
# has exposed or restacked the window; on a real display they need to wait
# for it first. Each is left out here (it still runs offscreen) until it does.
declare -A KNOWN_EXCEPTIONS=(
  [platform_ui_tests]="PaintTest.OnPaintRunsWithThePaintedWidgetAtHand:OwnerDrawList.AChangedCellOrAScrolledInColumnIsRepaintedWithItsRow:OwnerDrawList.InvalidateRepaintsTheRowsWithWhatTheProgramHoldsNow"
)

# Runs the command given on a private X server with its window manager;
# the server and the manager go with the command.
with_display() {
  local dir
  dir="$(mktemp -d "$work/display.XXXXXX")"
  # Xvfb picks a free display and names it on the descriptor given.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  local xvfb=$!
  for _ in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:"; cat "$dir/xvfb.log"
    kill "$xvfb" 2>/dev/null || true
    return 1
  fi
  local display=":$(head -n1 "$dir/display")"
  HOME="$dir" DISPLAY="$display" openbox >"$dir/openbox.log" 2>&1 &
  local wm=$!
  sleep 1
  local r=0
  DISPLAY="$display" "$@" || r=$?
  kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  return $r
}

run_one() {
  local program="$1" name
  name="$(basename "$program")"
  mkdir -p "$shots/$name"
  local filter=()
  [ -n "${KNOWN_EXCEPTIONS[$name]:-}" ] && filter=("--gtest_filter=-${KNOWN_EXCEPTIONS[$name]}")
  if KELVO_SCREENSHOTS="$shots/$name" with_display "$program" --gtest_brief=1 "${filter[@]}" >"$work/logs/$name.log" 2>&1; then
    echo "passed  $name"
  else
    echo "FAILED  $name"
    cat "$work/logs/$name.log"
    return 1
  fi
}
export -f run_one with_display
export build shots work
# bash exports no arrays: the function gets the list anew in each shell
export KNOWN_EXCEPTIONS_DECL="$(declare -p KNOWN_EXCEPTIONS)"

status=0
xargs -a "$list" -n1 -P "$jobs" bash -c 'eval "$KNOWN_EXCEPTIONS_DECL"; run_one "$0" >"$work/logs/$(basename "$0").result" 2>&1; r=$?; cat "$work/logs/$(basename "$0").result"; [ $r -eq 0 ] || echo "$0" >>"$work/failed"' || true
# A program that failed among the others runs once more alone: windows that
# compete for the processor under load can miss a deadline.
if [ -s "$work/failed" ]; then
  echo "once more, alone:"
  while read -r program; do
    run_one "$program" || status=1
  done <"$work/failed"
fi
echo "pictures of this run: $shots"
exit $status
