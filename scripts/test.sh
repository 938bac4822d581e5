#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite. Then builds the
# operation controller's tests once more with ThreadSanitizer and runs them:
# they are the ones that cross threads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKELVANTA_SANITIZE=ON
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DKELVANTA_TSAN=ON -DKELVANTA_BUILD_BENCH=OFF
cmake --build build-tsan -j"$(nproc)" --target ui_operation_controller
ctest --test-dir build-tsan --output-on-failure -R '^ui_operation_controller$'
