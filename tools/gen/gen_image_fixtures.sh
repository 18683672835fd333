#!/usr/bin/env bash
# Makes the committed image fixtures of tests/data/images from our own small gradients: JPEGs with
# Debian's cjpeg (libjpeg-turbo-progs), PNGs and TGAs written here. The image readers' fuzz targets
# start from them.
#   rgb.jpg, grey.jpg, progressive.jpg   24 x 16 baseline colour, grey and progressive colour JPEGs
#   rgb.png, grey2.png, palette.png, interlaced.png, greyalpha16.png
#                                        RGB 8-bit, 2-bit grey, 4-bit palette with tRNS, interlaced
#                                        RGBA, 16-bit grey with alpha
#   true24.tga, rle32.tga, mapped.tga    bottom-up 24-bit, run-length 32-bit top-down, colour-mapped
set -euo pipefail
cd "$(dirname "$0")/../.."
out=tests/data/images
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

python3 - "$out" "$work" <<'PY'
import struct, sys, zlib
out, work = sys.argv[1], sys.argv[2]
W, H = 24, 16
rgb = [((x * 10) % 256, (y * 15) % 256, ((x + y) * 7) % 256) for y in range(H) for x in range(W)]
open(f"{work}/rgb.ppm", "wb").write(b"P6\n%d %d\n255\n" % (W, H) + bytes(c for p in rgb for c in p))
open(f"{work}/grey.pgm", "wb").write(b"P5\n%d %d\n255\n" % (W, H) + bytes(p[0] for p in rgb))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
def png(name, w, h, depth, colour, rows, interlace=0, extra=b""):
    raw = b"".join(b"\0" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, interlace)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(f"{out}/{name}", "wb").write(data)
png("rgb.png", 8, 4, 8, 2, [bytes(c for x in range(8) for c in rgb[y * W + x]) for y in range(4)])
png("grey2.png", 8, 2, 2, 0, [bytes([0x1b, 0xe4]), bytes([0xff, 0x00])])
png("palette.png", 4, 2, 4, 3, [bytes([0x01, 0x23]), bytes([0x32, 0x10])],
    extra=chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9])) + chunk(b"tRNS", bytes([0, 128])))
# Interlaced rows are stored pass by pass; a 1 x 1 image has only the first pass.
png("interlaced.png", 1, 1, 8, 6, [bytes([10, 20, 30, 40])], interlace=1)
png("greyalpha16.png", 2, 1, 16, 4, [bytes([1, 2, 3, 4, 5, 6, 7, 8])])

def tga(name, header, body):
    open(f"{out}/{name}", "wb").write(header + body)
def header(mapType, imageType, mapLength, mapBits, w, h, depth, descriptor):
    return struct.pack("<BBBHHBHHHHBB", 0, mapType, imageType, 0, mapLength, mapBits, 0, 0, w, h, depth, descriptor)
tga("true24.tga", header(0, 2, 0, 0, 4, 2, 24, 0), bytes(c for y in range(2) for x in range(4) for c in rgb[y * W + x][::-1]))
tga("rle32.tga", header(0, 10, 0, 0, 4, 2, 32, 0x20), bytes([0x83, 1, 2, 3, 255, 0x01, 4, 5, 6, 128, 7, 8, 9, 0, 0x81, 0, 0, 0, 255]))
tga("mapped.tga", header(1, 1, 3, 24, 3, 2, 8, 0), bytes([0, 0, 255, 0, 255, 0, 255, 0, 0]) + bytes([0, 1, 2, 2, 1, 0]))
PY

cjpeg -quality 90 -outfile "$out/rgb.jpg" "$work/rgb.ppm"
cjpeg -quality 90 -grayscale -outfile "$out/grey.jpg" "$work/grey.pgm"
cjpeg -quality 90 -progressive -outfile "$out/progressive.jpg" "$work/rgb.ppm"
