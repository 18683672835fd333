// Window generation: each type by its formula in double precision, stored as float.
#include "dsp/vector/YSignalWindow.h"

#include "core/YException.h"
#include "dsp/vector/YVector.h"

#include <cmath>
#include <deque>
#include <mutex>

namespace
{
constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;

// The three windows a vector library would apply in place to a buffer of ones; lengths below 3 change
// nothing.
void MultiplyHann(float* w, int n)
{
    if (n < 3)
    {
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        w[i] *= float(0.5 - 0.5 * std::cos(TwoPi * i / (n - 1)));
    }
}

void MultiplyBlackman(float* w, int n)
{
    if (n < 3)
    {
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        w[i] *=
            float(0.42 - 0.5 * std::cos(TwoPi * i / (n - 1)) + 0.08 * std::cos(2.0 * TwoPi * i / (n - 1)));
    }
}

void MultiplyBartlett(float* w, int n)
{
    if (n < 3)
    {
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const double x = 2.0 * i / (n - 1);
        w[i] *= float(2.0 * i <= n - 1 ? x : 2.0 - x);
    }
}
// The windows made last in the process, by length and type (a Kaiser window also depends on its
// attenuation and is not kept): analysers of many plug-in instances ask for the same few, and a copy
// costs far less than the formulas. Kept until the binary unloads.
class WindowCache
{
public:
    static WindowCache& Get()
    {
        static WindowCache cache;
        return cache;
    }

    // Copies a kept window into `window` (whose Values already hold `length` values); false when none.
    bool Find(YSignalWindow& window, int32_t length, uint32_t type)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Entry& entry : m_entries)
        {
            if (entry.length == length && entry.type == type)
            {
                YVector::Copy(entry.values.data(), window.Values.data(), length);
                window.Sum = entry.sum;
                window.SumOfSquares = entry.sumOfSquares;
                return true;
            }
        }
        return false;
    }

    // Keeps a copy of a window just made, in place of the oldest when the cache is full.
    void Keep(const YSignalWindow& window)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Entry entry{window.Length, window.Type, window.Values, window.Sum, window.SumOfSquares};
        if (m_entries.size() < kEntries)
            m_entries.push_back(std::move(entry));
        else
        {
            m_entries[m_next] = std::move(entry);
            m_next = (m_next + 1) % kEntries;
        }
    }

private:
    static constexpr size_t kEntries = 8;

    struct Entry
    {
        int32_t length;
        uint32_t type;
        std::vector<float> values;
        float sum;
        float sumOfSquares;
    };

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};
} // namespace

double YSignalWindow::BesselI0(double halfArgument)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k <= 25; ++k)
    {
        term = term * halfArgument / k;
        const double square = term * term;
        sum += square;
        if (square < 1e-8 * sum)
        {
            break;
        }
    }
    return sum;
}

void YSignalWindow::Generate(int32_t length, uint32_t type)
{
    Sum = 0.0f;
    Type = type;
    Length = length;
    const int n = length > 0 ? length : 0;
    Values.resize(size_t(n));
    if (type > Kaiser)
    {
        YThrow("Unknown signal window type.", YException::CodeGeneral);
    }
    const bool kept = type != Kaiser && n > 0;
    if (kept && WindowCache::Get().Find(*this, n, type))
    {
        return;
    }
    float* w = Values.data();
    // The divisor N - 1 of the types that need two values at least; 1 keeps N = 1 finite.
    const double span = n > 1 ? double(n - 1) : 1.0;
    switch (type)
    {
    case Rectangular:
        YVector::Set(1.0f, w, n);
        break;
    case Hamming:
    {
        const double s = (1.0 / span) * TwoPi;
        for (int i = 0; i < n; ++i)
        {
            w[i] = float(0.53836 - 0.46164 * std::cos(i * s));
        }
        break;
    }
    case Hann:
        YVector::Set(1.0f, w, n);
        MultiplyHann(w, n);
        break;
    case Blackman:
        YVector::Set(1.0f, w, n);
        MultiplyBlackman(w, n);
        break;
    case Sine:
    {
        const double s = (1.0 / span) * Pi;
        for (int i = 0; i < n; ++i)
        {
            w[i] = float(std::sin(i * s));
        }
        break;
    }
    case Sinc:
        for (int i = 0; i < n; ++i)
        {
            // Runs from -1 to +1 in radians (no factor pi).
            const double x = i * (2.0 / span) - 1.0;
            w[i] = std::fabs(x) < 1e-20 ? 1.0f : float(std::sin(x) / x);
        }
        break;
    case Bartlett:
        YVector::Set(1.0f, w, n);
        MultiplyBartlett(w, n);
        break;
    case Gaussian:
    {
        const double c = (n - 1) * 0.5;
        const double sigma = 0.4 * c;
        for (int i = 0; i < n; ++i)
        {
            const double u = (i - c) * (1.0 / sigma);
            w[i] = n > 1 ? float(std::exp(-0.5 * (u * u))) : 1.0f;
        }
        break;
    }
    case Kaiser:
    {
        const double beta = Attenuation < 20.0 ? 0.0 : (Attenuation - 8.7) * 0.1102;
        const double scale = 1.0 / BesselI0(beta * 0.5);
        // Centred on N/2 with width N (not N - 1): w[0] = 1 / I0(beta) and, for even N, w[N/2] = 1.
        const double half = n * 0.5;
        const double nn = double(n) * double(n);
        for (int i = 0; i < n; ++i)
        {
            const double d = i - half;
            const double r = 1.0 + (-4.0) * (d * d) / nn;
            w[i] = float(BesselI0(std::sqrt(r) * beta * 0.5) * scale);
        }
        break;
    }
    }
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        sum += w[i];
    }
    Sum = sum;
    SumOfSquares = float(YVector::DotProduct(w, w, n));
    if (kept)
    {
        WindowCache::Get().Keep(*this);
    }
}

const YSignalWindow& YSignalWindow::Shared(int32_t length, uint32_t type)
{
    static std::mutex mutex;
    // Never erased; a deque keeps each window where it was made.
    static std::deque<YSignalWindow> windows;
    std::lock_guard<std::mutex> lock(mutex);
    for (const YSignalWindow& window : windows)
    {
        if (window.Length == length && window.Type == type)
        {
            return window;
        }
    }
    YSignalWindow made;
    made.Generate(length, type);
    windows.push_back(std::move(made));
    return windows.back();
}
