#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
# The readers of outside data run under libFuzzer for a short, bounded time first, so that the
# test summary stays the last thing printed.
bash fuzz/run.sh "${FUZZ_SECONDS:-20}"
build/tools/ycontactsheet build/contact-sheet.png
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600
