#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on its seed
# corpus (tests/fuzz/corpus/<name>/ when present). Usage: tools/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
TESSARO_WITH_CLANG=1 tools/install-deps.sh
seconds=${1:-20}

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DTESSARO_TESTS=OFF -DTESSARO_BENCH=OFF -DTESSARO_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_all --parallel "$(nproc)"

shopt -s nullglob
ran=0
for exe in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$exe")
  work=$(mktemp -d)
  seeds=()
  [ -d "tests/fuzz/corpus/$name" ] && seeds=("tests/fuzz/corpus/$name")
  echo "== $name (${seconds}s)"
  "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" "${seeds[@]}" 2>&1 | tail -n 3
  rm -rf "$work"
  ran=$((ran + 1))
done
echo "fuzz: $ran targets ran clean"
