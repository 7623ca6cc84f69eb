#!/usr/bin/env bash
# `make run` builds the programs, the libraries and plug-ins they load and the
# suite folder, and no test program, benchmark or fuzz target; `make test`
# builds everything. Read from what make itself would do (dry runs), so a
# target list or a link that drags a test in shows here.
set -euo pipefail
src="$1"
build="$2"
make="${3:-make}"
fail() { echo "FAIL: $*"; exit 1; }

run_cmds="$("$make" -n -s -C "$src" run BUILD="$build" JOBS=1)"
test_cmds="$("$make" -n -s -C "$src" test BUILD="$build" JOBS=1)"

run_build="$(grep -e '--build' <<<"$run_cmds" || true)"
[ "$(grep -c . <<<"$run_build")" = 1 ] || fail "make run should build once, it runs: $run_cmds"
grep -q -e '--target' <<<"$run_build" || fail "make run builds every target: $run_build"
test_build="$(grep -e '--build' <<<"$test_cmds" || true)"
[ -n "$test_build" ] || fail "make test builds nothing: $test_cmds"
if grep -q -e '--target' <<<"$test_build"; then fail "make test builds only some targets: $test_build"; fi
grep -q "scripts/run.sh" <<<"$run_cmds" || fail "make run does not start the suite: $run_cmds"

# the targets named after --target, up to the next option
targets="$(sed -e 's/.*--target[ =]//' -e 's/ -.*//' <<<"$run_build")"
built="$("$make" -n -C "$build" $targets 2>/dev/null | grep -o 'Built target [A-Za-z0-9_]*' | sed 's/Built target //' | sort -u)"
[ -n "$built" ] || fail "no target is built for: $targets"

for needed in HykoMirto DomitekMirto Sorn Zavo Zelvor KNTCAD80 KelvoData120 suite_data; do
  grep -qx "$needed" <<<"$built" || fail "make run does not build $needed"
done
programs="HykoMirto DomitekMirto Sorn Zavo kelvo_suite_data"
extra=""
while read -r exe; do
  [ -n "$exe" ] || continue
  grep -qx "$exe" <<<"$built" || continue
  case " $programs " in *" $exe "*) ;; *) extra="$extra $exe" ;; esac
done < "$build/executables.txt"
[ -z "$extra" ] || fail "make run also builds:$extra"
echo "make run builds: $(tr '\n' ' ' <<<"$built")"
