#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 600)
# The readers of outside data run under libFuzzer for a short, bounded time.
bash fuzz/run.sh "${FUZZ_SECONDS:-20}"
