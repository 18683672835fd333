// The signal generator's "Harmonics" mode: synthesis by inverse FFT, computed and randomised spectra.
#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "dsp/generator/YSignalGenerator.h"
#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

namespace
{
// Makes a list of harmonic magnitudes and phases from settings, a seed and an analyzed sample, and
// turns that list into the waveform table. ComputeHarmonics blends the sample's harmonics with
// seeded random ones, normalizes them and runs the post-processes in a fixed order; it renders
// nothing itself, so Randomize calls Render afterwards. RenderHarmonics writes the list into the
// table as a spectrum and transforms it in place. RandomizeHarmonics changes only settings, which
// take effect at the next ComputeHarmonics.
constexpr int32_t kSize = YSignalGenerator::kTableSize;
constexpr int32_t kCount = YSignalGenerator::kMaxHarmonics;

// Consonance of an interval by its semitones modulo 12 (0 = unison or octaves).
constexpr double kConsonance[12] = {1.0, 0.1, 0.6, 0.3, 0.3, 0.5, 0.15, 0.8, 0.15, 0.4, 0.45, 0.2};

// The harmonics' own random source: a 64-bit state derived from the seed, r = x / 2^64 per draw.
class SeededRandom
{
public:
    // Seed 0 gives state 0, but the constant added in Next moves it on: the first draw is then
    // 2531011 / 2^64, about 1.4e-13.
    explicit SeededRandom(uint64_t seed)
        : m_x((seed * 0xABCDEF12ull + 0xABCDEF12ull) * seed)
    {
    }
    double Next()
    {
        m_x = m_x * 214013ull + 2531011ull;
        return double(m_x) * 0x1p-64;
    }

private:
    uint64_t m_x;
};

// How consonant harmonic h (>= 2) is, weighted by the harmonicity setting.
double HarmonicityWeight(int32_t h, double harmonicity)
{
    // The harmonic's distance from the fundamental in semitones. k is the consonance of the
    // nearest whole semitone less a penalty for being off it, which reaches 1 at a quarter tone. h
    // = 3 lies at 19.02, so entry 7 gives about 0.8; h = 7 lies at 33.69, and entry 10 drops from
    // 0.45 to about 0.06.
    const double e = 12.0 * std::log2(double(h));
    const double n = std::floor(e + 0.5);
    const double d = 2.0 * (e - n);
    const double k = std::max(0.0, kConsonance[int64_t(n) % 12] - d * d);
    const double H = harmonicity;
    // The four pieces meet at their ends: 0.5 gives k itself, 0 gives 1 for every harmonic and
    // -0.5 gives 1 - k. Towards 1 and -1 the exponent grows to 5, which sharpens the selection.
    if (H >= 0.5)
    {
        return std::pow(k, (H - 0.5) * 8.0 + 1.0);
    }
    if (H >= 0.0)
    {
        return k * 2.0 * H + (1.0 - 2.0 * H);
    }
    if (H > -0.5)
    {
        return 1.0 - k * (-2.0 * H);
    }
    return std::pow(1.0 - k, (-0.5 - H) * 8.0 + 1.0);
}

// The shared random generator's next draw, 0 .. 32767.
double Draw()
{
    return double(YRandom());
}

// The shared random generator's next draw as 0 .. 1.
double DrawUnit()
{
    return Draw() / 32767.0;
}
} // namespace

void YSignalGenerator::ResetHarmonicsSettings()
{
    harmonicCount = 32;
    YVector::Zero(magnitudes, kCount);
    YVector::Zero(phases, kCount);
    magnitudes[0] = 1.0f;
    harmonicity = 0.5;
    slope = -0.5;
    fullness = 0.5;
    fundamentalMinimum = 0.75;
    seed = YRandomNext64();
    sampleRatio = 1;
    samplePosition = 0.2;
    sampleAveraging = 1;
    detectionMode = DetectionAccurateByPitch;
    sampleFilePath = YString();
    sampleAvailable = 0;
    YVector::Zero(sampleMagnitudes, kCount);
    YVector::Zero(samplePhases, kCount);
    sharpen = noise = clean = compress = harmonize = 0;
}

void YSignalGenerator::RenderHarmonics(float* table)
{
    const int32_t count = std::clamp(harmonicCount, 0, kCount);
    YVector::Zero(table, kSize);
    // Bin i + 1 in Perm packing: a sine of phase a whose amplitude follows the squared magnitude.
    for (int32_t i = 0; i < count; ++i)
    {
        const float a = phases[i] * float(2.0 * M_PI);
        const float g = magnitudes[i] * magnitudes[i];
        table[2 * i + 2] = std::sin(a) * g;
        table[2 * i + 3] = -(g * std::cos(a));
    }
    if (viewer)
    {
        // The inverse transform below overwrites the table, so the viewer's copy is taken first.
        // The flag and the semaphore follow only when spectrum and count are in place.
        YVector::Copy(table, viewerSpectrum, kSize);
        spectrumIsHarmonics = true;
        int32_t shown = 0;
        if (count > 0)
        {
            float largest = 0.0f;
            int32_t index = 0;
            YVector::MaxIndex(magnitudes, count, largest, index);
            const double threshold = 1e-6 * largest;
            for (int32_t n = count; n >= 1; --n)
            {
                if (n == 1 || magnitudes[n - 1] > threshold)
                {
                    shown = n;
                    break;
                }
            }
        }
        viewerHarmonicCount.store(shown);
        viewer->newData.store(true);
        viewer->semaphore.Unlock();
    }
    m_fft.Inverse(table);
    if (normalize)
    {
        float lowest = 0.0f;
        float highest = 0.0f;
        YVector::MinMax(table, kSize, lowest, highest);
        const float peak = std::max(-lowest, highest);
        if (peak > 1e-10f)
        {
            for (int32_t n = 0; n < kSize; ++n)
            {
                table[n] /= peak;
            }
        }
    }
}

void YSignalGenerator::ComputeHarmonics()
{
    YLocker locker(*m_lock);
    double w = 1.0;
    if (sampleAvailable != 0)
    {
        YVector::Copy(sampleMagnitudes, magnitudes, kCount);
        YVector::Copy(samplePhases, phases, kCount);
        // w is the synthesized share: a sample ratio of 0.25 gives 0.75. At 0 the synthesis is
        // skipped and takes no draws, so the noise stage then gets the seed's first numbers.
        w = 1.0 - sampleRatio;
    }
    SeededRandom random(seed);

    if (std::fabs(w) >= 1e-20)
    {
        double synthesis[kCount];
        // At fullness 0.5, p is about 0.001 and q below becomes roughly 2.17 * r - 0.98, so
        // harmonics with r under about 0.45 are silent.
        const double p = std::pow(1.0 - fullness, 10.0);
        synthesis[0] = fundamentalMinimum + random.Next() * (1.0 - fundamentalMinimum);
        phases[0] = float(phases[0] * (1.0 - w));
        for (int32_t i = 1; i < kCount; ++i)
        {
            // This loop takes two draws per harmonic whatever the settings, so with the same seed
            // a changed setting meets the same random numbers. Adding or reordering draws would
            // change the result of every seed.
            phases[i] = float(phases[i] * (1.0 - w) + random.Next() * w);
            const double g = HarmonicityWeight(i + 1, harmonicity);
            const double r = random.Next();
            // Fullness 1 keeps every harmonic at a random level; fullness 0 only about one in six.
            const double q = std::clamp(r * (200.0 * p + 1.0) + (1.0 - r) * (-1000.0 * p), 0.0, 1.0);
            double t = i / 256.0;
            if (slope < 0)
            {
                t = 1.0 - t;
            }
            // Slope 0 gives exponent 0 and a flat factor of 1. Slope -0.5 gives exponent 2.5, so i
            // = 128 is scaled by 0.5^2.5, about 0.18; a positive slope rises with i instead.
            const double factor = std::pow(t, 10.0 * slope * slope);
            synthesis[i] = g * q * factor;
        }
        const bool blend = std::fabs(w - 1.0) >= 1e-20;
        for (int32_t i = 0; i < kCount; ++i)
        {
            magnitudes[i] = float(blend ? magnitudes[i] * (1.0 - w) + synthesis[i] * w : synthesis[i]);
        }
    }

    float largest = 0.0f;
    int32_t index = 0;
    YVector::MaxIndex(magnitudes, kCount, largest, index);
    if (largest > 1e-10f)
    {
        for (float& m : magnitudes)
        {
            m /= largest;
        }
    }

    bool processed = false;
    if (std::fabs(sharpen) >= 1e-20)
    {
        const double exponent = std::pow(4.0, sharpen);
        for (float& m : magnitudes)
        {
            m = float(std::pow(double(m), exponent));
        }
        processed = true;
    }
    if (noise > 1e-5)
    {
        for (int32_t i = 1; i < kCount; ++i)
        {
            const double r = random.Next();
            magnitudes[i] = float(std::clamp(magnitudes[i] + (2.0 * r - 1.0) * noise, 0.0, 1.0));
        }
        processed = true;
    }
    if (clean > 1e-5)
    {
        // Between t and clean a ramp joins silence to the untouched values above: with clean at
        // 0.5, t is 0.45 and 0.46 becomes 0.1, while 0.5 stays 0.5.
        const double t = 0.9 * clean;
        for (float& m : magnitudes)
        {
            const double v = m;
            if (v < t)
            {
                m = 0.0f;
            }
            else if (v < clean)
            {
                m = float((v - t) * clean / (clean - t));
            }
        }
        processed = true;
    }
    // For compress up to 1, k stays at 0.001 or more, so neither piece divides by zero. With
    // compress at 0.5, a magnitude of 0.1 rises to about 0.3.
    if (compress > 1e-5)
    {
        // A two-piece line through (0, 0), (k, 1 - k) and (1, 1).
        const double k = 0.5 - 0.499 * compress;
        for (float& m : magnitudes)
        {
            const double v = m;
            m = float(v < k ? v * (1.0 - k) / k : (v - k) * k / (1.0 - k) + (1.0 - k));
        }
        processed = true;
    }
    if (harmonize > 1e-5)
    {
        // Each harmonic feeds its octaves with falling strength, the highest sources first.
        for (int32_t n = kCount / 2; n >= 1; --n)
        {
            // Going downwards, n is read before any lower harmonic has fed it, so nothing received
            // is passed on. With harmonize at 0.5, a fundamental of 1 adds 0.5 to harmonic 2, 0.25
            // to 4 and 0.125 to 8.
            double v = magnitudes[n - 1];
            if (v < 1e-5)
            {
                continue;
            }
            int32_t j = 2 * n;
            do
            {
                v *= harmonize;
                magnitudes[j - 1] = float(magnitudes[j - 1] + v);
                j *= 2;
            } while (j <= kCount && v >= 1e-5);
        }
        processed = true;
    }
    if (processed)
    {
        for (float& m : magnitudes)
        {
            m = std::clamp(m, 0.0f, 1.0f);
        }
    }
}

void YSignalGenerator::RandomizeHarmonics(double amount)
{
    // Below 1 each setting moves by at most amount and the seed is kept, so the same random
    // numbers meet slightly different settings. From 1 on the old values are discarded.
    if (amount < 1.0)
    {
        double* moved[] = {&harmonicity, &slope, &fullness, &fundamentalMinimum, &sharpen,
                           &noise,       &clean, &compress, &harmonize,          &sampleRatio};
        for (double* value : moved)
        {
            *value += (Draw() - 16383.0) * 0x1p-14 * amount;
        }
        harmonicity = std::clamp(harmonicity, -1.0, 1.0);
        slope = std::clamp(slope, -1.0, 1.0);
        sharpen = std::clamp(sharpen, -1.0, 1.0);
        for (double* value :
             {&fullness, &fundamentalMinimum, &noise, &clean, &compress, &harmonize, &sampleRatio})
        {
            *value = std::clamp(*value, 0.0, 1.0);
        }
        return;
    }
    double u = DrawUnit();
    // The root favours high values: u = 0.5 gives about 0.41. The square used for slope does the
    // reverse, giving -0.5, so falling spectra come up more often than rising ones.
    harmonicity = 2.0 * std::sqrt(u) - 1.0;
    u = DrawUnit();
    slope = 2.0 * u * u - 1.0;
    fullness = DrawUnit();
    fundamentalMinimum = std::sqrt(DrawUnit());
    seed = YRandomNext64();
    // Each post-process is on in half of the draws.
    double* optional[] = {&sharpen, &noise, &clean, &compress, &harmonize, &sampleRatio};
    for (double* value : optional)
    {
        const bool isSharpen = value == &sharpen;
        if (DrawUnit() <= 0.5)
        {
            u = DrawUnit();
            *value = isSharpen ? 2.0 * u - 1.0 : u;
        }
        else
        {
            *value = isSharpen ? -1.0 : 0.0;
        }
    }
}

void YSignalGenerator::Randomize()
{
    if (mode != ModeHarmonics)
    {
        return;
    }
    RandomizeHarmonics(1.0);
    ComputeHarmonics();
    Render();
}
