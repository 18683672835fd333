// Windowed-sinc design and overlap-add FFT convolution of the FIR low-pass.
#include "dsp/filters/YFIRLowPass.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

template <int N>
void YFIRLowPass<N>::ChannelState::Reset()
{
    Input.assign(size_t(BlockLength), 0.0f);
    Output.assign(size_t(BlockLength), 0.0f);
    Overlap.assign(size_t(BlockLength), 0.0f);
    InputCount = 0;
}

template <int N>
void YFIRLowPass<N>::Design(int32_t length, bool applyWindow, double cutoff, double sampleRate,
                            double transitionWidth)
{
    Length = std::min<int32_t>(length | 1, N);
    EffectiveLength = Length;
    if (transitionWidth > 0)
    {
        // Kaiser's length estimate (A - 8) / (2.285 dw) with A - 8 = 180; 14.357... = 2.285 x 2 pi.
        const auto estimate =
            int32_t(std::trunc(180.0 / (14.357078426905355 * transitionWidth / sampleRate)));
        EffectiveLength = std::min<int32_t>(estimate | 1, Length);
    }
    const double c = 2.0 * cutoff / sampleRate;
    const int h = Length / 2;
    // A shorter design than the last one must not leave old taps behind its end.
    std::fill(std::begin(Taps), std::end(Taps), 0.0f);
    Taps[h] = float(c);
    const int reach = EffectiveLength / 2;
    for (int j = 1; j <= reach; ++j)
    {
        const float tap = float(std::sin(c * 3.141592653589793 * j) / (j * 3.141592653589793));
        Taps[h + j] = tap;
        Taps[h - j] = tap;
    }
    if (applyWindow)
    {
        ApplyWindow(YSignalWindow::Kaiser);
    }
}

template <int N>
void YFIRLowPass<N>::ApplyWindow(uint32_t type)
{
    if (Window.Length != EffectiveLength || Window.Type != type)
    {
        Window.Generate(EffectiveLength, type);
    }
    YVector::MulI(Window.Values.data(), Taps + (Length - EffectiveLength) / 2, EffectiveLength);
}

template <int N>
void YFIRLowPass<N>::PrepareKernel()
{
    KernelSpectrum.assign(size_t(TransformLength), 0.0f);
    YVector::Copy(Taps, KernelSpectrum.data(), N);
    KernelFFT.Prepare(TransformLength);
    KernelFFT.Forward(KernelSpectrum.data());
}

template <int N>
bool YFIRLowPass<N>::IsPrepared() const
{
    return KernelFFT.TransformSize == TransformLength && int(KernelSpectrum.size()) == TransformLength;
}

template <int N>
bool YFIRLowPass<N>::Process(ChannelState& state, const float* input, float* output, int32_t count)
{
    constexpr int B = BlockLength;
    if (count <= 0)
    {
        return true;
    }
    // Preparing here would plan and allocate on the audio thread: an unprepared filter is silent.
    if (!IsPrepared() || int(state.Output.size()) != B || int(state.Input.size()) != B ||
        int(state.Overlap.size()) != B || state.InputCount < 0 || state.InputCount >= B)
    {
        YVector::Zero(output, count);
        return false;
    }
    alignas(32) float block[TransformLength];
    int done = 0;
    while (done < count)
    {
        // Each input sample taken releases one pending output sample; the input is read first, so
        // input and output may be the same buffer.
        const int at = state.InputCount;
        const int m = std::min(B - at, count - done);
        YVector::Copy(input + done, state.Input.data() + at, m);
        YVector::Copy(state.Output.data() + at, output + done, m);
        state.InputCount = at + m;
        done += m;
        if (state.InputCount == B)
        {
            YVector::Copy(state.Input.data(), block, B);
            YVector::Zero(block + B, B);
            KernelFFT.Forward(block);
            YVector::MulPermI(KernelSpectrum.data(), block, TransformLength);
            KernelFFT.Inverse(block);
            YVector::Add(block, state.Overlap.data(), state.Output.data(), B);
            YVector::Copy(block + B, state.Overlap.data(), B);
            state.InputCount = 0;
        }
    }
    return true;
}

template struct YFIRLowPass<513>;
template struct YFIRLowPass<2049>;
