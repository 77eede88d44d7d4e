#!/usr/bin/env bash
# The sanitizers' build: clang with the address and undefined-behaviour sanitizers on every
# library, test, tool and fuzz target (plus libFuzzer's coverage, so that tools/fuzz.sh uses the
# same build). A memory fault, a leak or undefined behaviour in our code stops the program that
# met it, and the test or the build step fails; leaks in the system's libraries are suppressed by
# tools/sanitize/lsan.supp.
#
# Usage: tools/sanitize.sh [ctest arguments]     builds everything and runs the tests
#        tools/sanitize.sh --build [targets]      only builds (everything, or the targets)
# The build is in build/sanitize. TESSARO_SANITIZE_JOBS sets the build's and the tests' jobs;
# TESSARO_SANITIZE_TESTS="app widgets" builds and runs only the tests of those folders of tests/
# (with the game's executable, which the app tests start).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
TESSARO_WITH_CLANG=1 tools/install-deps.sh

# Undefined behaviour halts like a memory fault does; leaks are looked for at every exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:check_initialization_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize/lsan.supp:print_suppressions=0"

# Warnings are ./test.sh's business (g++, -Werror): clang names a few others that are no fault.
# Line tables are all the sanitizers' reports need to name files, lines and functions.
jobs=${TESSARO_SANITIZE_JOBS:-$(nproc)}
build=build/sanitize
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DTESSARO_SANITIZE=ON -DTESSARO_FUZZ=ON -DTESSARO_TESTS=ON -DTESSARO_BENCH=OFF \
  -DTESSARO_WERROR=OFF >/dev/null

if [ "${1:-}" = --build ]; then
  shift
  targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  exec cmake --build "$build" --parallel "$jobs" "${targets[@]}"
fi
folders=(${TESSARO_SANITIZE_TESTS:-})
if [ ${#folders[@]} -eq 0 ]; then
  cmake --build "$build" --parallel "$jobs"
else
  targets=(tessaro3d)
  for folder in "${folders[@]}"; do targets+=("tests/$folder/all"); done
  cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
fi

# Mesa's driver is unloaded at exit, before the leak check: what it still holds from its own
# globals would then show as leaks of unknown code. Loaded from the start, it stays, so the check
# sees those globals, and names its frames in any report.
for driver in /usr/lib/*/dri/swrast_dri.so; do
  [ -e "$driver" ] && export LD_PRELOAD="$driver"
done

cd "$build"
# One display for all the folders' tests; a folder's failure does not stop the others.
exec "$root/tools/xvfb.sh" 1280x1024x24 bash -c '
  jobs=$1
  shift
  dirs=(${TESSARO_SANITIZE_TESTS:-.})
  status=0
  for dir in "${dirs[@]}"; do
    [ "$dir" = . ] || dir=tests/$dir
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "$@" || status=1
  done
  exit $status' sanitize "$jobs" "$@"
