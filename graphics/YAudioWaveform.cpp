// YAudioSample::PaintWaveform: the waveform picture of a stretch of a sample.
#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "graphics/YBitmap.h"
#include "graphics/YPixelOp.h"
#include "graphics/detail/YRasterTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Truncation toward zero that saturates at the 32-bit range; NaN gives 0.
int32_t SaturatingTruncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return int32_t(value);
}

// The amplitude axis: a sample value's level, and where that level lies (high at 0, low at the far end).
struct AmplitudeAxis
{
    YAudioLevelFunction level;
    double high;
    double scale;

    int32_t Position(double value) const { return SaturatingTruncate((high - level(value)) * scale); }
};

// The bar rule of MultiplyVerticalSpan along row y, for the vertical picture: x1 .. x2 in either order,
// cut to the clip rectangle.
void MultiplyHorizontalSpan(YBitmap& bitmap, int32_t y, int32_t x1, int32_t x2, const YBitmap::YPenColor& pen)
{
    const YRasterTarget target(bitmap);
    if (!target.IsDrawable() || y < target.top || y > target.bottom)
        return;
    const int64_t from = std::max<int64_t>(std::min(x1, x2), target.left);
    const int64_t to = std::min<int64_t>(std::max(x1, x2), target.right);
    const YColor ink(pen.red, pen.green, pen.blue, pen.opacity);
    const uint32_t e = YPixelAlpha::Plain(pen.opacity);
    for (int64_t x = from; x <= to; ++x)
    {
        YColor& pixel = target.At(x, y);
        YPixelOp<YColorOp::Modulate>(pixel, ink, e);
        pixel.alpha = pen.alpha;
    }
}

// One channel as a polyline through its samples (fewer samples than pixels along the time axis).
void DrawPolyline(YBitmap& bitmap, bool vertical, const float* samples, int64_t n, int32_t timeSize,
                  int32_t amplitudeSize, const AmplitudeAxis& axis, const YBitmap::YPenColor& pen)
{
    if (n == 0)
    {
        const int32_t p = axis.Position(samples[0]);
        if (vertical)
            bitmap.DrawAntialiasedLine({p, 0}, {p, timeSize}, pen);
        else
            bitmap.DrawAntialiasedLine({0, p}, {timeSize, p}, pen);
        return;
    }
    const double step = double(timeSize) / double(n);
    // The first segment rises from the middle of the start edge.
    bitmap.penPosition =
        vertical ? YVector2DT<int>{amplitudeSize / 2, timeSize - 1} : YVector2DT<int>{0, amplitudeSize / 2};
    for (int64_t i = 0; i <= n; ++i)
    {
        const int32_t p = axis.Position(samples[i]);
        if (vertical)
            bitmap.LineTo({p, SaturatingTruncate(double(n - i) * step)}, pen);
        else
            bitmap.LineTo({SaturatingTruncate(double(i) * step), p}, pen);
    }
}

// One channel as one bar per pixel of the time axis, from the smallest to the largest sample on it.
void DrawBars(YBitmap& bitmap, bool vertical, const float* samples, int64_t count, int32_t timeSize,
              int32_t amplitudeSize, bool linear, const AmplitudeAxis& axis, const YBitmap::YPenColor& pen)
{
    float previousMin = 0.0f;
    float previousMax = 0.0f;
    for (int32_t k = 0; k < timeSize; ++k)
    {
        // Every sample falls into exactly one column.
        const int64_t begin = int64_t(k) * count / timeSize;
        const int64_t end = int64_t(k + 1) * count / timeSize;
        float mn = 0.0f;
        float mx = 0.0f;
        if (begin < end)
        {
            mn = mx = samples[begin];
            for (int64_t i = begin + 1; i < end; ++i)
            {
                mn = std::min(mn, samples[i]);
                mx = std::max(mx, samples[i]);
            }
            mn = std::clamp(mn, -1.0f, 1.0f);
            mx = std::clamp(mx, -1.0f, 1.0f);
        }
        // Joined to the previous column, so that steep slopes stay one connected trace.
        const float joinedMin = std::min(mn, previousMax);
        const float joinedMax = std::max(mx, previousMin);
        previousMin = joinedMin;
        previousMax = joinedMax;
        int32_t from;
        int32_t to;
        if (!linear && joinedMin < 0.0f && joinedMax > 0.0f)
        {
            from = axis.Position(std::max(-joinedMin, joinedMax));
            to = amplitudeSize - 1;
        }
        else
        {
            from = axis.Position(joinedMax);
            to = axis.Position(joinedMin);
        }
        if (vertical)
            MultiplyHorizontalSpan(bitmap, timeSize - 1 - k, from, to, pen);
        else
            bitmap.MultiplyVerticalSpan(k, from, to, pen);
    }
}
} // namespace

void YAudioSample::PaintWaveform(YBitmap& bitmap, bool vertical, int32_t first, int32_t last,
                                 const YColor& firstColour, const YColor& secondColour, int32_t levelScale,
                                 float low, float high) const
{
    if (bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0)
        YThrow("Bitmap is not initialized.");
    if (m_length <= 0)
        return;
    first = std::max(first, 0);
    last = std::min(last, m_length - 1);
    const int64_t count = int64_t(last) - first + 1;
    const int32_t timeSize = vertical ? bitmap.GetHeight() : bitmap.GetWidth();
    const int32_t amplitudeSize = vertical ? bitmap.GetWidth() : bitmap.GetHeight();
    const double scale = double(amplitudeSize) / (double(high) - double(low));
    if (count > 0 && levelScale >= 0 && levelScale <= 4 && std::isfinite(scale))
    {
        const AmplitudeAxis axis{YAudioLevelScale[levelScale], double(high), scale};
        for (int c = 0; c < m_channels; ++c)
        {
            const float* samples = m_data[c];
            if (samples == nullptr)
                continue;
            const YColor colour =
                m_channels == 1 ? YColor::FromWord(0xf0000000u) : (c % 2 == 0 ? firstColour : secondColour);
            const YBitmap::YPenColor pen{colour.red, colour.green, colour.blue, colour.alpha, 240};
            if (count - 1 < timeSize)
                DrawPolyline(bitmap, vertical, samples + first, count - 1, timeSize, amplitudeSize, axis,
                             pen);
            else
                DrawBars(bitmap, vertical, samples + first, count, timeSize, amplitudeSize, levelScale == 0,
                         axis, pen);
        }
    }
    bitmap.Smooth(0.2f);
}
