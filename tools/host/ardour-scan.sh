#!/bin/sh
# Loads the plug-in library in Ardour's own VST 2 or VST 3 scanner (a real, independent Linux host) with
# a temporary home, and checks that it exits 0 and indexes YQuandel in its cache; the VST 2 cache must also
# record the editor (has_editor="1"), which the library offers only where it can open the display, so that
# scan needs one (DISPLAY; the VST 3 cache has no editor field). Exit 77 (skipped) when Ardour is not
# installed, except in CI, where that is a failure.
set -u
kind=$1
target=$2
case $kind in
    vst2) name=ardour-vst-scanner ;;
    vst3) name=ardour-vst3-scanner ;;
    *) echo "usage: ardour-scan.sh vst2|vst3 PATH"; exit 2 ;;
esac
scanner=$(ls /usr/lib/ardour*/$name /usr/lib/*/ardour*/$name 2>/dev/null | head -n 1)
if [ -z "$scanner" ]; then
    echo "$name is not installed (package ardour)"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
if [ "$kind" = vst2 ] && [ -z "${DISPLAY:-}" ]; then
    echo "the VST 2 scan checks the editor and needs an X display (DISPLAY)"
    exit 1
fi
home=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$home" "$log"' EXIT
HOME=$home XDG_CACHE_HOME=$home/.cache XDG_CONFIG_HOME=$home/.config \
    LD_LIBRARY_PATH="$(dirname "$scanner")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    timeout 120 "$scanner" -f -v "$target" >"$log" 2>&1
status=$?
cat "$log"
if [ $status -ne 0 ]; then
    echo "$name exited with $status"
    exit 1
fi
# A plug-in the scanner could load is written into its cache under the home; nothing is written on failure.
if ! grep -rqs "YQuandel" "$home"; then
    echo "$name did not index YQuandel"
    exit 1
fi
echo "$name indexed YQuandel:"
grep -rls "YQuandel" "$home"
if [ "$kind" = vst2 ]; then
    if ! grep -rqs 'has_editor="1"' "$home"; then
        echo "$name found no editor in YQuandel"
        exit 1
    fi
    echo "$name found YQuandel's editor"
fi
