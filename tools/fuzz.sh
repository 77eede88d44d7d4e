#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizers' build (tools/sanitize.sh: clang, address and
# undefined-behaviour sanitizers) and runs each for a bounded time on its stored seeds
# (tests/fuzz/corpus/<name>/) and on seeds at its loader's size limit, written by
# fuzz_large_seeds. The targets run side by side, one a core (TESSARO_FUZZ_JOBS sets how
# many), each for its full time. Usage: tools/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${TESSARO_FUZZ_JOBS:-$(nproc)}

tools/sanitize.sh --build fuzz_all
build=build/sanitize

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
large=$scratch/large
mkdir "$large"
"$build/tests/fuzz/fuzz_large_seeds" tests/fuzz/corpus "$large"

# What libFuzzer keeps of a run (the input of a crash, a leak, a slow input) goes here.
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

shopt -s nullglob
# One run of the target $exe named $name; ends the target's job with the report when it fails.
fuzz() {
  local log status=0
  log=$(mktemp -p "$scratch")
  "$exe" -rss_limit_mb=2048 -artifact_prefix="$artifacts/$name-" -print_final_stats=0 "$@" \
    >"$log" 2>&1 || status=$?
  tail -n 3 "$log"
  if [ "$status" -ne 0 ]; then
    # The report, which names the file in $artifacts that holds the input that made it.
    grep -v '^#' "$log" | tail -n 60
    echo "fuzz: $name failed"
    exit 1
  fi
}

# Every run of one target, in a job of its own.
target() {
  local work seeds=() longest
  work=$(mktemp -d -p "$scratch")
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
}

names=()
for exe in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$exe")
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (target >"$scratch/$name.log" 2>&1 && touch "$scratch/$name.ok") &
done
wait

# The targets' reports in their order; a failed one ends the script.
failed=0
for name in "${names[@]}"; do
  if [ -e "$scratch/$name.ok" ]; then
    cat "$scratch/$name.log"
  else
    cat "$scratch/$name.log" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: ${#names[@]} targets ran clean"
