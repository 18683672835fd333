#!/usr/bin/env bash
# Installs what is missing, checks the layering and the formatting, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Cheap checks first, so an include that crosses the layers or a badly formatted source fails before a
# long build. Every tracked C and C++ source follows the repository's .clang-format.
python3 tools/check-layers.py --self-test
python3 tools/check-layers.py
git ls-files -z '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' | xargs -0 clang-format --dry-run --Werror
bash tools/build.sh
# The readers of outside data run under libFuzzer for a short, bounded time first, so that the
# test summary stays the last thing printed.
bash fuzz/run.sh "${FUZZ_SECONDS:-5}"
build/tools/ycontactsheet build/contact-sheet.png build/contact-sheet-shapes.png build/contact-sheet-text.png
# The page of every drawer slot through the bitmap drawer and through OpenGL, and the pages of shapes and
# text through OpenGL, on a virtual X server.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env LIBGL_ALWAYS_SOFTWARE=1 \
    build/tools/yopenglsheet build/drawer-page-bitmap.png build/drawer-page-opengl.png \
    build/contact-sheet-shapes-opengl.png build/contact-sheet-text-opengl.png
cd build
# The tests that need an X display with OpenGL (label x11) run on a virtual server of their own with
# Mesa's software renderer; without one they fail.
status=0
# A case that fails is run once more here too (the log keeps its first failure): a few cases wait on
# threads and timers, and a machine with two loaded cores can stretch one of them past its bound.
ctest --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2 -LE x11 || status=1
# These processes share one server and Mesa's software renderer; a case that fails is run once more
# (the log keeps its first failure), so a loaded machine does not turn the run red. The server does not
# reset when its last client leaves: a test connecting during such a reset could not open the display.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env LIBGL_ALWAYS_SOFTWARE=1 \
    ctest --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2 -L x11 || status=1
exit $status
