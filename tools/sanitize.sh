#!/usr/bin/env bash
# Runs the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then the
# thread, lock, event, timer, frame, equalizer, curve worker, effect-base and shape-parameter concurrency
# tests, the library's message thread and the race test through the built library's entries under
# ThreadSanitizer (build-tsan/). Exits non-zero when any sanitizer reports or any test fails; prints the
# figures of both runs at the end.
#   JOBS=2 bash tools/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Every test executable of a configured build folder.
test_targets() {
    cmake --build "$1" --target help | sed -n 's/^\.\.\. \([a-z]*_tests\)$/\1/p'
}

# A report fails the test that caused it: no recovery, a stack for every report.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYQ_SANITIZE=ON "${launcher[@]}" >/dev/null
mapfile -t targets < <(test_targets build-asan)
# The test host and the library it drives run under the sanitizers too; Ardour's scanners are outside
# programs that cannot load an instrumented library, so they stay with the plain build.
cmake --build build-asan -j "$jobs" --target "${targets[@]}" yqhost YQuandel setup-package
asan_log=build-asan/sanitize-ctest.log
asan_status=0
# FFTW and Mesa's GL libraries keep memory until the process ends; unloaded with the plug-in library it
# would count as lost at every unload, so the host check and the editor walks keep them resident (the
# sanitizer's runtime must come first).
resident="$(gcc -print-file-name=libasan.so)"
for library in libfftw3f.so.3 libfftw3.so.3 libGL.so.1 libGLX_mesa.so.0 libGLEW.so.2.2; do
    resident+=" $(ldconfig -p | awk -v l="$library" '$1 == l && /x86-64/ && !found {print $NF; found = 1}')"
done
# The tests that need an X display with OpenGL (label x11) run on a virtual server, as in tools/test.sh;
# the installed package's end-to-end test ends in Ardour's scanner, so it stays with the plain build too.
# Each part runs whatever the one before it found.
(
    cd build-asan
    status=0
    ctest -j "$jobs" --timeout 600 --output-on-failure -LE x11 -E '^(ardour_|yqhost_check$)' || status=1
    LD_PRELOAD="$resident" ctest --timeout 600 --output-on-failure -R '^yqhost_check$' || status=1
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env LIBGL_ALWAYS_SOFTWARE=1 LD_PRELOAD="$resident" \
        ctest -j "$jobs" --timeout 600 --output-on-failure -L x11 -E '^(ardour_|setup_end_to_end$)' || status=1
    exit $status
) 2>&1 | tee "$asan_log" || asan_status=$?

tsan_flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$tsan_flags" -DCMAKE_CXX_FLAGS="$tsan_flags" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
# The tests of threads, locks, events, timers, the block frame, the equalizer, the signal generators'
# curve worker, and the effect base's learning, list edits, state loads, locks, processing beside running
# blocks, the MIDI settings window beside MIDI on a second thread, beside host program changes that load
# the states A to H and beside states saved on the host's thread, the MIDI reset editor beside notes, the
# meters panel beside fed meters and the sub-system windows beside states loaded and saved on the host's
# thread; the library's message thread and the race test through both entries of the built library, the
# VST 2 edit queue between an editor thread and an audio thread, and the product's LFO shape beside its
# blocks with its parameters written from two threads, by executable.
declare -A tsan_filters=(
    [core_tests]='YThread*:YLock*:YLocker*:YMutex*:YSemaphore*:YERWLock*:YSpinLock*:YEvent*:YTimer*:YRunLoop*'
    [plugin_tests]='YAudioPlugin*:YScheduledEventList*'
    [dsp_tests]='YEqualizer*:YSignalGeneratorBlockUpdateTest.*'
    [effectbase_tests]='LearnTest.*:ControllerEditorRaceTest.*:ControllerEditorProgramChangeTest.*:ProcessingTest.*:YMIDIResetProcessorEditorRaceTest.*:YAudioEffectPluginToAudioPluginAdapterStateTest.*:YAudioEffectPluginToAudioPluginAdapterLocksTest.*:YMetersPanelRaceTest.*:YSubSystemWindowsRaceTest.*'
    [formats_tests]='YMessageThread*:YLibraryRace*:YVSTEditQueue*'
    [product_tests]='YQuandelShapeChangeTest.*:YQuandelShapeWritersRaceTest.*'
)
cmake --build build-tsan -j "$jobs" --target "${!tsan_filters[@]}" YQuandel
tsan_status=0
tsan_summary=()
for exe in core_tests plugin_tests dsp_tests effectbase_tests formats_tests product_tests; do
    log=build-tsan/sanitize-$exe.log
    status=0
    (cd build-tsan/tests && YQ_TEST_DATA="$PWD/../../tests/data" "./$exe" --gtest_filter="${tsan_filters[$exe]}") \
        >"$log" 2>&1 || status=$?
    tsan_summary+=("$exe: $(grep -E '^\[==========\] .* ran' "$log" | tail -1 | sed 's/^\[==========\] //')," \
        "$(grep -c 'WARNING: ThreadSanitizer' "$log" || true) ThreadSanitizer reports, exit $status")
    [ "$status" -eq 0 ] || tsan_status=$status
done

echo
echo "== AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)"
grep -E 'tests passed|tests failed' "$asan_log" || true
echo "== ThreadSanitizer (build-tsan/)"
printf '%s %s\n' "${tsan_summary[@]}"
[ "$asan_status" -eq 0 ] && [ "$tsan_status" -eq 0 ]
