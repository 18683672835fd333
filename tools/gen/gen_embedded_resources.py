#!/usr/bin/env python3
"""Generates core/module/detail/YEmbeddedResources.{h,cpp}: the plug-in library's embedded resource block.

The block is one resource archive of 41904 bytes: the 12-byte header {0, index length, data length},
a plain-text XML index of 1708 bytes and a data area of 40184 bytes holding 28 uncompressed TGA images
(true colour, 32 bits per pixel with alpha, top-left origin):

- the ten filter-shape icons of the equaliser, 26 x 16 (1682 bytes each): the magnitude curve of each
  filter type drawn over a faint fill;
- the band points "Eqeqpoint" (a neutral ring) and "Eqeqpoint1" to "Eqeqpoint10" (discs in the ten
  band colours with the band number), 19 x 19 (1462 bytes each);
- the band buttons of the multi-band view, off (0) and on (1), 11 x 11 with the TGA 2.0 footer (528
  bytes each);
- the logo, 32 x 32 (4114 bytes): a ring crossed by a filtered wave.

Every pixel is computed here (anti-aliased by 4 x 4 supersampling); nothing is taken from elsewhere.
The output is deterministic.

Run from the repository root: python3 tools/gen/gen_embedded_resources.py
"""

import colorsys
import math
import os
import struct

BLOCK_SIZE = 41904
INDEX_SIZE = 1708
DATA_SIZE = 40184

# The ten band colours of the equaliser (hue, saturation 100, lightness 120 / 60 alternating, on the
# 0-255 / 0-240 scales), as RGB.
BAND_COLOURS = [
    (120, 73, 73), (60, 54, 36), (97, 120, 73), (36, 60, 42), (73, 120, 120),
    (36, 43, 60), (95, 73, 120), (60, 36, 55), (120, 73, 73), (60, 54, 36),
]

# A 3 x 5 pixel font for the digits and the letters of the band buttons.
GLYPHS = {
    "0": ["111", "101", "101", "101", "111"],
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "011", "001", "111"],
    "4": ["101", "101", "111", "001", "001"],
    "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"],
    "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"],
    "9": ["111", "101", "111", "001", "111"],
    "M": ["101", "111", "111", "101", "101"],
    "S": ["111", "100", "111", "001", "111"],
    "B": ["110", "101", "110", "101", "110"],
}

SUPER = 4


class Image:
    """A straight-alpha RGBA image, rows from the top."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def blend(self, x, y, colour, coverage):
        """Paints `colour` (r, g, b, a in 0-255) over the pixel with the given coverage (0-1)."""
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        r, g, b, a = colour
        src_a = a / 255.0 * min(coverage, 1.0)
        dr, dg, db, da = self.pixels[y][x]
        out_a = src_a + da * (1 - src_a)
        if out_a <= 0:
            return
        mix = lambda s, d: (s * src_a + d * da * (1 - src_a)) / out_a
        self.pixels[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), out_a)

    def fill(self, inside, colour):
        """Paints every pixel by the share of its 4 x 4 sub-samples for which inside(x, y) holds."""
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(SUPER):
                    for sx in range(SUPER):
                        if inside(x + (sx + 0.5) / SUPER, y + (sy + 0.5) / SUPER):
                            hits += 1
                self.blend(x, y, colour, hits / (SUPER * SUPER))

    def text(self, chars, left, top, colour):
        for index, char in enumerate(chars):
            for row, bits in enumerate(GLYPHS[char]):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.blend(left + index * 4 + column, top + row, colour, 1.0)

    def tga(self, footer=False):
        header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, self.width, self.height, 32, 0x28)
        body = bytearray()
        for row in self.pixels:
            for r, g, b, a in row:
                body += bytes((clamp(b), clamp(g), clamp(r), clamp(a * 255)))
        data = header + bytes(body)
        if footer:
            data += struct.pack("<II", 0, 0) + b"TRUEVISION-XFILE.\0"
        return data


def clamp(value):
    return max(0, min(255, int(round(value))))


def distance_to_polyline(px, py, points):
    best = float("inf")
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
        cx, cy = x0 + t * dx, y0 + t * dy
        best = min(best, math.hypot(px - cx, py - cy))
    return best


def smoothstep(x, edge0, edge1):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def bell(x, centre, width):
    return math.exp(-((x - centre) / width) ** 2)


# Magnitude curves over a logarithmic frequency axis x in 0..1; 0 is the bottom of the icon, 1 the top.
FILTER_SHAPES = {
    "Eqallpass": lambda x: 0.5,
    "Eqbandpass": lambda x: 0.1 + 0.72 * bell(x, 0.5, 0.16),
    "Eqhighpass": lambda x: 0.08 + 0.52 * smoothstep(x, 0.15, 0.5) + 0.14 * bell(x, 0.48, 0.06),
    "Eqhighshelf": lambda x: 0.3 + 0.4 * smoothstep(x, 0.35, 0.65),
    "Eqhighslope": lambda x: 0.08 + 0.52 * max(0.0, min(1.0, (x - 0.08) / 0.45)),
    "Eqlowpass": lambda x: 0.08 + 0.52 * smoothstep(1 - x, 0.15, 0.5) + 0.14 * bell(x, 0.52, 0.06),
    "Eqlowshelf": lambda x: 0.7 - 0.4 * smoothstep(x, 0.35, 0.65),
    "Eqlowslope": lambda x: 0.08 + 0.52 * max(0.0, min(1.0, (0.92 - x) / 0.45)),
    "Eqnotch": lambda x: 0.6 - 0.5 * bell(x, 0.5, 0.07),
    "Eqpeak": lambda x: 0.32 + 0.45 * bell(x, 0.5, 0.13),
}


def filter_icon(shape):
    image = Image(26, 16)
    curve = FILTER_SHAPES[shape]
    to_y = lambda v: 1.5 + (1 - v) * 13.0
    points = [(1.0 + 24.0 * i / 96, to_y(curve(i / 96))) for i in range(97)]
    # A faint fill under the curve, then the curve itself, 1.4 pixels wide.
    image.fill(lambda x, y: 1.0 <= x <= 25.0 and y >= to_y(curve((x - 1.0) / 24.0)) and y <= 15.0,
               (120, 170, 230, 60))
    image.fill(lambda x, y: distance_to_polyline(x, y, points) <= 0.7, (215, 232, 255, 255))
    return image.tga()


def band_point(number):
    image = Image(19, 19)
    centre = 9.5
    disc = lambda x, y: math.hypot(x - centre, y - centre) <= 8.0
    ring = lambda x, y: 6.8 <= math.hypot(x - centre, y - centre) <= 8.2
    if number == 0:
        image.fill(disc, (30, 34, 40, 150))
        image.fill(ring, (230, 230, 230, 255))
        image.fill(lambda x, y: math.hypot(x - centre, y - centre) <= 1.6, (230, 230, 230, 255))
    else:
        r, g, b = BAND_COLOURS[number - 1]
        light = tuple(min(255, c * 2) for c in (r, g, b))
        image.fill(disc, (r, g, b, 255))
        image.fill(ring, light + (255,))
        digits = str(number)
        width = len(digits) * 4 - 1
        image.text(digits, (19 - width) // 2, 7, (255, 255, 255, 255))
    return image.tga()


BUTTON_COLOURS = {"Bypass": (236, 170, 60), "Mute": (220, 70, 60), "Solo": (230, 210, 70)}
BUTTON_LETTERS = {"Bypass": "B", "Mute": "M", "Solo": "S"}


def band_button(kind, state):
    image = Image(11, 11)

    def rounded(x, y):
        qx = max(abs(x - 5.5) - 3.5, 0.0)
        qy = max(abs(y - 5.5) - 3.5, 0.0)
        return math.hypot(qx, qy) <= 1.5

    if state:
        image.fill(rounded, BUTTON_COLOURS[kind] + (255,))
        glyph = (30, 30, 30, 255)
    else:
        image.fill(rounded, (58, 62, 70, 255))
        glyph = (150, 155, 165, 255)
    image.text(BUTTON_LETTERS[kind], 4, 3, glyph)
    return image.tga(footer=True)


def logo():
    image = Image(32, 32)
    centre = 16.0
    # A dark disc with a coloured ring, crossed by a decaying wave: a filter ringing.
    image.fill(lambda x, y: math.hypot(x - centre, y - centre) <= 15.0, (24, 28, 38, 255))
    for y in range(32):
        for x in range(32):
            hue = (math.atan2(y - centre, x - centre) / (2 * math.pi)) % 1.0
            r, g, b = colorsys.hls_to_rgb(hue, 0.6, 0.7)
            inside = 0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    d = math.hypot(x + (sx + 0.5) / SUPER - centre, y + (sy + 0.5) / SUPER - centre)
                    inside += 12.6 <= d <= 15.0
            image.blend(x, y, (r * 255, g * 255, b * 255, 255), inside / (SUPER * SUPER))
    wave = [(4.0 + 24.0 * i / 160,
             centre - 7.5 * math.exp(-2.2 * i / 160) * math.sin(2 * math.pi * 2.5 * i / 160))
            for i in range(161)]
    image.fill(lambda x, y: distance_to_polyline(x, y, wave) <= 0.9, (240, 244, 255, 255))
    return image.tga()


# (element name, id, bytes) in index order.
def resources():
    items = []
    for shape in ("Eqallpass", "Eqbandpass"):
        items.append(("resourceEq", shape, filter_icon(shape)))
    for number in (0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9):
        name = "Eqeqpoint" if number == 0 else f"Eqeqpoint{number}"
        items.append(("resourceEq", name, band_point(number)))
    for shape in ("Eqhighpass", "Eqhighshelf", "Eqhighslope", "Eqlowpass", "Eqlowshelf", "Eqlowslope",
                  "Eqnotch", "Eqpeak"):
        items.append(("resourceEq", shape, filter_icon(shape)))
    for kind in ("Bypass", "Mute", "Solo"):
        for state in (0, 1):
            items.append(("resourceMultiBand", f"MultiBand{kind}{state}", band_button(kind, state)))
    items.append(("resourceGeneral", "Generallogo", logo()))
    return items


def index_text(items):
    # One line for the declaration and one for the document: one line per element would not fit the
    # index's fixed length.
    parts = ["<resources><resources>"]
    offset = 0
    for element, ident, data in items:
        parts.append(f'<{element} id="{ident}" offset="{offset}" size="{len(data)}"/>')
        offset += len(data)
    parts.append("</resources></resources>")
    text = '<?xml version="1.0" encoding="utf-8"?>\n' + "".join(parts)
    assert len(text) + 1 <= INDEX_SIZE, len(text)
    # The rest of the fixed length is blank space after the document.
    return (text + " " * (INDEX_SIZE - len(text) - 1) + "\n").encode("ascii")


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    out_dir = os.path.join(root, "core", "detail")
    items = resources()
    assert len(items) == 28
    expected = {"Eq": 1682, "Eqeqpoint": 1462, "MultiBand": 528, "Generallogo": 4114}
    for _, ident, data in items:
        key = "Eqeqpoint" if ident.startswith("Eqeqpoint") else (
            "MultiBand" if ident.startswith("MultiBand") else ("Generallogo" if ident == "Generallogo" else "Eq"))
        assert len(data) == expected[key], (ident, len(data))
    data = b"".join(d for _, _, d in items)
    assert len(data) == DATA_SIZE
    index = index_text(items)
    assert len(index) == INDEX_SIZE
    block = struct.pack("<III", 0, INDEX_SIZE, DATA_SIZE) + index + data
    assert len(block) == BLOCK_SIZE

    header = f"""// The plug-in library's embedded resource block: a resource archive with the 28 images of the
// equaliser, the multi-band buttons and the logo.
// Generated by tools/gen/gen_embedded_resources.py; do not edit.
#pragma once

#include <cstdint>

// Size of the block in bytes.
inline constexpr uint32_t kYEmbeddedResourcesSize = {BLOCK_SIZE};

// The block: header, plain-text index and data area (static for the whole process).
extern const unsigned char kYEmbeddedResources[kYEmbeddedResourcesSize];
"""
    lines = [
        "// The plug-in library's embedded resource block (generated).",
        "// Generated by tools/gen/gen_embedded_resources.py; do not edit.",
        '#include "core/module/detail/YEmbeddedResources.h"',
        "",
        "const unsigned char kYEmbeddedResources[kYEmbeddedResourcesSize] = {",
    ]
    # 17 bytes a line: what the project's formatter packs into its 110 columns.
    for start in range(0, len(block), 17):
        lines.append("    " + " ".join(f"0x{b:02X}," for b in block[start : start + 17]))
    lines.append("};")
    lines.append("")
    with open(os.path.join(out_dir, "YEmbeddedResources.h"), "w", newline="\n") as f:
        f.write(header)
    with open(os.path.join(out_dir, "YEmbeddedResources.cpp"), "w", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
