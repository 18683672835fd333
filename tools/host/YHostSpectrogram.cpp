// YHostSpectrogram: short-time spectra through the framework's real FFT, painted into its bitmap.
#include "tools/host/YHostSpectrogram.h"

#include "core/YException.h"
#include "dsp/vector/YRealFFT.h"
#include "graphics/YBitmap.h"
#include "text/streams/YBuffer.h"
#include "text/strings/YString.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace YHost
{
namespace
{
// Paints two signals as coloured time-frequency panels side by side and can save the picture as a
// PNG. Drawing first sizes and fills the bitmap, then works out once which transform bins each
// pixel row covers; both panels share that table and one prepared transform. Each panel column is
// one windowed transform, whose levels become colours. The grid blends with pixels already there,
// so it has to follow the panels. Framework exceptions pass through the drawing and become an
// error text only in the function that writes the file.
constexpr int kTransformSize = 2048;
const YColor kFrame(32, 32, 36);
const YColor kNotFinite(255, 0, 255);

// The level colour at t (0 ... 1): black, violet, red, amber, white.
YColor LevelColour(double t)
{
    struct Stop
    {
        double at;
        double r, g, b;
    };
    // Stops must stay in ascending order, since the search takes the first one not below t. For t
    // = 0.4 that is 0.55, and f = 0.4 gives about (98, 0, 100).
    static const Stop kStops[] = {
        {0.0, 0, 0, 0}, {0.3, 30, 0, 120}, {0.55, 200, 0, 70}, {0.8, 255, 180, 0}, {1.0, 255, 255, 255}};
    // Levels above 0 dB or below the floor land on the end colours instead of running outside the
    // table.
    t = std::clamp(t, 0.0, 1.0);
    for (size_t k = 1; k < std::size(kStops); ++k)
    {
        if (t > kStops[k].at)
            continue;
        const Stop& a = kStops[k - 1];
        const Stop& b = kStops[k];
        const double f = (t - a.at) / (b.at - a.at);
        return YColor(uint8_t(a.r + (b.r - a.r) * f), uint8_t(a.g + (b.g - a.g) * f),
                      uint8_t(a.b + (b.b - a.b) * f));
    }
    return YColor(255, 255, 255);
}

// The bins a picture row covers: the frequencies half a row below and above its centre, at least one bin.
struct RowBins
{
    int first;
    int last;
};

std::vector<RowBins> MakeRows(int height, double rate, double lowest, double highest)
{
    std::vector<RowBins> rows(static_cast<size_t>(height));
    const double span = std::log(highest / lowest);
    // Row 0 is the top. y = -0.5 gives the highest frequency and y = height - 0.5 the lowest, so
    // the rows' edges meet without gaps.
    const auto frequency = [&](double y)
    { return lowest * std::exp(span * (double(height) - 0.5 - y) / height); };
    const double binWidth = rate / kTransformSize;
    for (int y = 0; y < height; ++y)
    {
        // At 48 kHz a bin is 23.4 Hz wide. With 360 rows up to 20 kHz, the top row spans bins 837
        // to 853, while low rows are narrower than a bin and repeat the same one.
        const int top = int(std::lround(frequency(y - 0.5) / binWidth));
        const int bottom = int(std::lround(frequency(y + 0.5) / binWidth));
        // Starting at bin 1 leaves out the constant part; the upper limit is the last entry of the
        // level table.
        const int first = std::clamp(std::min(top, bottom), 1, kTransformSize / 2);
        const int last = std::clamp(std::max(top, bottom), first, kTransformSize / 2);
        rows[size_t(y)] = {first, last};
    }
    return rows;
}

// Paints one signal's panel with its top-left corner at (x0, y0).
void PaintPanel(YBitmap& bitmap, int x0, int y0, const YStereo& audio, const YSpectrogramLayout& layout,
                const std::vector<RowBins>& rows, YRealFFT& fft)
{
    const int width = layout.panelWidth;
    const int height = layout.panelHeight;
    const size_t frames = audio.Frames();
    std::vector<float> window(kTransformSize);
    double windowSum = 0.0;
    for (int n = 0; n < kTransformSize; ++n)
    {
        window[size_t(n)] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * (n + 0.5) / kTransformSize));
        windowSum += window[size_t(n)];
    }
    // A full-scale sine reads 0 dB.
    const double scale = 2.0 / windowSum;
    std::vector<float> data(kTransformSize);
    std::vector<double> decibels(kTransformSize / 2 + 1);
    YColor* pixels = bitmap.GetPixels();
    const int stride = bitmap.GetSize().x;
    for (int x = 0; x < width; ++x)
    {
        // The transform is centred on the middle of the column's share of time. With 48000 frames
        // on 640 columns, column 0 centres on 37.5 and starts at frame -987.
        const double centre = (double(x) + 0.5) * double(frames) / width;
        const long start = long(centre) - kTransformSize / 2;
        bool finite = true;
        for (int n = 0; n < kTransformSize; ++n)
        {
            // Signed, because windows near the start reach before frame 0. Positions outside the
            // signal count as silence, so signals shorter than a window work too.
            const long at = start + n;
            float sample = 0.0f;
            if (at >= 0 && size_t(at) < frames)
            {
                sample = 0.5f * (audio.left[size_t(at)] + audio.right[size_t(at)]);
                if (!std::isfinite(sample))
                {
                    finite = false;
                    sample = 0.0f;
                }
            }
            data[size_t(n)] = sample * window[size_t(n)];
        }
        // One bad value would spread to the whole spectrum, so the column is marked instead of
        // transformed. Neighbouring columns whose windows reach the same sample are marked as
        // well.
        if (!finite)
        {
            for (int y = 0; y < height; ++y)
                pixels[(y0 + y) * stride + x0 + x] = kNotFinite;
            continue;
        }
        fft.Forward(data.data());
        // The transform works in place, with the real and imaginary parts of bin k at 2k and 2k +
        // 1. Entry 0 of the level table is not filled, and no row reads it.
        for (int k = 1; k < kTransformSize / 2; ++k)
        {
            const double re = data[size_t(2 * k)];
            const double im = data[size_t(2 * k + 1)];
            const double magnitude = std::sqrt(re * re + im * im) * scale;
            decibels[size_t(k)] = magnitude > 0.0 ? 20.0 * std::log10(magnitude) : layout.floorDecibels;
        }
        // The bin at half the rate has only a real part, held in data[1]. The tiny addend keeps
        // the logarithm finite for silence.
        decibels[kTransformSize / 2] = 20.0 * std::log10(std::fabs(data[1]) * scale + 1e-30);
        for (int y = 0; y < height; ++y)
        {
            double level = layout.floorDecibels;
            // Taking the loudest bin rather than the mean keeps a narrow tone visible in high rows
            // that cover many bins.
            for (int k = rows[size_t(y)].first; k <= rows[size_t(y)].last; ++k)
                level = std::max(level, decibels[size_t(k)]);
            // The floor must be negative: with -120, a level of -60 dB gives 0.5, the floor itself
            // 0 and 0 dB gives 1.
            pixels[(y0 + y) * stride + x0 + x] = LevelColour(1.0 - level / layout.floorDecibels);
        }
    }
}

// Faint lines across a panel at 100 Hz, 1 kHz and 10 kHz (where they lie inside it).
void PaintGrid(YBitmap& bitmap, int x0, int y0, const YSpectrogramLayout& layout, double lowest,
               double highest)
{
    YColor* pixels = bitmap.GetPixels();
    const int stride = bitmap.GetSize().x;
    for (const double f : {100.0, 1000.0, 10000.0})
    {
        if (f <= lowest || f >= highest)
            continue;
        // Uses the same logarithmic scale as the rows: with 360 rows from 20 Hz to 20 kHz, 1 kHz
        // falls on row 156.
        const int y =
            int(std::lround(layout.panelHeight * (1.0 - std::log(f / lowest) / std::log(highest / lowest))));
        if (y < 0 || y >= layout.panelHeight)
            continue;
        for (int x = 0; x < layout.panelWidth; x += 2)
        {
            YColor& pixel = pixels[(y0 + y) * stride + x0 + x];
            // Averaging with grey 160 shows on dark and bright ground alike: black turns to 80 and
            // white to 207. Every second pixel is left as it was.
            pixel = YColor(uint8_t((pixel.red + 160) / 2), uint8_t((pixel.green + 160) / 2),
                           uint8_t((pixel.blue + 160) / 2));
        }
    }
}
} // namespace

void DrawSpectrogram(YBitmap& bitmap, const YStereo& left, const YStereo& right, double rate,
                     const YSpectrogramLayout& layout)
{
    const double lowest = 20.0;
    // Nothing exists above half the rate; at 8 kHz the scale ends at 4 kHz.
    const double highest = std::min(20000.0, rate / 2.0);
    bitmap.Free();
    bitmap.SetSize({2 * layout.panelWidth + 3 * layout.border, layout.panelHeight + 2 * layout.border});
    bitmap.Fill(kFrame);
    // Without a usable frequency range or panel area the bitmap stays plain frame colour, and the
    // divisions by the range and panel size are not reached.
    if (!(highest > lowest) || layout.panelWidth < 1 || layout.panelHeight < 1)
        return;
    YRealFFT fft;
    fft.Prepare(kTransformSize);
    const std::vector<RowBins> rows = MakeRows(layout.panelHeight, rate, lowest, highest);
    const int x1 = layout.border;
    // With the default layout the panels start at x = 8 and x = 656 in a picture 1304 pixels wide.
    const int x2 = 2 * layout.border + layout.panelWidth;
    PaintPanel(bitmap, x1, layout.border, left, layout, rows, fft);
    PaintPanel(bitmap, x2, layout.border, right, layout, rows, fft);
    PaintGrid(bitmap, x1, layout.border, layout, lowest, highest);
    PaintGrid(bitmap, x2, layout.border, layout, lowest, highest);
}

bool WriteSpectrogram(const std::string& path, const YStereo& left, const YStereo& right, double rate,
                      std::string& error, const YSpectrogramLayout& layout)
{
    // Only the framework's exceptions become an error text; others, such as std::bad_alloc, go on
    // to the caller.
    try
    {
        YBitmap bitmap;
        DrawSpectrogram(bitmap, left, right, rate, layout);
        bitmap.SaveToPNGFile(YString::FromUTF8(path.c_str()));
        return true;
    }
    catch (const YException& exception)
    {
        const YCHARBuffer text = exception.message.ToUTF8(true);
        error = path + ": cannot be written: " + text.GetData();
        return false;
    }
}
} // namespace YHost
