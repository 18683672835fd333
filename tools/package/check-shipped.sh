#!/bin/sh
# Checks the binaries the package and the bundle ship: each holds no debug information, names its debug
# file by a debug link, and that file (kept beside the build) has the same build ID and reads the address
# of one of the binary's functions back to its source file, as a crash report is read.
#   check-shipped.sh SHIPPED DEBUG-FILE FUNCTION SOURCE-FILE [SHIPPED DEBUG-FILE FUNCTION SOURCE-FILE]...
set -u
status=0
fail() {
    echo "FAILED: $*"
    status=1
}
build_id() {
    readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: *//p'
}
while [ $# -ge 4 ]; do
    shipped=$1 debug=$2 function=$3 source=$4
    shift 4
    sections=$(readelf -S -W "$shipped" | sed -n 's/^ *\[ *[0-9]*\] *\([^ ]*\).*/\1/p')
    for section in $sections; do
        case $section in
        .debug_* | .zdebug_*) fail "$shipped holds $section" ;;
        esac
    done
    link=$(readelf -W --string-dump=.gnu_debuglink "$shipped" 2>/dev/null | sed -n 's/^ *\[ *0\] *//p')
    [ "$link" = "$(basename "$debug")" ] || fail "$shipped links to '$link', not $(basename "$debug")"
    readelf -S -W "$debug" | grep -q ' \.debug_info ' || fail "$debug holds no debug information"
    [ -n "$(build_id "$shipped")" ] && [ "$(build_id "$shipped")" = "$(build_id "$debug")" ] ||
        fail "$shipped and $debug have different build IDs"
    address=$(nm "$shipped" | awk -v f="$function" '$3 == f && ($2 == "T" || $2 == "t") {print $1; exit}')
    if [ -z "$address" ]; then
        fail "$shipped has no function $function"
    else
        line=$(addr2line -e "$debug" "0x$address")
        case $line in
        *"$source":*) ;;
        *) fail "$function of $shipped reads back as '$line', not in $source" ;;
        esac
    fi
    echo "$shipped: $(wc -c <"$shipped") bytes, debug information in $debug"
done
exit $status
