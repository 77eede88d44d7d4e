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
  # The saved-game and settings readers refuse files over 1 MiB, which libFuzzer's default
  # max_len of 4 KB never reaches: a short second run takes inputs up to 2 MiB, from what
  # the first run found and one seed just past the limit.
  case $name in
    savedgame_fuzz | ini_fuzz)
      head -c 1100000 /dev/zero | tr '\0' '\n' >"$work/past-the-limit"
      echo "== $name, inputs up to 2 MiB (5s)"
      "$exe" -max_total_time=5 -max_len=2097152 -rss_limit_mb=2048 -print_final_stats=0 "$work" 2>&1 | tail -n 3
      ;;
    framechat_fuzz)
      # The network frame holds at most 1 MiB of the peer's lines while a box is open; a short
      # second run takes inputs up to 2 MiB, from one seed whose peer passes (the box opens) and
      # then writes 1.2 MB of 4,000-byte lines in 64 KiB packets.
      {
        printf '\015\377#!play 0 0\r\n'
        line=$(head -c 3990 /dev/zero | tr '\0' x)
        for i in $(seq 300); do printf 'held %d %s\r\n' "$i" "$line"; done
      } >"$work/past-the-bound"
      echo "== $name, inputs up to 2 MiB (5s)"
      "$exe" -max_total_time=5 -max_len=2097152 -rss_limit_mb=2048 -print_final_stats=0 "$work" 2>&1 | tail -n 3
      ;;
  esac
  rm -rf "$work"
  ran=$((ran + 1))
done
echo "fuzz: $ran targets ran clean"
