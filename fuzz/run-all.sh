#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds on its seed corpus
# and its findings, and fails on any finding (crash, leak, timeout over 1 s,
# sanitizer report, failed check).
#
#   bash fuzz/run-all.sh <seconds> [target...]
#
# Builds the targets with clang in build-fuzz/ (FUZZ_BUILD overrides). What a
# run learns goes to build-fuzz/learned/<target>/ and is kept between runs; a
# finding is written to build-fuzz/findings/<target>/. FUZZ_JOBS sets the build
# parallelism (all cores), FUZZ_PARALLEL how many targets run at once (half the cores).
#
# FUZZ_SEED makes a run repeatable: every target starts from its committed
# corpora alone (nothing learned earlier) with that seed and stops after
# FUZZ_RUNS inputs (or the seconds, whichever comes first), so a machine that
# is slower only walks a shorter stretch of the same inputs. CI runs so; look
# for new faults with runs that have no seed and keep what they learn.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${1:?usage: run-all.sh <seconds> [target...]}"
shift
build="${FUZZ_BUILD:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-$(nproc)}"
parallel="${FUZZ_PARALLEL:-$(( $(nproc) / 2 > 2 ? $(nproc) / 2 : 2 ))}"
modules="${FUZZ_MODULES:-platform/base;platform/testing;platform/automation;platform/ui;platform/grid;platform/dao;dbf;tableaccess;cadlink/connect;cadlink/turbocad;heatloss;projects;tables;data;fuzz}"

instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -Wno-overloaded-virtual"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVO_MODULES="$modules" \
  -DCMAKE_C_FLAGS="$instrument" -DCMAKE_CXX_FLAGS="$instrument" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_C_COMPILER_LAUNCHER="$root/fuzz/clang-cp1250" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$root/fuzz/clang-cp1250" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target fuzz_all

if [ "$#" -gt 0 ]; then
  targets=("$@")
else
  read -r -a targets <<<"$(tr ';' ' ' <"$build/fuzz-targets.txt")"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Logs and the targets' scratch files (in memory where the machine has it),
# removed afterwards also where a target died before cleaning up.
base="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
scratch="$(mktemp -d "$base/kelvo-fuzz-run.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tmp"
export TMPDIR="$scratch/tmp"

run_one() {
  local t="$1"
  local learned="$build/learned/$t" findings="$build/findings/$t"
  local repeatable=()
  if [ -n "${FUZZ_SEED:-}" ]; then
    learned="$scratch/learned/$t"
    repeatable=(-seed="$FUZZ_SEED" -runs="${FUZZ_RUNS:-150000}")
  fi
  mkdir -p "$learned" "$findings"
  local corpora=("$learned" "$root/fuzz/corpus/$t")
  [ -d "$root/fuzz/regress/$t" ] && corpora+=("$root/fuzz/regress/$t")
  if "$build/bin/fuzz_$t" -max_total_time="$seconds" "${repeatable[@]}" -timeout=1 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${corpora[@]}" >"$scratch/$t.log" 2>&1; then
    echo "fuzz $t: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$t.log" | grep -o '[0-9]*$') runs"
    return 0
  fi
  echo "fuzz $t: FINDING (input in $findings/)"
  tail -n 60 "$scratch/$t.log"
  return 1
}

failed=0
pids=()
names=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  names+=("$t")
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit "$failed"
