// Test support: compares a render with a committed image (or writes it while YQ_UPDATE_EXPECTED_IMAGES is
// set), within a tolerance that lets other font rasterisers move a few edge pixels.
#pragma once

#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "support/YTestText.h"
#include "text/streams/YFileStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A pixel differs when a channel is more than this apart; at most this share of pixels may differ.
constexpr int kExpectedChannelTolerance = 24;
constexpr double kExpectedPixelShare = 0.01;

// Whether the committed files are to be written instead of compared.
inline bool YUpdatingExpectedFiles()
{
    return std::getenv("YQ_UPDATE_EXPECTED_IMAGES") != nullptr;
}

// The share of pixels of `a` and `b` (of one size) that differ by more than the channel tolerance.
inline double YDifferingShare(const YBitmap& a, const YBitmap& b)
{
    const int count = a.GetSize().x * a.GetSize().y;
    int differing = 0;
    for (int i = 0; i < count; ++i)
    {
        const YColor p = a.GetPixels()[i];
        const YColor q = b.GetPixels()[i];
        if (std::abs(int(p.red) - int(q.red)) > kExpectedChannelTolerance ||
            std::abs(int(p.green) - int(q.green)) > kExpectedChannelTolerance ||
            std::abs(int(p.blue) - int(q.blue)) > kExpectedChannelTolerance)
            ++differing;
    }
    return count > 0 ? double(differing) / count : 0.0;
}

// Compares `shot` with the PNG at `path` (same size, within the tolerance), or writes it there.
inline void YExpectImage(const YBitmap& shot, const std::string& path)
{
    if (YUpdatingExpectedFiles())
    {
        shot.SaveToPNGFile(YString(path.c_str()));
        return;
    }
    YBitmap expected;
    try
    {
        YFileStream file;
        file.Open(YString(path.c_str()), YFileStream::ModeRead);
        expected.LoadPNG(file);
    }
    catch (const YException& e)
    {
        ADD_FAILURE() << path << ": " << YTestText(e.message);
        return;
    }
    ASSERT_EQ(shot.GetSize(), expected.GetSize()) << path;
    EXPECT_LE(YDifferingShare(shot, expected), kExpectedPixelShare) << path;
}

// Compares `text` with the file at `path` exactly, or writes it there.
inline void YExpectText(const std::string& text, const std::string& path)
{
    if (YUpdatingExpectedFiles())
    {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good()) << path;
    std::ostringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(expected.str(), text) << path;
}
