#!/usr/bin/env bash
# Installs every Debian package the project needs; does nothing when all are present.
set -euo pipefail

packages=(
    # build and test tools
    g++ cmake make python3
    libgtest-dev libgmock-dev libbenchmark-dev
    # the style check of the sources (Debian's clang-format 14, the repository's .clang-format)
    clang-format
    # libraries the framework links
    zlib1g-dev libbz2-dev
    libfftw3-dev
    libpng-dev libjpeg62-turbo-dev
    libflac-dev libmad0-dev
    # the installer's update check: Ed25519 signatures and SHA-256 digests
    nettle-dev
    # fonts: FreeType renders glyphs, fontconfig names the system's font folders
    libfreetype-dev libfontconfig-dev
    # the OpenGL drawer: Xlib and GLX for its context, the fixed-function GL, GLU's error texts, GLEW
    libx11-dev libgl-dev libglx-dev libglu1-mesa-dev libglew-dev
    # the window system: the Shape extension (libXext) and image cursors (libXcursor); XTest for its tests
    libxext-dev libxcursor-dev libxtst-dev
    # its tests: a virtual X server with Mesa's software renderer (xvfb only recommends xauth)
    xvfb xauth libgl1-mesa-dri libglx-mesa0
    # the installer's end-to-end run: its wizard driven through XTest; the test host's window moves
    xdotool
    # the window manager the test host's editor runs start on their display (openbox --replace)
    openbox
    # the test host's WAV files, and a real Linux host whose plug-in scanners load the library
    libsndfile1-dev
    ardour
    # the fuzz targets of the readers (libFuzzer)
    clang libclang-rt-14-dev
    # the encoders of the committed audio and image fixtures (tools/gen/gen_*_fixtures.sh)
    lame flac libjpeg-turbo-progs
    # the documentation generator's HTML-to-PDF converter
    wkhtmltopdf
    # the fonts the font and text tests load
    fonts-dejavu-core
    # test oracles, and a locale with a comma decimal separator for the C-locale number tests
    libebur128-dev
    locales
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Hosts run with comma-decimal locales; the number tests switch to this one.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
