// The named waveforms and step shapes of the signal generator, computed once per process.
#include "dsp/generator/YSignalGeneratorShapes.h"

#include <algorithm>
#include <cmath>

namespace
{
// The order is the contract: entry i names row i of m_named as BuildNamedShapes fills it. Entry 5
// must stay "Sine" and entry 11 "Rectangle", because kDefaultShapePosition and kRectangleShape
// refer to them by number.
constexpr const char* kNamedShapeNames[YSignalGeneratorShapes::kNamedShapeCount] = {
    "Exponential", "Triangle",  "Sine power 8",   "Sine power 4", "Sine square",
    "Sine",        "Harmonics", "More harmonics", "Disharmonics", "Sine square root",
    "Sine 4-root", "Rectangle", "Rect-saw",       "Saw",          "Noise",
    "Mess"};

// A name does not identify a shape here: entries 21 .. 24 and 25 .. 28 read the same but differ in
// curvature, as do their mirrors at 29 .. 32 and 33 .. 36. Select by index, not by text.
constexpr const char* kStepShapeNames[YSignalGeneratorShapes::kStepShapeCount] = {
    "Default",         "Linear up",        "Linear down",
    "Sqr up",          "Sqr down",         "4th up",
    "4th down",        "SqrRoot up",       "SqrRoot down",
    "1/4th up",        "1/4th down",       "Sine up",
    "Sine down",       "Step left smooth", "Step right smooth",
    "Step left",       "Step right",       "Saw",
    "Saw down",        "Sine saw",         "Sine saw down",
    "Swerve 1",        "Swerve 2",         "Swerve 3",
    "Swerve 4",        "Swerve 1",         "Swerve 2",
    "Swerve 3",        "Swerve 4",         "Swerve 1 mirror",
    "Swerve 2 mirror", "Swerve 3 mirror",  "Swerve 4 mirror",
    "Swerve 1 mirror", "Swerve 2 mirror",  "Swerve 3 mirror",
    "Swerve 4 mirror"};

constexpr int32_t kSize = YSignalGeneratorShapes::kNamedShapeSize;
constexpr int32_t kHalf = kSize / 2;
constexpr int32_t kStep = YSignalGeneratorShapes::kStepShapeSize;

// An odd waveform from its half period h(k), k = 0 .. 4095: h for the first half, -h for the second.
template <typename THalf>
void FillOdd(float* out, THalf&& h)
{
    for (int32_t k = 0; k < kHalf; ++k)
    {
        const double v = h(k);
        out[k] = float(v);
        out[k + kHalf] = float(-v);
    }
}

// sin(k pi / 4096) raised to `power`.
double SinePower(int32_t k, double power)
{
    // k stays in 0 .. 4095, where the sine is not negative. That matters for the fractional
    // powers, since pow of a negative base with a fractional exponent is not a number.
    return std::pow(std::sin(k * M_PI / kHalf), power);
}

// The sum of weight x sin(factor theta) over the terms, theta = 2 pi n / 8192.
struct SineTerm
{
    double weight;
    double factor;
};

template <int N>
void FillSines(float* out, const SineTerm (&terms)[N])
{
    for (int32_t n = 0; n < kSize; ++n)
    {
        const double theta = 2.0 * M_PI * n / kSize;
        double v = 0.0;
        for (const SineTerm& term : terms)
        {
            v += term.weight * std::sin(term.factor * theta);
        }
        out[n] = float(v);
    }
}

// row[j] = source[1023 - j].
void Mirror(float* row, const float* source)
{
    for (int32_t j = 0; j < kStep; ++j)
    {
        // Reads run backwards while writes run forwards, so row and source must be different rows.
        row[j] = source[kStep - 1 - j];
    }
}

// row[j] = 1 - source[j].
void Complement(float* row, const float* source)
{
    for (int32_t j = 0; j < kStep; ++j)
    {
        row[j] = float(1.0 - double(source[j]));
    }
}
} // namespace

const YSignalGeneratorShapes& YSignalGeneratorShapes::Get()
{
    // Built by the first caller; a function-local static is initialised exactly once, thread-safe.
    static const YSignalGeneratorShapes shapes;
    return shapes;
}

YSignalGeneratorShapes::YSignalGeneratorShapes()
{
    BuildNamedShapes();
    BuildStepShapes();
}

YString YSignalGeneratorShapes::GetNamedShapeName(int32_t index)
{
    // The literals live as long as the process, so borrowing them is enough. Index -3 gives
    // "Exponential" and 99 gives "Mess".
    return YString::Borrow(kNamedShapeNames[std::clamp(index, 0, kNamedShapeCount - 1)]);
}

YString YSignalGeneratorShapes::GetStepShapeName(int32_t index)
{
    return YString::Borrow(kStepShapeNames[std::clamp(index, 0, kStepShapeCount - 1)]);
}

void YSignalGeneratorShapes::BuildNamedShapes()
{
    FillOdd(m_named[0],
            [](int32_t k)
            {
                // t climbs from 0 to 1 at k = 2048 and falls back symmetrically: k = 1024 and k =
                // 3072 both give 0.5, which the fourth power turns into 0.0625.
                const double t = (k <= 2048 ? k : kHalf - k) / 2048.0;
                return t * t * t * t;
            });
    FillOdd(m_named[1], [](int32_t k) { return (k <= 2048 ? k : kHalf - k) / 2048.0; });
    // An even power loses the sign of the sine, so the negative second half comes from FillOdd and
    // not from the formula.
    FillOdd(m_named[2], [](int32_t k) { return SinePower(k, 8.0); });
    FillOdd(m_named[3], [](int32_t k) { return SinePower(k, 4.0); });
    FillOdd(m_named[4], [](int32_t k) { return SinePower(k, 2.0); });
    FillSines(m_named[5], {{1.0, 1.0}});
    // The weights sum to 0.9, and to 0.97 in the next table, so neither can leave -1 .. 1.
    FillSines(m_named[6], {{0.5, 1.0}, {0.3, 2.0}, {0.1, 4.0}});
    FillSines(m_named[7], {{0.5, 1.0}, {0.3, 2.0}, {0.1, 4.0}, {0.05, 8.0}, {0.02, 16.0}});
    {
        // Inharmonic partials do not meet at the period's ends, so both ends fade in over 1024 samples.
        const SineTerm terms[] = {{0.3, 1.0}, {0.2, 1.1}, {0.2, 1.2}, {0.2, 1.3}, {0.1, 1.4}};
        // The samples stay in double until the fades are applied and are rounded to float once.
        // The array takes 64 KB of stack.
        double v[kSize];
        for (int32_t n = 0; n < kSize; ++n)
        {
            const double theta = 2.0 * M_PI * n / kSize;
            v[n] = 0.0;
            for (const SineTerm& term : terms)
            {
                v[n] += term.weight * std::sin(term.factor * theta);
            }
        }
        for (int32_t j = 0; j < 1024; ++j)
        {
            // The fade is 0 at j = 0 and 1 at j = 1023, so the first and last samples become 0 and
            // the period joins itself without a jump.
            const double fade = j / 1023.0;
            v[j] *= fade;
            v[kSize - 1 - j] *= fade;
        }
        for (int32_t n = 0; n < kSize; ++n)
        {
            m_named[8][n] = float(v[n]);
        }
    }
    FillOdd(m_named[9], [](int32_t k) { return SinePower(k, 0.5); });
    FillOdd(m_named[10], [](int32_t k) { return SinePower(k, 0.2); });
    {
        float* rect = m_named[11];
        for (int32_t n = 0; n < kSize; ++n)
        {
            rect[n] = n < kHalf ? 1.0f : -1.0f;
        }
        // 16-sample ramps through 0 at both edges of each half.
        for (int32_t j = 0; j < 16; ++j)
        {
            // j = 0 gives 0 and j = 15 gives the full level, so samples 0, 4095, 4096 and 8191 are
            // all zero.
            const float v = float(j / 15.0);
            rect[j] = v;
            rect[kHalf - 1 - j] = v;
            rect[kHalf + j] = -v;
            rect[kSize - 1 - j] = -v;
        }
    }
    for (int32_t n = 0; n < kSize; ++n)
    {
        // Flat at 1 up to n = 2048, a straight fall through 0 at n = 4096, then flat at -1 from n
        // = 6144.
        m_named[12][n] = float(std::clamp(2.0 - n / 2048.0, -1.0, 1.0));
        m_named[13][n] = float(1.0 - n / 4096.0);
    }
    // The fixed start value makes the noise table the same in every process.
    uint32_t x = 0;
    for (int32_t n = 0; n < kSize; ++n)
    {
        x = x * 214013u + 2531011u;
        // Bits 16 .. 30 give 0 .. 32767, mapped onto -1 .. 1. The first x is 2531011, whose bits
        // give 38, so the first sample is about -0.9977.
        m_named[14][n] = float(((x >> 16) & 32767u) * 2.0 / 32767.0 - 1.0);
        // The unsigned product wraps modulo 2^32 by definition. Each sample depends on n alone,
        // unlike the noise above, which carries x along.
        const uint32_t v = uint32_t(n) * 1111917978u;
        m_named[15][n] = float(((v ^ 0xCCDD1122u) % 1000000u) * 2e-6 - 1.0);
    }
}

void YSignalGeneratorShapes::BuildStepShapes()
{
    float(*s)[kStep] = m_steps;
    for (int32_t j = 0; j < kStep; ++j)
    {
        // Dividing by 1023 and not 1024 makes u reach exactly 1 at the last sample.
        const double u = j / 1023.0;
        s[0][j] = 1.0f;
        s[1][j] = float(u);
        s[3][j] = float(u * u);
        s[5][j] = float(u * u * u * u);
        s[7][j] = float(std::pow(u, 0.5));
        s[9][j] = float(std::pow(u, 0.25));
        s[11][j] = float(0.5 + 0.5 * std::sin(M_PI * u - M_PI / 2.0));
        s[13][j] = float(std::pow(0.5 + 0.5 * std::sin(M_PI * u), 8.0));
        s[15][j] = j <= 511 ? 0.0f : 1.0f;
        s[17][j] = float(1.0 - std::fabs(2.0 * u - 1.0));
        s[19][j] = float(0.5 + 0.5 * std::sin(2.0 * M_PI * u - M_PI / 2.0));
        for (int32_t k = 1; k <= 4; ++k)
        {
            double t = k * u;
            // The test is > and not >=, so for k = 1 the last sample keeps t = 1 and the curve
            // ends at 1 instead of dropping to 0. For k = 2, j = 767 gives about 1.4995, which
            // wraps to 0.4995.
            if (t > 1.0)
            {
                t -= std::floor(t);
            }
            // Repeated ramps grow in height from 0.8 to 1 across the step; a single ramp has full
            // height throughout.
            const double a = k == 1 ? 1.0 : 0.8 + 0.2 * j / 1023.0;
            // The exponents are reciprocal (0.625 = 1 / 1.6): this row sags below the straight
            // ramp and the next one bulges above it.
            s[20 + k][j] = float(a * std::pow(t, 1.6));
            s[24 + k][j] = float(a * std::pow(t, 0.625));
        }
    }
    // The loop above left the even rows 2 .. 16 unset; each is the reverse of the odd row before
    // it, so this must run after that loop.
    for (int32_t row = 1; row <= 15; row += 2)
    {
        Mirror(s[row + 1], s[row]);
    }
    // These two sources are symmetric about the middle, where a mirror would only repeat them, so
    // their "down" forms are turned upside down instead.
    Complement(s[18], s[17]);
    Complement(s[20], s[19]);
    for (int32_t k = 0; k < 8; ++k)
    {
        // Rows 21 .. 28 are reversed into rows 29 .. 36, the last of the table.
        Mirror(s[29 + k], s[21 + k]);
    }
}
