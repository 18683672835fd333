// YLogExpSeries: the logarithm and exponential of YLogExp written once for any width of double lanes.
#pragma once

#include <cstdint>

namespace YLogExpSeries
{
// TLanes provides the lane type D (doubles, with the arithmetic operators of a double), the integer type
// I of the same width, and Bits, Doubles, Add64, Sub64, Or, ShiftLeft52, ShiftRight52 and Integers (one
// 64-bit value in every lane). Every operation rounds as the scalar unit does and none fuses, so a value
// gives the same bits in any lane of any width.

// log 2 in two parts: the high part has its last 11 bits zero, so k times it is exact for |k| < 2048.
constexpr double Ln2High = 0.6931471805598903;
constexpr double Ln2Low = 5.497923018708371e-14;

// log(x) for positive, normal, finite x: within 1e-12 (absolute) of the exact logarithm.
template <class TLanes>
typename TLanes::D Log(typename TLanes::D x)
{
    using D = typename TLanes::D;
    using I = typename TLanes::I;
    // x = 2^k m with m in [sqrt(1/2), sqrt(2)): the offset carries into the exponent field exactly when
    // the mantissa reaches sqrt(2), so that field (never negative for positive x) is k + 1023.
    const I bits = TLanes::Bits(x);
    const I biased = TLanes::ShiftRight52(TLanes::Add64(bits, TLanes::Integers(0x00095F619980C433)));
    const D m = TLanes::Doubles(TLanes::Add64(TLanes::Sub64(bits, TLanes::ShiftLeft52(biased)),
                                              TLanes::Integers(0x3FF0000000000000)));
    // k as a double: the integer in the low mantissa bits of 2^52, less 2^52 and the bias.
    const D k = TLanes::Doubles(TLanes::Or(biased, TLanes::Integers(0x4330000000000000))) -
                D(4503599627370496.0 + 1023.0);
    // log m = 2 atanh(f) with f = (m - 1) / (m + 1), |f| <= 0.1716: the odd series to f^13 leaves less than
    // 5e-13.
    const D f = (m - D(1.0)) / (m + D(1.0));
    const D s = f * f;
    D p = s * D(1.0 / 13.0) + D(1.0 / 11.0);
    p = p * s + D(1.0 / 9.0);
    p = p * s + D(1.0 / 7.0);
    p = p * s + D(1.0 / 5.0);
    p = p * s + D(1.0 / 3.0);
    const D twoF = f + f;
    return k * D(Ln2High) + (twoF * (p * s) + twoF + k * D(Ln2Low));
}

// Log with its series gathered in pairs of terms (x, the same terms, a shorter chain of dependent
// operations for loops whose values wait on one another): within 1e-12 (absolute) of the exact logarithm
// for positive, normal, finite x, its bits within a few units in the last place of Log's.
template <class TLanes>
typename TLanes::D LogPaired(typename TLanes::D x)
{
    using D = typename TLanes::D;
    using I = typename TLanes::I;
    const I bits = TLanes::Bits(x);
    const I biased = TLanes::ShiftRight52(TLanes::Add64(bits, TLanes::Integers(0x00095F619980C433)));
    const D m = TLanes::Doubles(TLanes::Add64(TLanes::Sub64(bits, TLanes::ShiftLeft52(biased)),
                                              TLanes::Integers(0x3FF0000000000000)));
    const D k = TLanes::Doubles(TLanes::Or(biased, TLanes::Integers(0x4330000000000000))) -
                D(4503599627370496.0 + 1023.0);
    const D f = (m - D(1.0)) / (m + D(1.0));
    const D s = f * f;
    const D s2 = s * s;
    const D s4 = s2 * s2;
    const D p = ((D(1.0 / 3.0) + s * D(1.0 / 5.0)) + s2 * (D(1.0 / 7.0) + s * D(1.0 / 9.0))) +
                s4 * (D(1.0 / 11.0) + s * D(1.0 / 13.0));
    const D twoF = f + f;
    return k * D(Ln2High) + (twoF * (p * s) + twoF + k * D(Ln2Low));
}

// exp(v) for finite v in -708 ... 708: within 1e-11 (relative) of the exact exponential.
template <class TLanes>
typename TLanes::D Exp(typename TLanes::D v)
{
    using D = typename TLanes::D;
    // v = k log 2 + r with k the nearest integer to v / log 2 (rounded by adding and taking away
    // 1.5 x 2^52, whose low mantissa bits then hold k) and |r| <= 0.3466.
    const D round(6755399441055744.0);
    const D shifted = v * D(1.4426950408889634) + round;
    const D k = shifted - round;
    const D r = (v - k * D(Ln2High)) - k * D(Ln2Low);
    // The Taylor series to r^9 leaves less than 8e-12 (relative).
    D p = r * D(1.0 / 362880.0) + D(1.0 / 40320.0);
    p = p * r + D(1.0 / 5040.0);
    p = p * r + D(1.0 / 720.0);
    p = p * r + D(1.0 / 120.0);
    p = p * r + D(1.0 / 24.0);
    p = p * r + D(1.0 / 6.0);
    p = p * r + D(0.5);
    p = p * r + D(1.0);
    p = p * r + D(1.0);
    // 2^k: k + 1023 into the exponent field (the higher bits of the sum are shifted out).
    return p *
           TLanes::Doubles(TLanes::ShiftLeft52(TLanes::Add64(TLanes::Bits(shifted), TLanes::Integers(1023))));
}

// Exp with its series gathered in pairs of terms (the same terms, a shorter chain): within 1e-11
// (relative) of the exact exponential for finite v in -708 ... 708, its bits within a few units in the
// last place of Exp's. Always inline: a loop that takes it twice a round shares its constants.
template <class TLanes>
[[gnu::always_inline]] inline typename TLanes::D ExpPaired(typename TLanes::D v)
{
    using D = typename TLanes::D;
    const D round(6755399441055744.0);
    const D shifted = v * D(1.4426950408889634) + round;
    const D k = shifted - round;
    const D r = (v - k * D(Ln2High)) - k * D(Ln2Low);
    const D r2 = r * r;
    const D r4 = r2 * r2;
    const D low = (D(1.0) + r) + r2 * (D(0.5) + r * D(1.0 / 6.0));
    const D high = (D(1.0 / 24.0) + r * D(1.0 / 120.0)) + r2 * (D(1.0 / 720.0) + r * D(1.0 / 5040.0));
    const D p = low + r4 * (high + r4 * (D(1.0 / 40320.0) + r * D(1.0 / 362880.0)));
    return p *
           TLanes::Doubles(TLanes::ShiftLeft52(TLanes::Add64(TLanes::Bits(shifted), TLanes::Integers(1023))));
}
} // namespace YLogExpSeries
