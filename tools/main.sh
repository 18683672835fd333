#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the main job: the benchmarks of the
# framework's building blocks, until the plug-in itself can be driven through a format entry.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
for b in build/bench/*_bench; do
    [ -x "$b" ] || continue
    echo "== $b"
    "$b" --benchmark_min_time=0.05
done
