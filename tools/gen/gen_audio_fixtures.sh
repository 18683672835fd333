#!/usr/bin/env bash
# Makes the committed audio fixtures of tests/data/audio from our own sine signals, with Debian's lame
# (MPEG audio) and flac (FLAC) encoders:
#   sine-mono.mp3         1 kHz at half scale, 0.25 s, 44100 Hz mono, 64 kbit/s
#   mono-then-stereo.mp3  0.25 s of that sine in mono frames, then 0.25 s of 440 Hz in stereo frames,
#                         both without the bit reservoir so that the two streams join frame by frame
#   sine-stereo.flac      1 kHz left and 440 Hz right at half scale, 0.1 s, 44100 Hz, 16 bits
# The readers' tests load them; the fuzz targets start from them.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=tests/data/audio
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# 16-bit 44100 Hz WAV files of half-scale sines: sine <file> <seconds> <one frequency per channel...>
sine() {
    python3 - "$@" <<'PY'
import math, struct, sys, wave
path, seconds, freqs = sys.argv[1], float(sys.argv[2]), [float(f) for f in sys.argv[3:]]
frames = bytearray()
for i in range(int(44100 * seconds)):
    for fr in freqs:
        frames += struct.pack("<h", int(round(16383 * math.sin(2 * math.pi * fr * i / 44100))))
with wave.open(path, "wb") as w:
    w.setnchannels(len(freqs))
    w.setsampwidth(2)
    w.setframerate(44100)
    w.writeframes(bytes(frames))
PY
}

sine "$work/mono.wav" 0.25 1000
sine "$work/stereo.wav" 0.25 440 440
lame --quiet -m m -b 64 "$work/mono.wav" "$out/sine-mono.mp3"
lame --quiet -m m -b 64 --nores -t "$work/mono.wav" "$work/mono.mp3"
lame --quiet -m s -b 128 --nores -t "$work/stereo.wav" "$work/stereo.mp3"
cat "$work/mono.mp3" "$work/stereo.mp3" >"$out/mono-then-stereo.mp3"

sine "$work/flac.wav" 0.1 1000 440
flac --silent --force --no-padding --no-seektable -o "$out/sine-stereo.flac" "$work/flac.wav"
