// Test support for the raster tests: filled bitmaps, pixel access and coverage maps.
#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YColor.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <utility>

inline std::ostream& operator<<(std::ostream& out, const YColor& c)
{
    return out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha)
               << ")";
}

// A 32-bit bitmap of the size with every pixel `fill`.
inline YBitmap YFilledBitmap(int width, int height, const YColor& fill)
{
    YBitmap bitmap(YVector2DT<int>{width, height});
    bitmap.Fill(fill);
    return bitmap;
}

inline YColor& YPixelAt(YBitmap& bitmap, int x, int y)
{
    return bitmap.GetPixels()[y * bitmap.GetWidth() + x];
}

// The colour the coverage maps are drawn in, and the background that marks untouched pixels.
constexpr YColor kCoverageInk(10, 20, 30, 255);
constexpr YColor kUntouched(1, 2, 3, 77);

// A bitmap of untouched pixels, for drawing with Copy in kCoverageInk: every pixel a primitive touches
// then holds its coverage in the alpha byte.
inline YBitmap YCoverageCanvas(int width, int height)
{
    return YFilledBitmap(width, height, kUntouched);
}

// (x, y) -> coverage of every touched pixel (whose colour bytes are kCoverageInk's), shifted by `origin`.
using YCoverageMap = std::map<std::pair<int, int>, int>;

inline YCoverageMap YReadCoverage(const YBitmap& bitmap, int originX = 0, int originY = 0)
{
    YCoverageMap map;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
        {
            const YColor& c = bitmap.GetPixels()[y * bitmap.GetWidth() + x];
            if (c.red == kCoverageInk.red && c.green == kCoverageInk.green && c.blue == kCoverageInk.blue)
                map[{x - originX, y - originY}] = c.alpha;
        }
    return map;
}

// The colour that counts visits: AddAndOverflow of it adds one to the red byte of a pixel per visit.
constexpr YColor kCountInk(1, 0, 0, 0);

// A transparent black bitmap for counting visits with AddAndOverflow in kCountInk.
inline YBitmap YCountCanvas(int width, int height)
{
    return YFilledBitmap(width, height, YColor(0, 0, 0, 0));
}

// (x, y) -> number of visits of every visited pixel.
inline YCoverageMap YReadVisits(const YBitmap& bitmap, int originX = 0, int originY = 0)
{
    YCoverageMap map;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            if (const int red = bitmap.GetPixels()[y * bitmap.GetWidth() + x].red)
                map[{x - originX, y - originY}] = red;
    return map;
}

// The pixels of a map, for size checks and "every value is" checks.
inline int YCountWhere(const YCoverageMap& map, int value)
{
    int n = 0;
    for (const auto& [at, v] : map)
        n += v == value ? 1 : 0;
    return n;
}
