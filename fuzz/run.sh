#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each for a bounded time. Exits non-zero when a target crashes, leaks, hangs or fails to build.
#   fuzz/run.sh [seconds per target]      (default 30; FUZZ_BUILD names the build folder)
# FUZZ_OPT sets the optimisation of the instrumented code: -O0 (the default) builds about three times
# faster, which is what the short runs of the test command need; long runs do more inputs a second with
# FUZZ_OPT=-O1 (in a build folder of their own: objects are compiled again only when a source changed).
# Needs the Debian packages clang, libclang-rt-14-dev (libFuzzer), zlib1g-dev, libbz2-dev, libpng-dev,
# libjpeg62-turbo-dev, libflac-dev, libmad0-dev, libfreetype-dev, libfontconfig-dev and fonts-dejavu-core.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-30}}"
build="${FUZZ_BUILD:-build-fuzz}"
cxx="${CXX_FUZZ:-clang++}"
opt="${FUZZ_OPT:--O0}"
mkdir -p "$build/obj" "$build/corpus"

flags=(-std=c++20 "$opt" -gline-tables-only -fno-omit-frame-pointer -I. -Wall -Wextra -ffp-contract=off
       -fsanitize=address,undefined -fno-sanitize-recover=undefined)
# FreeType's headers live in a folder of their own.
read -r -a fontFlags <<<"$(pkg-config --cflags freetype2 fontconfig)"
flags+=("${fontFlags[@]}")
# Lower caps, so that declared sizes fail fast and within the memory limit.
flags+=("-DYQ_MAXIMUM_AUDIO_SAMPLES=(int64_t(1)<<22)" "-DYQ_MAXIMUM_MPEG_FILE_BYTES=(int64_t(1)<<21)"
        "-DYQ_MAXIMUM_PIXELS=(int64_t(1)<<20)")

# The framework's core library (core, text and the POSIX layer, sub-folders included) and the graphics
# library with its font folder layer, built once for all targets; sources newer than their object, or older than a changed header,
# are compiled again.
objects=()
jobs=0
newestHeader="$(find core text platform/posix platform/fontconfig graphics -name '*.h' -printf '%T@\n' | sort -n | tail -1)"
while IFS= read -r source; do
    object="$build/obj/$(echo "$source" | tr '/' '_').o"
    objects+=("$object")
    if [ -f "$object" ] && [ "$object" -nt "$source" ] && \
       [ "$(stat -c %Y "$object")" -ge "${newestHeader%.*}" ]; then
        continue
    fi
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$source" -o "$object" &
    jobs=$((jobs + 1))
    if [ "$jobs" -ge 4 ]; then
        wait -n
        jobs=$((jobs - 1))
    fi
done < <(find core text platform/posix platform/fontconfig graphics -name '*.cpp' | sort)
while [ "$jobs" -gt 0 ]; do
    wait -n
    jobs=$((jobs - 1))
done

# An archive, so that each target links only the objects it needs (the module start-up, for one, needs
# the library's module factory, which the fuzz targets do not have).
rm -f "$build/libycore-fuzz.a"
ar qc "$build/libycore-fuzz.a" "${objects[@]}"

# The plug-in side for the plug-in state target (it also needs the Debian package libfftw3-dev): the values,
# the preset store, the DSP building blocks, the plug-in object model and the effect base, in an archive of
# their own, compiled again when a source or one of the headers it may include changed. The AVX2 forms of
# the vector routines are built for AVX2, as CMake builds them.
pluginObjects=()
jobs=0
newestPluginHeader="$(find core text platform/posix values presets dsp plugin effectbase -name '*.h' -printf '%T@\n' | sort -n | tail -1)"
while IFS= read -r source; do
    object="$build/obj/$(echo "$source" | tr '/' '_').o"
    pluginObjects+=("$object")
    if [ -f "$object" ] && [ "$object" -nt "$source" ] && \
       [ "$(stat -c %Y "$object")" -ge "${newestPluginHeader%.*}" ]; then
        continue
    fi
    extra=()
    case "$source" in *AVX2.cpp) extra=(-mavx2) ;; esac
    "$cxx" "${flags[@]}" "${extra[@]}" -fsanitize=fuzzer-no-link -c "$source" -o "$object" &
    jobs=$((jobs + 1))
    if [ "$jobs" -ge 4 ]; then
        wait -n
        jobs=$((jobs - 1))
    fi
done < <(find values presets dsp plugin effectbase -name '*.cpp' | sort)
while [ "$jobs" -gt 0 ]; do
    wait -n
    jobs=$((jobs - 1))
done
rm -f "$build/libyplugin-fuzz.a"
ar qc "$build/libyplugin-fuzz.a" "${pluginObjects[@]}"

# Plug-in states: every record kind, plain and deflated, and a preset.
mkdir -p "$build/seeds/state"
python3 - "$build/seeds/state" <<'PY'
import sys, zlib
seeds = sys.argv[1]
matrix = zlib.compress(bytes(1 if r == 18 else 0 for r in range(25) for s in range(32)), 9).hex().upper()
state = ('<?xml version="1.0" encoding="utf-8"?>\n'
         '<settings upsampling="2" hqupsampling="0" PresetIndex="2" Version="328448" ChannelMode="Mono" '
         'MaxLFOBlockSize="64" EditorSize="800;600" Bypass="1" SampleAccurateEvents="0" CurrentPresetID="Pads~Soft">'
         '<Preset0 A="1"><Inner/></Preset0><PreviousNextPresetController Enabled="1" Controller="20" Channel="3"/>'
         '<ProgramChange Enabled="1" Folder="PROGRAMS"/>'
         '<LFOs Enabled="0"><LFO0 Enabled="1" Mode="Random" Frequency="0.3" PhaseSyncGroup="2">'
         '<Parameter ParameterName="Cutoff - Filter - Cutoff" Value="0.3" FullRange="1" ValueBackup="0.5">'
         '<Shape><Point x="0" y="0"/><Point x="1" y="1"/></Shape></Parameter><Parameter ParameterName="Mix - Mix"/>'
         '<Envelope Enabled="1" FollowerMode="Squared"><Advanced Attack="0.2" EnabledSideChain="1"/></Envelope>'
         '<MIDIEnvelope ActionOn="Start" ActionOff="Ignore"/><AudioEnvelope Threshold="MIDI"/>'
         '<Random Mode="Steps"/><Pitch ShiftOctaves="2"/><Sync Enabled="1"/></LFO0>'
         '<LFO2 ParameterName="Depth - Filter - Envelope - Depth" Mode="Pitch"/></LFOs>'
         '<MultiParameters><MultiParameter0 Name="X" Mode="Banks" BankCount="3" Value="0.7">'
         '<Parameter ParameterName="Mix - Mix" Interpolate="0">0000003F0000803F0000C07F</Parameter></MultiParameter0>'
         '</MultiParameters><Controllers DoNotLoadFromPresets="1"><Controller0 Enabled="1" '
         'ParameterName="Mix - Mix" Controller="7" FullRange="3"/></Controllers>'
         '<NoteControllers><NoteController1 Enabled="1" Mode="On/Off" Logarithmic="1"/></NoteControllers>'
         '<ActivePreset Edit="0" CurrentActivePresetName="A"/><Arp Enabled="1" Steps="5" Rate="7">'
         '<Matrix>' + matrix + '</Matrix><OctaveMatrix>00</OctaveMatrix></Arp></settings>\n').encode()
open(f"{seeds}/state.xml", "wb").write(state)
open(f"{seeds}/state.z", "wb").write(zlib.compress(state, 9))
open(f"{seeds}/preset.xml", "wb").write(b'<preset name="P" NoteControllersEnabled="1" ControllersEnabled="0">'
                                        b'<LFOs><LFO1 Enabled="1"/></LFOs></preset>')
PY
cat >"$build/state.dict" <<'DICT'
"Preset1"
"LFOs"
"LFO0"
"Parameter"
"ParameterName=\"Mix - Mix\""
"MultiParameters"
"MultiParameter0"
"Mode=\"Banks\""
"Controllers"
"Controller0"
"NoteControllers"
"NoteController0"
"ActivePreset"
"Arp"
"Matrix"
"Envelope"
"Advanced"
"Shape"
"Enabled=\"1\""
"ParameterEnabled=\"1\""
"nan"
"inf"
"-1e300"
DICT

# Seeds: a few documents, plain and deflated.
seeds="$build/seeds"
mkdir -p "$seeds/xml" "$seeds/zlib" "$seeds/mask"
printf '<?xml version="1.0" encoding="utf-8"?>\n<settings a="1"><b/>\n<c x="&amp;&lt;&#10;">text</c>\n</settings>\n' >"$seeds/xml/settings.xml"
printf '<a>x<!-- c --><![CDATA[ 1 < 2 ]]><b k=v k=w/>y</a>' >"$seeds/xml/mixed.xml"
printf '<?xml version="1.0" encoding="ISO-8859-2"?>\n<a v="\xa3">\n\t<b>\n\t\t<c/>\n\t</b>\n</a>\n' >"$seeds/xml/latin2.xml"
python3 - "$seeds" <<'PY'
import sys, zlib
seeds = sys.argv[1]
for name, text in [("settings", b'<?xml version="1.0" encoding="utf-8"?>\n<settings a="1"><b/>\n<c/>\n</settings>\n'),
                   ("empty", b""), ("spaces", b" " * 5000)]:
    data = zlib.compress(text, 9)
    open(f"{seeds}/zlib/{name}.z", "wb").write(data)
    open(f"{seeds}/xml/{name}.z", "wb").write(data)
import struct
for name, (w, h, dx, dy) in {"small": (5, 3, 0, 0), "shifted": (9, 4, 250, 3), "empty": (0, 7, 0, 0)}.items():
    body = bytes((x * 37 + y * 11) % 256 if (x + y) % 3 else 0 for y in range(h) for x in range(w))
    open(f"{seeds}/mask/{name}.mask", "wb").write(b"MASK" + struct.pack("<iiII", w, h, dx, dy) + body)
PY
# Audio files: small WAV, AIFF, AIFC and "YAF1" files, and the committed FLAC and MP3 fixtures.
mkdir -p "$seeds/wav" "$seeds/aiff" "$seeds/yaf" "$seeds/flac" "$seeds/mpeg"
python3 - "$seeds" <<'PY'
import struct, sys
seeds = sys.argv[1]
def riff(chunks):
    return b"RIFF" + struct.pack("<I", len(chunks) + 4) + b"WAVE" + chunks
def chunk(fmt, id, data):
    return id + struct.pack(fmt, len(data)) + data + (b"\0" if len(data) % 2 else b"")
for name, (tag, ch, bits) in {"pcm16": (1, 2, 16), "pcm8": (1, 1, 8), "pcm24": (1, 3, 24), "float": (3, 1, 32),
                              "double": (3, 2, 64)}.items():
    fmt = struct.pack("<HHIIHH", tag, ch, 8000, 8000 * ch * bits // 8, ch * bits // 8, bits)
    data = bytes(range(ch * bits // 8 * 6))
    open(f"{seeds}/wav/{name}.wav", "wb").write(riff(chunk("<I", b"fmt ", fmt) + chunk("<I", b"LIST", b"odd") +
                                                      chunk("<I", b"data", data)))
rate = b"\x40\x0e\xac\x44" + b"\0" * 6  # 44100 as an 80-bit extended float
for name, (form, comp, ch, bits) in {"aiff16": (b"AIFF", b"", 2, 16), "aiff8": (b"AIFF", b"", 1, 8),
                                     "sowt": (b"AIFC", b"sowt", 1, 16), "fl32": (b"AIFC", b"fl32", 1, 32),
                                     "fl64": (b"AIFC", b"fl64", 2, 64)}.items():
    comm = struct.pack(">hIh", ch, 4, bits) + rate + (comp + b"\0\0" if comp else b"")
    ssnd = struct.pack(">II", 0, 0) + bytes(range(ch * bits // 8 * 4))
    body = form + chunk(">I", b"COMM", comm) + chunk(">I", b"SSND", ssnd)
    open(f"{seeds}/aiff/{name}.aif", "wb").write(b"FORM" + struct.pack(">I", len(body)) + body)
for name, (ch, frames) in {"mono": (1, 5), "ten": (10, 2)}.items():
    head = b"YAF1" + b"\0" * 32 + struct.pack("<iiif", 44100, ch, frames, 0.5) + b"\0" * 8
    open(f"{seeds}/yaf/{name}.yaf", "wb").write(head + struct.pack(f"<{ch * frames}i", *range(ch * frames)))
PY
cp tests/data/audio/*.flac "$seeds/flac/"
cp tests/data/audio/*.mp3 "$seeds/mpeg/"
# Images: the committed fixtures of tools/gen/gen_image_fixtures.sh.
# Fonts: a DejaVu face; styled text: a help text with every kind of item.
mkdir -p "$seeds/font" "$seeds/stml"
cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$seeds/font/"
printf '<header1>Title</header1><p>Some <b>bold</b>, <i>italic</i> and <cred>red</cred> text, <ci>inverted</ci> '\
'and <alpha value="80">faded</alpha>.</p><hline size="2"/><tagset name="w"><b><cblue></tagset><w>macro</w>'\
'<tr cellspaces="4" border="1"><td width="30%%" fill="FF000080">a</td><td autosize="1">b<img icon="bullet1"/></td>'\
'<td>c<tr><td>nested</td></tr></td></tr><li size="1">item</li><justify>one two three four five</justify>'\
'<rectangle width="50%%" height="6" bordercolor="000000FF"/><indicator width="100%%" height="8" value="0.3" '\
'max="1" middle="0.5"/><img id="pic" width="20" align="right"/>' >"$seeds/stml/help.stml"
printf 's<p singleline="1">one line\tand more</p><center>middle</center>' >"$seeds/stml/single.stml"
mkdir -p "$seeds/png" "$seeds/jpeg" "$seeds/tga"
cp tests/data/images/*.png "$seeds/png/"
cp tests/data/images/*.jpg "$seeds/jpeg/"
cp tests/data/images/*.tga "$seeds/tga/"
cat >"$build/xml.dict" <<'DICT'
"<"
">"
"</"
"/>"
"=\""
"\""
"<?xml"
"?>"
"<!--"
"-->"
"<![CDATA["
"]]>"
"<!DOCTYPE"
"&amp;"
"&lt;"
"&#10;"
" encoding=\"utf-16\""
" encoding=\"ISO-8859-2\""
DICT

status=0
for target in YXmlReaderFuzz YInflateFuzz YAlphaMaskFuzz YAudioWAVFuzz YAudioAIFFFuzz YAudioYAFFuzz YAudioFLACFuzz \
        YAudioMPEGFuzz YBitmapPNGFuzz YBitmapJPEGFuzz YBitmapTGAFuzz YFontFuzz YSTMLFuzz; do
    "$cxx" "${flags[@]}" -fsanitize=fuzzer "fuzz/$target.cpp" "$build/libycore-fuzz.a" -lpng -ljpeg -lFLAC -lmad \
        -lfreetype -lfontconfig -lz -lbz2 -lpthread -ldl -o "$build/$target"
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    if [ "$target" = YXmlReaderFuzz ]; then seedDir="$seeds/xml"; dict=(-dict="$build/xml.dict"); else seedDir="$seeds/zlib"; dict=(); fi
    if [ "$target" = YAlphaMaskFuzz ]; then seedDir="$seeds/mask"; fi
    if [ "$target" = YFontFuzz ]; then seedDir="$seeds/font"; fi
    if [ "$target" = YSTMLFuzz ]; then seedDir="$seeds/stml"; dict=(-dict="$build/xml.dict"); fi
    case "$target" in YAudio*Fuzz | YBitmap*Fuzz)
        seedDir="$seeds/$(echo "$target" | sed 's/^YAudio//; s/^YBitmap//; s/Fuzz$//' | tr 'A-Z' 'a-z')" ;;
    esac
    echo "== $target for ${seconds}s"
    if ! "$build/$target" "$corpus" "$seedDir" "${dict[@]}" -max_total_time="$seconds" -timeout=20 \
            -rss_limit_mb=2560 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$build/$target-" 2>"$build/$target.log"; then
        status=1
        tail -n 60 "$build/$target.log"
        echo "== $target FAILED (log: $build/$target.log)"
    else
        grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done)' "$build/$target.log" || true
    fi
done

# The installer's package library and the bzip2 stream, seeded by the package writer: a package per
# coding of entries and index, and bzip2 streams.
mkdir -p "$seeds/package" "$seeds/bzip2"
"$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link fuzz/YPackageSeeds.cpp tools/package/YPackageWriter.cpp \
    "$build/libycore-fuzz.a" -lz -lbz2 -lpthread -ldl -o "$build/YPackageSeeds"
"$build/YPackageSeeds" "$seeds/package" "$seeds/bzip2"
for target in YPackageFuzz YBZIPFuzz; do
    extra=()
    seedDir="$seeds/bzip2"
    if [ "$target" = YPackageFuzz ]; then extra=(installer/app/YLargeResourceLibrary.cpp); seedDir="$seeds/package"; fi
    "$cxx" "${flags[@]}" -fsanitize=fuzzer "fuzz/$target.cpp" "${extra[@]}" "$build/libycore-fuzz.a" -lz -lbz2 \
        -lpthread -ldl -o "$build/$target"
    mkdir -p "$build/corpus/$target"
    echo "== $target for ${seconds}s"
    if ! "$build/$target" "$build/corpus/$target" "$seedDir" -max_total_time="$seconds" -timeout=20 \
            -rss_limit_mb=2560 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$build/$target-" \
            2>"$build/$target.log"; then
        status=1
        tail -n 60 "$build/$target.log"
        echo "== $target FAILED (log: $build/$target.log)"
    else
        grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done)' "$build/$target.log" || true
    fi
done

# Style packages: the GUI folder and its X11 layer in an archive of their own (over the plug-in archive's
# values and preset store), the package tool that makes the seeds, and the package reader with the style's
# painting. The effect base's editors reach into the GUI, so the archives link as one group.
guiObjects=()
jobs=0
newestGuiHeader="$(find core text values presets graphics gui platform/x11 tools/stylepack -name '*.h' -printf '%T@\n' | sort -n | tail -1)"
while IFS= read -r source; do
    object="$build/obj/$(echo "$source" | tr '/' '_').o"
    guiObjects+=("$object")
    if [ -f "$object" ] && [ "$object" -nt "$source" ] && \
       [ "$(stat -c %Y "$object")" -ge "${newestGuiHeader%.*}" ]; then
        continue
    fi
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$source" -o "$object" &
    jobs=$((jobs + 1))
    if [ "$jobs" -ge 4 ]; then
        wait -n
        jobs=$((jobs - 1))
    fi
done < <(find gui platform/x11 -name '*.cpp' | sort)
while [ "$jobs" -gt 0 ]; do
    wait -n
    jobs=$((jobs - 1))
done
rm -f "$build/libygui-fuzz.a"
ar qc "$build/libygui-fuzz.a" "${guiObjects[@]}"
guiLibraries=(-Wl,--start-group "$build/libygui-fuzz.a" "$build/libyplugin-fuzz.a" "$build/libycore-fuzz.a"
              -Wl,--end-group -lpng -ljpeg -lFLAC -lmad -lfreetype -lfontconfig -lfftw3 -lfftw3f -lz -lbz2
              -lGLEW -lGLU -lGL -lXcursor -lXext -lX11 -lpthread -ldl)
mkdir -p "$seeds/ystyle"
"$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link tools/stylepack/ystylepack.cpp tools/stylepack/YShapeSource.cpp \
    "${guiLibraries[@]}" -o "$build/ystylepack"
"$build/ystylepack" tools/stylepack "$build/ystylepack-out"
cp "$build/ystylepack-out"/*.ystyle "$seeds/ystyle/"
target=YStylePackageFuzz
"$cxx" "${flags[@]}" -fsanitize=fuzzer "fuzz/$target.cpp" "${guiLibraries[@]}" -o "$build/$target"
mkdir -p "$build/corpus/$target"
echo "== $target for ${seconds}s"
if ! "$build/$target" "$build/corpus/$target" "$seeds/ystyle" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2560 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$build/$target-" \
        2>"$build/$target.log"; then
    status=1
    tail -n 60 "$build/$target.log"
    echo "== $target FAILED (log: $build/$target.log)"
else
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done)' "$build/$target.log" || true
fi

# The plug-in state, on the archives of the style target (its editors reach into the GUI) and FFTW.
target=YPluginStateFuzz
"$cxx" "${flags[@]}" -fsanitize=fuzzer "fuzz/$target.cpp" "${guiLibraries[@]}" -o "$build/$target"
mkdir -p "$build/corpus/$target"
echo "== $target for ${seconds}s"
if ! "$build/$target" "$build/corpus/$target" "$build/seeds/state" -dict="$build/state.dict" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -malloc_limit_mb=1024 -print_final_stats=1 \
        -artifact_prefix="$build/$target-" 2>"$build/$target.log"; then
    status=1
    tail -n 60 "$build/$target.log"
    echo "== $target FAILED (log: $build/$target.log)"
else
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done)' "$build/$target.log" || true
fi
exit $status
