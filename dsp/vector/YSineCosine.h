// YSineCosine: sine and cosine of a filter's angular frequency (0 ... pi) without a library call.
#pragma once

#include <cmath>

// Sine and cosine together for angles from 0 to pi (a frequency from 0 to the Nyquist frequency), for
// coefficient designs that run at every sample: inline, no call, no table. Within two units in the last
// place of std::sin and std::cos; other angles (and NaN) take the library's functions.
namespace YSineCosine
{
namespace Detail
{
// pi/2 split so that k x High is exact for k = 0, 1, 2.
constexpr double HalfPiHigh = 1.5707963267948966;
constexpr double HalfPiLow = 6.123233995736766e-17;

// Taylor terms of sin(r) / r - 1 and cos(r) - 1 + r^2/2 in z = r^2, enough for |r| <= pi/4 + a little;
// summed in pairs (Estrin's order) so that the chain of dependent operations stays short.
inline double SinTail(double z)
{
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double low = (-1.0 / 6.0 + z * (1.0 / 120.0)) + z2 * (-1.0 / 5040.0 + z * (1.0 / 362880.0));
    const double high = (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0)) + z2 * (-1.0 / 1307674368000.0);
    return z * (low + z4 * high);
}

inline double CosTail(double z)
{
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double low = (1.0 / 24.0 + z * (-1.0 / 720.0)) + z2 * (1.0 / 40320.0 + z * (-1.0 / 3628800.0));
    const double high = (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0)) + z2 * (1.0 / 20922789888000.0);
    return z2 * (low + z4 * high);
}
} // namespace Detail

// s = sin(w), c = cos(w).
inline void OfHalfTurn(double w, double& s, double& c)
{
    if (!(w >= 0.0 && w <= 3.2))
    {
        s = std::sin(w);
        c = std::cos(w);
        return;
    }
    // The nearest quarter turn k (0, 1 or 2) and the rest r, |r| <= pi/4: w - k x High is exact.
    const int k = int(w * 0.6366197723675814 + 0.5);
    const double kd = double(k);
    const double r = (w - kd * Detail::HalfPiHigh) - kd * Detail::HalfPiLow;
    const double z = r * r;
    const double sr = r + r * Detail::SinTail(z);
    const double cr = (1.0 - 0.5 * z) + Detail::CosTail(z);
    if (k == 0)
    {
        s = sr;
        c = cr;
    }
    else if (k == 1)
    {
        s = cr;
        c = -sr;
    }
    else
    {
        s = -sr;
        c = -cr;
    }
}
} // namespace YSineCosine
