#!/bin/sh
# Installs YQuandel for real: runs the built package's setup as administrator with HOME, the data folders
# and the system folders inside one temporary root, clicks through its wizard with XTest (xdotool), saves
# a picture of every page, then checks the installed files and records and lets Ardour's VST 2 scanner
# index the installed library. The folder of the documentation texts is read-only when the installation
# starts (setup runs without the right to override file permissions): the question about the first text
# is answered "Ignore", the one about the next "Yes" once the folder is writable again; the first text is
# then left out and every other one installed. Last it starts the installed copy again, uninstalls
# through its window and checks that the files, the data and the record are gone and that it reported a
# complete removal. Needs a display (label x11). Exit 77 (skipped) without administrator rights or
# xdotool, except in CI, where a missing xdotool is a failure.
#   setup-e2e.sh SETUP SCREENSHOT_FOLDER ARDOUR_SCAN_SCRIPT
set -u
# A display of its own: the clicks move the pointer, which other tests on a shared server must not see.
if [ -z "${YQ_SETUP_E2E_DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env YQ_SETUP_E2E_DISPLAY=1 sh "$0" "$@"
fi
setup=$1
shots=$2
scan=$3
if [ "$(id -u)" != 0 ]; then
    echo "needs administrator rights: a plain start relaunches through pkexec"
    exit 77
fi
if ! command -v setpriv >/dev/null 2>&1; then
    echo "setpriv is not installed (package util-linux)"
    exit 77
fi
if ! command -v xdotool >/dev/null 2>&1; then
    echo "xdotool is not installed (package xdotool)"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
root=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
mkdir -p "$root/home" "$shots"
export HOME="$root/home" YQ_USER_DATA_HOME="$root/home/.local/share" YQ_GLOBAL_DATA_HOME="$root/global"
export YQ_SYSTEM_ROOT="$root/system"
unset PKEXEC_UID SUDO_UID XDG_DATA_HOME
fail() {
    echo "FAILED: $*"
    cat "$root/log" 2>/dev/null
    exit 1
}

# The documentation texts go into a folder that cannot be written yet; root writes anywhere, so setup runs
# without the capabilities that override file permissions.
docs="$YQ_GLOBAL_DATA_HOME/Vornaxis/Data/DocEffects"
mkdir -p "$docs"
chmod 555 "$docs"
setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search \
    "$setup" root >"$root/log" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "YQuandel installer" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "the wizard's window did not appear"

# Saves the window as setup-<name>.png.
shot() {
    sleep 1
    python3 "$(dirname "$0")/xshot.py" "$window" "$shots/setup-$1.png" || echo "no picture of $1"
}
# Clicks the middle of the button bar: "Next >" while three buttons show, "Exit" when it stands alone.
press() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 22)) click 1
}

# Waits up to 30 seconds for the program to end after its last window was closed.
closed() {
    for i in $(seq 1 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 1
    done
    kill -0 "$pid" 2>/dev/null && fail "$1 did not close"
    pid=
}

for page in onstart configuration components directories; do
    shot "$page"
    press
done
wizard=$window

# Waits up to 60 seconds for a question box other than the one given and makes it the window.
question() {
    for i in $(seq 1 60); do
        for id in $(xdotool search --onlyvisible --name "^Question$" 2>/dev/null); do
            if [ "$id" != "$1" ]; then
                window=$id
                return 0
            fi
        done
        sleep 1
    done
    fail "no question about a file that cannot be written appeared"
}
# Clicks button $1 of $2 in the bottom row of the question box.
answer() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH * (2 * $1 - 1) / (2 * $2))) $((Y + HEIGHT - 16)) click 1
}
# The first text: Ignore (the third of Yes, No, Ignore).
question ""
first=$window
shot question-ignore
answer 3 3
# The next text: the folder becomes writable, then Yes tries again.
question "$first"
chmod 755 "$docs"
shot question-try-again
answer 1 3
window=$wizard

# The installation runs on the processing page, then the success page shows.
for i in $(seq 1 120); do
    [ -n "$(find "$root/system" -name setup.state 2>/dev/null)" ] && break
    sleep 1
done
shot onsuccess
press
closed "the wizard"

vst2=$(find "$root/system" -path "*/vst/YQuandel.so" | head -n 1)
vst3=$(find "$root/system" -path "*/vst3/YQuandel.vst3" | head -n 1)
state=$(find "$root/system" -name setup.state | head -n 1)
[ -n "$vst2" ] || fail "YQuandel.so is not in a VST 2 folder"
[ -n "$vst3" ] || fail "YQuandel.vst3 is not in a VST 3 folder"
[ -n "$state" ] || fail "setup.state was not written"
[ "$state" = "$root/system/opt/Vornaxis/YQuandel/setup.state" ] || fail "setup.state is not in {programfiles}: $state"
[ -x "$(dirname "$state")/setup.app/Contents/MacOS/setup.bin" ] || fail "the installer's copy is missing"
echo "installed: $vst2 $vst3 $state"
# The installed libraries are the shipped ones, without debug information.
for library in "$vst2" "$vst3/Contents/x86_64-linux/YQuandel.so"; do
    readelf -S -W "$library" | grep -q ' \.debug_info ' && fail "$library holds debug information"
done
sh "$scan" vst2 "$vst2" || fail "Ardour's VST 2 scanner did not index the installed library"
records=$(find "$root/global" -name YInstallations.dat | head -n 1)
[ -n "$records" ] || fail "YInstallations.dat was not written"
grep -q YQuandel "$records" || fail "the installation is not recorded"
# The data in "{data}", where the plug-in looks: documentation texts, style packages, the product's
# factory presets, active presets and colour schemes.
data="$YQ_GLOBAL_DATA_HOME/Vornaxis"
datafiles="$data/Data/DocEffects/DTAGS.txt $data/YTexturedStyles/settings.xml $data/YTexturedStyles/Default.ystyle
    $data/YQuandel/YQuandelpresets.xml $data/YQuandel/YQuandelpresets.active
    $data/YQuandel/StyleSettings_Defaultpresets.xml"
for file in $datafiles; do
    [ -f "$file" ] || fail "$file was not installed"
done
# Exactly one text was left out, the one answered "Ignore"; the one tried again and all others are there.
log="$YQ_USER_DATA_HOME/Vornaxis/InstallerLog.txt"
[ "$(grep -c "^File could NOT been created. Ignoring.$" "$log")" = 1 ] || fail "not exactly one file was ignored"
ignored=$(awk '/^Rewriting file /{path = substr($0, 16)} /^File could NOT been created. Ignoring.$/{print path}' "$log")
case "$ignored" in
"$docs"/*) ;;
*) fail "the ignored file is not a documentation text: $ignored" ;;
esac
[ -e "$ignored" ] && fail "the ignored file $ignored was installed"
source=$(dirname "$0")/../../installer/package/DocEffects
for text in "$source"/*.txt; do
    installed="$docs/$(basename "$text")"
    [ "$installed" = "$ignored" ] && continue
    [ -f "$installed" ] || fail "$installed was not installed after the question"
done
datafiles=$(for file in $datafiles; do [ "$file" = "$ignored" ] || echo "$file"; done)

# The installed copy, started again, offers the uninstaller: Uninstall, then the completion message, which
# the program also writes to its console: every installed file was deleted.
"$(dirname "$state")/setup.app/Contents/MacOS/setup.bin" root >"$root/log" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Uninstaller$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "the uninstaller's window did not appear"
shot uninstall
# Uninstall stands first in the button row, above the status line and the progress bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 6)) $((Y + HEIGHT - 90)) click 1
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Information$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "the uninstaller's completion message did not appear"
shot uninstalled
press
closed "the uninstaller"
grep -qx "setup: Uninstallation has been completed." "$root/log" ||
    fail "the uninstaller did not report a complete removal"
for file in "$vst2" "$vst3" "$state" "$(dirname "$state")" $datafiles "$data/Data" "$data/YTexturedStyles" \
    "$data/YQuandel"; do
    [ -e "$file" ] && fail "$file is left after the uninstallation"
done
grep -q YQuandel "$records" && fail "the installation is still recorded after the uninstallation"
echo "uninstalled"
exit 0
