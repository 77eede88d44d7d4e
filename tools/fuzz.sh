#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizers' build (tools/sanitize.sh: clang, address and
# undefined-behaviour sanitizers) and runs each for a bounded time on its stored seeds
# (tests/fuzz/corpus/<name>/) and on seeds at its loader's size limit, written by
# fuzz_large_seeds. Usage: tools/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

tools/sanitize.sh --build fuzz_all
build=build/sanitize

large=$(mktemp -d)
trap 'rm -rf "$large"' EXIT
"$build/tests/fuzz/fuzz_large_seeds" tests/fuzz/corpus "$large"

# What libFuzzer keeps of a run (the input of a crash, a leak, a slow input) goes here.
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

shopt -s nullglob
# One run of the target; stops the script with the report when it fails.
fuzz() {
  local log status=0
  log=$(mktemp)
  "$exe" -rss_limit_mb=2048 -artifact_prefix="$artifacts/$name-" -print_final_stats=0 "$@" \
    >"$log" 2>&1 || status=$?
  tail -n 3 "$log"
  if [ "$status" -ne 0 ]; then
    # The report, which names the file in $artifacts that holds the input that made it.
    grep -v '^#' "$log" | tail -n 60 >&2
    echo "fuzz: $name failed" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}

ran=0
for exe in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$exe")
  work=$(mktemp -d)
  seeds=()
  [ -d "tests/fuzz/corpus/$name" ] && seeds+=("tests/fuzz/corpus/$name")
  echo "== $name (${seconds}s)"
  fuzz -max_total_time="$seconds" "$work" "${seeds[@]}"
  # Then a short run from the seeds at the size limit, what the first run found beside them,
  # with inputs as large as the largest seed (libFuzzer would cut each to 4 KiB, or 1 MiB).
  if [ -d "$large/$name" ]; then
    longest=$(find "$large/$name" -type f -printf '%s\n' | sort -n | tail -n 1)
    echo "== $name, inputs up to $longest bytes (5s)"
    fuzz -max_total_time=5 -max_len="$longest" "$work" "$large/$name"
  fi
  rm -rf "$work"
  ran=$((ran + 1))
done
echo "fuzz: $ran targets ran clean"
