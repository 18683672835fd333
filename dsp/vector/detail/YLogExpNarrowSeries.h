// YLogExpNarrowSeries: the single-precision series of YLogExp's narrow forms, for any width of float lanes.
#pragma once

#include <cstdint>

namespace YLogExpNarrowSeries
{
// TLanes provides the lane type F (floats, with the arithmetic operators of a float), the integer type I of
// the same width, and Bits, Floats, Add32, Sub32, ShiftLeft23, ShiftRight23 and Integers (one 32-bit value
// in every lane). Every operation rounds as the scalar unit does and none fuses, so a value gives the same
// bits in any lane of any width.

// The double parts of both reductions, shared by every form: k log 2 rounds within 1e-14 for the k the
// narrow forms take, far below the single-precision series.
constexpr double Log2E = 1.4426950408889634;
constexpr double Ln2 = 0.6931471805599453;
// 1.5 x 2^52: v / log 2 plus this keeps the nearest integer in the low mantissa bits.
constexpr double Rounder = 6755399441055744.0;

// For positive, normal, finite y = 2^k m with m in [sqrt(1/2), sqrt(2)): log m, within 1e-7 (absolute) of the
// exact value, and k in `exponent`; log y is then k log 2 + log m.
template <class TLanes>
typename TLanes::F LogOfMantissa(typename TLanes::F y, typename TLanes::I& exponent)
{
    using F = typename TLanes::F;
    using I = typename TLanes::I;
    // The offset carries into the exponent field exactly when the mantissa reaches sqrt(2).
    const I bits = TLanes::Bits(y);
    const I biased = TLanes::ShiftRight23(TLanes::Add32(bits, TLanes::Integers(0x004AFB0D)));
    const F m = TLanes::Floats(
        TLanes::Add32(TLanes::Sub32(bits, TLanes::ShiftLeft23(biased)), TLanes::Integers(0x3F800000)));
    exponent = TLanes::Sub32(biased, TLanes::Integers(127));
    // log m = 2 atanh(f) with f = (m - 1) / (m + 1), |f| <= 0.1716: the odd series to f^9 leaves less than
    // 1e-9; the roundings of f leave the rest.
    const F f = (m - F(1.0f)) / (m + F(1.0f));
    const F s = f * f;
    const F s2 = s * s;
    const F p = (F(1.0f / 3.0f) + s * F(1.0f / 5.0f)) + s2 * (F(1.0f / 7.0f) + s * F(1.0f / 9.0f));
    const F twoF = f + f;
    return twoF * (p * s) + twoF;
}

// exp(r) for |r| <= 0.35 (the remainder of a reduction by multiples of log 2): the Taylor series to r^7
// leaves less than 6e-9; the result lies within 2e-7 (relative) of the exact value.
template <class TLanes>
typename TLanes::F ExpOfRemainder(typename TLanes::F r)
{
    using F = typename TLanes::F;
    const F r2 = r * r;
    const F r4 = r2 * r2;
    const F low = (F(1.0f) + r) + r2 * (F(0.5f) + r * F(1.0f / 6.0f));
    const F high = (F(1.0f / 24.0f) + r * F(1.0f / 120.0f)) + r2 * (F(1.0f / 720.0f) + r * F(1.0f / 5040.0f));
    return low + r4 * high;
}

// 2^k for k in -126 ... 127: k + 127 into the exponent field.
template <class TLanes>
typename TLanes::F PowerOfTwo(typename TLanes::I k)
{
    return TLanes::Floats(TLanes::ShiftLeft23(TLanes::Add32(k, TLanes::Integers(127))));
}
} // namespace YLogExpNarrowSeries
