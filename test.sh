#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test through CTest.
# Extra arguments go to ctest (for example: ./test.sh -L unit).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

build=build/test
# Optimised, with debug information and with assertions left on.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g" \
      -DTESSARO_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

cd "$build"
# GUI tests open real windows: give them a virtual display of their own.
exec ../../tools/xvfb.sh 1280x1024x24 ctest --output-on-failure --parallel "$(nproc)" "$@"
