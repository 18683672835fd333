#!/bin/sh
# Installs the build for the user who builds it, as the package's "This user" installation does (the target
# install-user): the plug-ins into the user's plug-in folders, and the product's data (the presets, the
# active presets, the colour schemes, the documentation texts, the style packages) into the installer's
# folders in the global data folder when this user can write there, else into the user's data folder.
#   sh tools/install-user.sh BUNDLE PACKAGE-DATA
# BUNDLE is build/YQuandel.vst3, PACKAGE-DATA build/package-data (what the package carries). The data
# folders are the plug-in's own: YQ_GLOBAL_DATA_HOME (else /usr/local/share) and YQ_USER_DATA_HOME (else
# XDG_DATA_HOME, else ~/.local/share), each followed by "Vornaxis", each taken only when absolute.
set -eu
bundle=$1
data=$2
product=YQuandel
: "${HOME:?HOME is not set}"

# Copies a file beside its place and renames it over the old one: a reader (a host that has the library
# loaded, an editor reading the presets) meets the old file or the new one, never half of one.
put() {
    cp -f "$1" "$2.install-user" && mv -f "$2.install-user" "$2"
}
# Copies a file only when there is none: what the user changed stays.
keep() {
    [ -e "$2" ] || put "$1" "$2"
}
absolute() {
    case "${1:-}" in /*) return 0 ;; *) return 1 ;; esac
}

# The plug-ins, where Linux hosts look (~/.lxvst for a host given that folder, as Ardour and Mixbus can be).
mkdir -p "$HOME/.vst" "$HOME/.vst3" "$HOME/.lxvst"
put "$bundle/Contents/x86_64-linux/$product.so" "$HOME/.vst/$product.so"
ln -sfn "$HOME/.vst/$product.so" "$HOME/.lxvst/$product.so"
rm -rf "$HOME/.vst3/$product.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "installed into $HOME/.vst (linked from $HOME/.lxvst) and $HOME/.vst3"
echo "Ardour finds the VST 2 library only in the folders of LXVST_PATH or of its VST 2 path (Preferences, Plugins, VST): add $HOME/.lxvst there"

if absolute "${YQ_GLOBAL_DATA_HOME:-}"; then global=$YQ_GLOBAL_DATA_HOME/Vornaxis; else global=/usr/local/share/Vornaxis; fi
if absolute "${YQ_USER_DATA_HOME:-}"; then
    user=$YQ_USER_DATA_HOME/Vornaxis
elif absolute "${XDG_DATA_HOME:-}"; then
    user=$XDG_DATA_HOME/Vornaxis
else
    user=$HOME/.local/share/Vornaxis
fi

writable() {
    for folder in "$@"; do
        mkdir -p "$folder" 2>/dev/null && [ -w "$folder" ] || return 1
    done
}

if writable "$global/$product" "$global/Data/DocEffects" "$global/YTexturedStyles"; then
    # The installer's folders. The editor copies the presets and colour schemes into the user's data folder
    # at their first use and keeps the user's changes there; these are the factory's and are replaced.
    for file in "$data/$product"/*; do put "$file" "$global/$product/${file##*/}"; done
    for file in "$data/DocEffects"/*; do put "$file" "$global/Data/DocEffects/${file##*/}"; done
    for file in "$data/YTexturedStyles"/*; do put "$file" "$global/YTexturedStyles/${file##*/}"; done
    echo "presets, active presets and colour schemes installed into $global/$product, documentation texts" \
        "into $global/Data/DocEffects, style packages into $global/YTexturedStyles"
else
    # The global folder is not this user's: the user's data folder, where the editor reads the presets and
    # colour schemes (only missing ones are copied, the user's own stay) and looks for style packages.
    mkdir -p "$user/$product" "$user/Data/DocEffects" "$user/YTexturedStyles"
    for file in "$data/$product"/*; do
        case "$file" in
        *.active) put "$file" "$user/$product/${file##*/}" ;;
        *) keep "$file" "$user/$product/${file##*/}" ;;
        esac
    done
    for file in "$data/DocEffects"/*; do put "$file" "$user/Data/DocEffects/${file##*/}"; done
    for file in "$data/YTexturedStyles"/*; do put "$file" "$user/YTexturedStyles/${file##*/}"; done
    echo "presets, active presets and colour schemes installed into $user/$product, documentation texts" \
        "into $user/Data/DocEffects, style packages into $user/YTexturedStyles"
    echo "note: $global cannot be written here; the editor reads the active presets and the documentation" \
        "texts only from there (run install-user as a user who can write it, or set YQ_GLOBAL_DATA_HOME)"
fi
