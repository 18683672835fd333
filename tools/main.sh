#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the main job: renders a test signal through the
# plug-in library as VST 2 and as VST 3 with the project's own test host, then shows its report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
mkdir -p build/render
build/tools/yqhost sweep build/YQuandel.so build/YQuandel.vst3 build/render
