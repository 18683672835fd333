// Framing, windowing and forward transform of the FFT analysis reader.
#include "dsp/analysis/YAudioFFTReader.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

// Turns a sample stream into overlapping windowed spectra, delivered through three hooks that do
// nothing here. Process gathers samples in InputFrame; for each full frame it calls OnFrame,
// weights a copy into WorkFrame, calls OnWindowedFrame, transforms the copy and calls OnSpectrum.
// UpdateSettings derives window, transform size and overlap from the settings, and the constructor
// runs it so that a window exists before the first Process.
YAudioFFTReader::YAudioFFTReader()
{
    FFT.DivideInverse = true;
    UpdateSettings();
}

YAudioFFTReader::~YAudioFFTReader() = default;

// Rounds down to a power of two after clamping: 1000 gives 512, and 1 gives 2.
int32_t YAudioFFTReader::EffectiveFrameSize() const
{
    const int32_t n = std::clamp(FrameSize, 2, MaxFrameSize);
    int32_t size = 2;
    while (size * 2 <= n)
    {
        size *= 2;
    }
    return size;
}

int32_t YAudioFFTReader::UpdateSettings()
{
    const int32_t n = EffectiveFrameSize();
    FillPosition = std::min(FillPosition, n);
    if (Window == nullptr || Window->Type != YSignalWindow::Hann || Window->Length != n)
    {
        Window = &YSignalWindow::Shared(n, YSignalWindow::Hann);
    }
    FFT.Prepare(n);
    // The comparison is written so that a NaN ratio keeps no overlap.
    const double wanted = OverlapRatio * n;
    int32_t overlap = 0;
    // The cap makes each frame take at least one new sample. For 1024, a ratio of 0.75 keeps 768
    // samples and a ratio of 1 keeps 1023.
    if (wanted >= n - 1)
    {
        overlap = n - 1;
    }
    else if (wanted > 0.0)
    {
        overlap = static_cast<int32_t>(wanted);
    }
    Overlap = overlap;
    EffectiveOverlapRatio = double(overlap) / n;
    return overlap;
}

void YAudioFFTReader::Process(const float* samples, int32_t count)
{
    const int32_t n = EffectiveFrameSize();
    if (FFT.TransformSize != n)
    {
        FFT.Prepare(n);
    }
    const int32_t overlap = std::clamp(Overlap, 0, n - 1);
    const int32_t windowed = std::min(n, Window->Length);
    // A smaller FrameSize can leave more samples than a frame holds. At exactly n the first chunk
    // is 0 and the frame goes out at once.
    FillPosition = std::clamp(FillPosition, 0, n);
    while (count > 0)
    {
        const int32_t chunk = std::min(count, n - FillPosition);
        YVector::Copy(samples, InputFrame + FillPosition, chunk);
        samples += chunk;
        count -= chunk;
        FillPosition += chunk;
        if (FillPosition < n)
        {
            break;
        }
        OnFrame(n, InputFrame);
        // A window shorter than the frame (frame size changed without UpdateSettings) leaves the rest of
        // the frame unweighted.
        YVector::Mul(InputFrame, Window->Values.data(), WorkFrame, windowed);
        YVector::Copy(InputFrame + windowed, WorkFrame + windowed, n - windowed);
        OnWindowedFrame(n, WorkFrame);
        FFT.Forward(WorkFrame);
        OnSpectrum(n, WorkFrame);
        // InputFrame still holds the unweighted samples, since windowing and transform worked on
        // WorkFrame.
        YVector::Move(InputFrame + n - overlap, InputFrame, overlap);
        FillPosition = overlap;
    }
}

void YAudioFFTReader::OnFrame(int32_t, const float*)
{
}

void YAudioFFTReader::OnWindowedFrame(int32_t, float*)
{
}

void YAudioFFTReader::OnSpectrum(int32_t, float*)
{
}
