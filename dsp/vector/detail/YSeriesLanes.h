// The lane operations the logarithm, exponential and arc tangent series are written over, taken from one
// instruction set's lane types (core/simd): doubles D or floats F, and their bits I.
#pragma once

#include <cstdint>

template <class TDoubles, class TBits>
struct YDoubleSeriesLanesT
{
    using D = TDoubles;
    using I = TBits;
    // A comparison's lanes: all ones where it holds, zeros elsewhere.
    using M = TDoubles;

    static I Bits(D x) { return I::BitsOf(x); }
    static D Doubles(I x) { return x.AsDoubles(); }
    static I Add64(I a, I b) { return AddInt64s(a, b); }
    static I Sub64(I a, I b) { return SubInt64s(a, b); }
    static I Or(I a, I b) { return a | b; }
    static I ShiftLeft52(I a) { return a.template ShiftLeftInt64s<52>(); }
    static I ShiftRight52(I a) { return a.template ShiftRightInt64s<52>(); }
    static I Integers(int64_t value) { return I::Int64s(value); }

    static M Above(D x, double bound) { return GreaterThan(x, D(bound)); }
    static D Choose(M mask, D yes, D no) { return Select(mask, yes, no); }
    static D Magnitude(D x) { return Abs(x); }
    static D WithSignOf(D magnitude, D sign) { return CopySign(magnitude, sign); }
};

template <class TFloats, class TBits>
struct YFloatSeriesLanesT
{
    using F = TFloats;
    using I = TBits;

    static I Bits(F x) { return I::BitsOf(x); }
    static F Floats(I x) { return x.AsFloats(); }
    static I Add32(I a, I b) { return AddInt32s(a, b); }
    static I Sub32(I a, I b) { return SubInt32s(a, b); }
    static I ShiftLeft23(I a) { return a.template ShiftLeftInt32s<23>(); }
    static I ShiftRight23(I a) { return a.template ShiftRightInt32s<23>(); }
    static I Integers(int32_t value) { return I::Int32s(value); }
};
