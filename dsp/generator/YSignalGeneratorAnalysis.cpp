// The signal generator's analysis: a period into harmonics, an audio sample into one averaged period.
#include "core/sync/YLocker.h"
#include "dsp/YTableResampling.h"
#include "dsp/analysis/YPitchDetectorFFT.h"
#include "dsp/generator/YSignalGenerator.h"
#include "dsp/vector/YVector.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/locale/YValueTexts.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Turns one waveform period into normalized harmonic magnitudes and phases, and first reduces a
// longer audio sample to such a period. SetSourceSample stores the audio; AnalyzeLoadedSample then
// finds its pitch, cuts periods at rising crossings, adds them up at table size and passes the
// result to AnalyzeSample. The harmonics land in sampleMagnitudes and samplePhases, with
// sampleAvailable as their validity flag. The work buffers belong to the generator, so m_lock is
// held throughout, and AnalyzeSample takes it again while its caller holds it.
constexpr int32_t kSize = YSignalGenerator::kTableSize;
constexpr int32_t kCount = YSignalGenerator::kMaxHarmonics;

// A name's index is the mode value that parsing returns, so the order must match the enumeration.
constexpr const char* kDetectionModeNames[] = {"Quick", "Accurate by detection", "Accurate by pitch"};
constexpr const char* kModeNames[] = {"Normal", "Harmonics"};

} // namespace

// --- Names ---------------------------------------------------------------------------------------------

int32_t YSignalGenerator::ParseHarmonicDetectionMode(const YString& text)
{
    for (int32_t i = 0; i < 3; ++i)
    {
        if (YString::CompareNoCase(text, YString::Borrow(kDetectionModeNames[i])) == 0)
        {
            return i;
        }
    }
    return DetectionAccurateByPitch;
}

YString YSignalGenerator::GetHarmonicDetectionModeName(int32_t value)
{
    return YString::Borrow(kDetectionModeNames[std::clamp(value, 0, 2)]);
}

int32_t YSignalGenerator::ParseMode(const YString& text)
{
    return YString::CompareNoCase(text, YString::Borrow(kModeNames[1])) == 0 ? ModeHarmonics : ModeNormal;
}

YString YSignalGenerator::GetModeName(int32_t value)
{
    return YString::Borrow(kModeNames[value == ModeHarmonics ? 1 : 0]);
}

// --- A period into harmonics ---------------------------------------------------------------------------

void YSignalGenerator::AnalyzeSample(const float* period, float* outMagnitudes, float* outPhases)
{
    YLocker locker(*m_lock);
    YVector::Copy(period, m_work, kSize);
    m_fft.Prepare(kSize);
    // The forward transform adds the denormal guard 1e-15 to every value itself.
    m_fft.Forward(m_work);
    float magnitude[kCount];
    float phase[kCount];
    // The offset of 2 skips the first packed pair, which holds no harmonic, so index 0 is the
    // fundamental. The square root below undoes the squaring in RenderHarmonics: amplitude 0.25 is
    // stored as 0.5.
    YVector::Magnitude(m_work + 2, magnitude, kCount);
    YVector::Phase(m_work + 2, phase, kCount);
    YVector::Sqrt(magnitude, magnitude, kCount);
    float lowest = 0.0f;
    float highest = 0.0f;
    YVector::MinMax(magnitude, kCount, lowest, highest);
    // The weakest harmonic becomes 0 and the strongest 1; a flat spectrum is left alone, since its
    // range would be a zero divisor.
    if (std::fabs(highest - lowest) >= 1e-20f)
    {
        for (float& a : magnitude)
        {
            a = (a - lowest) / (highest - lowest);
        }
    }
    for (int32_t k = 0; k < kCount; ++k)
    {
        float p = 0.0f;
        // Phases are kept in turns, from 0 to just below 1, and a harmonic this weak simply gets
        // 0. The added full turn keeps fmod's argument positive: a bin phase of -pi/2 gives 0, a
        // bin phase of 0 gives 0.25.
        if (magnitude[k] > 0.001f)
        {
            // Rendering turns a sine of phase 0 into the bin's -pi/2, so a quarter turn is added back.
            const double turned = std::fmod(phase[k] + M_PI / 2.0 + 2.0 * M_PI, 2.0 * M_PI) / (2.0 * M_PI);
            p = turned >= 0.99999 ? 0.0f : float(turned);
        }
        outMagnitudes[k] = magnitude[k];
        outPhases[k] = p;
    }
    mode = ModeHarmonics;
    Render();
}

// --- An audio sample into one period -------------------------------------------------------------------

void YSignalGenerator::SetSourceSample(const float* samples, int32_t length, double sampleRate)
{
    YLocker locker(*m_lock);
    // A null pointer or a length of zero or less empties the stored sample. Nothing is analyzed
    // here, so earlier results stay until AnalyzeLoadedSample runs.
    sourceSample.samples.assign(samples, samples + (samples != nullptr ? std::max(length, 0) : 0));
    sourceSample.sampleRate = sampleRate;
}

int32_t YSignalGenerator::GetAnalysisStart(int32_t length, double position)
{
    const double p = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    // Leaves 16384 samples after the start where the sample is long enough: length 48000 at
    // position 0.9 would start at 43200 but is held to 31616. A shorter sample makes the bound
    // negative and starts at 0.
    const auto start = std::min<int64_t>(int64_t(length * p), int64_t(length) - 16384);
    return int32_t(std::max<int64_t>(start, 0));
}

void YSignalGenerator::AnalyzeLoadedSample()
{
    YLocker locker(*m_lock);
    const int32_t length = sourceSample.GetLength();
    const double rate = sourceSample.sampleRate;
    if (length < kSize || !(rate > 0.0))
    {
        status = YTranslate("Sample not loaded or too short.");
        sampleAvailable = 0;
        return;
    }
    const float* s0 = sourceSample.samples.data();
    const int32_t start = GetAnalysisStart(length, samplePosition);
    const float* s = s0 + start;
    const int32_t rem = length - start;

    double f = 0.0;
    {
        auto detector = std::make_unique<YPitchDetectorFFT>();
        detector->SetSampleRate(rate);
        const double second = std::floor(rate + 0.5);
        const auto fed = int32_t(std::max<double>(kSize, std::min<double>(second, rem)));
        detector->Process(s, fed);
        f = detector->Pitch;
    }
    if (!(f > 10.0))
    {
        status = YTranslate("Unable to detect sample pitch.");
        sampleAvailable = 0;
        return;
    }

    // At least two samples per period, so that the search for the next crossing starts after this one.
    const auto period = int32_t(std::clamp(std::trunc(rate / f), 2.0, 1e9));
    // Without a rising zero crossing z stays at rem, and the averaging loop ends before it reads a
    // period.
    int32_t z = rem;
    for (int32_t j = 1; j < rem; ++j)
    {
        if (s[j - 1] < 0.0f && s[j] >= 0.0f)
        {
            z = j;
            break;
        }
    }
    // Later periods are cut where the signal rises through this first value rather than through
    // zero, so they start at about the same height.
    const float level = z < rem ? s[z] : 0.0f;

    float* acc = m_aux;
    float* buffer = m_scratch;
    YVector::Zero(acc, kSize);
    // The weight counts periods and may be fractional: 2.5 adds two whole periods and a third at
    // half strength, and a rest of 0.1 or less is dropped.
    double weight = sampleAveraging;
    int32_t periods = 0;
    int32_t analysed = 0;
    if (weight > 0.1)
    {
        const int32_t reach = std::min(period - 2, kSize - 2);
        analysed = reach;
        while (weight > 0.1)
        {
            if (int64_t(z) + reach + 1 >= rem)
            {
                break;
            }
            // The next crossing of the start level; reach < rem - z - 1 keeps j within the sample.
            int32_t j = z + std::min(period, kSize) - 2;
            bool found = false;
            for (;; ++j)
            {
                if (s[j - 1] < level && s[j] >= level)
                {
                    found = true;
                    break;
                }
                if (j + 2 >= rem)
                {
                    analysed = j + 1 - z;
                    break;
                }
            }
            if (!found)
            {
                break;
            }
            const int32_t measured = j - z;
            switch (detectionMode)
            {
            case DetectionQuick:
            {
                const int32_t copied = std::min(measured, kSize);
                YVector::Copy(s + z, buffer, copied);
                YResizeLinearInPlace(buffer, copied, kSize);
                break;
            }
            case DetectionAccurateByDetection:
                YResampleCyclic(s + z, measured, buffer, kSize, true, (measured + level - 1.0) / 8191.0);
                break;
            default:
                // The length taken from the pitch keeps its fraction: 44100 / 440 gives 100.23
                // samples, while measured is a whole number.
                YResampleCyclic(s + z, measured, buffer, kSize, true, (rate / f) / 8191.0);
                break;
            }
            if (weight >= 1.0)
            {
                YVector::AddI(buffer, acc, kSize);
            }
            else
            {
                YVector::AddProductC(buffer, float(weight), acc, kSize);
            }
            ++periods;
            weight -= 1.0;
            z = j;
            if (weight <= 0.1)
            {
                analysed = measured;
            }
        }
    }

    float lowest = 0.0f;
    float highest = 0.0f;
    YVector::MinMax(acc, kSize, lowest, highest);
    // Scaling to the peak also removes the effect of how many periods were added, so the sum is
    // not divided by its weights. A nearly silent sum stays as it is instead of being blown up.
    const float peak = std::max(-lowest, highest);
    if (peak > 0.0001f)
    {
        for (int32_t n = 0; n < kSize; ++n)
        {
            acc[n] /= peak;
        }
    }
    periodSample.sampleRate = rate;
    periodSample.samples.assign(acc, acc + kSize);
    // AnalyzeSample works through m_work, so the period is read from its own copy.
    AnalyzeSample(periodSample.samples.data(), sampleMagnitudes, samplePhases);

    YStringFormatter formatter(
        YTranslate("Sample analyzed successfully.\nDetected pitch {0} Hz ({4}), length "
                   "of a period {1} samples ({2}), analyzed {3}"));
    formatter.AppendDouble(f)
        .AppendInteger(analysed)
        .AppendString(YGetTimeText(analysed / rate))
        .AppendString(YGetTimeText(double(analysed) * periods / rate))
        .AppendString(YGetNoteText(f));
    status = formatter.GetResult();
    // Set only once the arrays are filled, because ComputeHarmonics copies them whenever this is
    // not zero.
    sampleAvailable = 1;
}
