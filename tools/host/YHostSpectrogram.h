// YHostSpectrogram: a picture of two signals' spectra over time, side by side, as a PNG.
#pragma once

#include "tools/host/YHostSession.h"

#include <string>

class YBitmap;

namespace YHost
{
// The look of a spectrogram: each panel's size in pixels and the level range its colours span.
struct YSpectrogramLayout
{
    int32_t panelWidth = 640;
    int32_t panelHeight = 360;
    // The gap between the panels and the frame around them.
    int32_t border = 8;
    double floorDecibels = -120.0;
};

// Draws the spectrogram of `left` (the input) and `right` (the output) side by side into `bitmap` (sized
// to two panels, the border around and between them). Each panel shows time from left to
// right and frequency upwards on a logarithmic scale from 20 Hz to 20 kHz (or half the rate), the level of
// the two channels' mean from `floorDecibels` (black) over blue, red and yellow to 0 dBFS (white); faint
// lines mark 100 Hz, 1 kHz and 10 kHz. A column whose samples are not all finite numbers is drawn magenta.
// The rate must be above 40 Hz.
void DrawSpectrogram(YBitmap& bitmap, const YStereo& left, const YStereo& right, double rate,
                     const YSpectrogramLayout& layout = YSpectrogramLayout());

// DrawSpectrogram into a new bitmap, written as a PNG to `path` through a temporary file. False with
// `error` set (naming the file) when it cannot be written.
bool WriteSpectrogram(const std::string& path, const YStereo& left, const YStereo& right, double rate,
                      std::string& error, const YSpectrogramLayout& layout = YSpectrogramLayout());
} // namespace YHost
