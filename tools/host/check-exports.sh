#!/bin/sh
# Checks the plug-in library's dynamic symbol table: every exported function is one the version script
# allows, and every VST 2 and VST 3 entry a Linux host looks up is there (and every further symbol named
# after the library).
set -eu
library=$1
shift
script=$(dirname "$0")/../../formats/YQuandel.map
allowed=$(sed -n 's/^ *\([A-Za-z_][A-Za-z0-9_]*\);$/\1/p' "$script")
required="VSTPluginMain main GetPluginFactory ModuleEntry ModuleExit bundleEntry bundleExit YLibraryDLLInitialize $*"
exported=$(nm -D --defined-only "$library" | awk '{print $3}' | sed 's/@.*//' | sort -u)
status=0
for symbol in $exported; do
    if ! echo "$allowed" | grep -qx "$symbol"; then
        echo "exported but not allowed: $symbol"
        status=1
    fi
done
for symbol in $required; do
    if ! echo "$exported" | grep -qx "$symbol"; then
        echo "missing export: $symbol"
        status=1
    fi
done
echo "exports:" $exported
exit $status
