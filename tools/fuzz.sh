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
ran=0
for exe in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$exe")
  work=$(mktemp -d)
  seeds=()
  [ -d "tests/fuzz/corpus/$name" ] && seeds+=("tests/fuzz/corpus/$name")
  [ -d "$large/$name" ] && seeds+=("$large/$name")
  # Inputs may grow as large as the largest seed (libFuzzer would cut every input to 1 MiB).
  longest=4096
  if [ ${#seeds[@]} -gt 0 ]; then
    largest=$(find "${seeds[@]}" -type f -printf '%s\n' | sort -n | tail -n 1)
    [ "${largest:-0}" -gt "$longest" ] && longest=$largest
  fi
  echo "== $name (${seconds}s, inputs up to $longest bytes)"
  status=0
  "$exe" -max_total_time="$seconds" -max_len="$longest" -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$name-" -print_final_stats=0 "$work" "${seeds[@]}" \
    >"$work.log" 2>&1 || status=$?
  tail -n 3 "$work.log"
  if [ "$status" -ne 0 ]; then
    # The report, which names the file in $artifacts that holds the input that made it.
    grep -v '^#' "$work.log" | tail -n 60 >&2
    echo "fuzz: $name failed" >&2
    rm -rf "$work" "$work.log"
    exit 1
  fi
  rm -rf "$work" "$work.log"
  ran=$((ran + 1))
done
echo "fuzz: $ran targets ran clean"
