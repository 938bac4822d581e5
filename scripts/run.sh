#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANTA_BUILD_TESTS=OFF -DKELVANTA_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)"
exec build/kelvanta-audio "$@"
