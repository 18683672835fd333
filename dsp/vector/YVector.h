// Element-wise vector routines on float and double arrays, vectorised by the compiler or the vector routines.
#pragma once

// The vector layer of the DSP code: set, copy, arithmetic, reductions and complex helpers.
// Every routine takes a count n; n <= 0 does nothing (reductions then report their neutral result).
// Buffers of two-operand routines must not overlap partially; the in-place forms (suffix I) work on
// one destination that is also an operand. All routines are safe on the audio thread: they
// allocate nothing, lock nothing and throw nothing.
struct YVector
{
    // dst[i] = value.
    static void Set(float value, float* dst, int n);
    static void Set(double value, double* dst, int n);
    // dst[i] = 0.
    static void Zero(float* dst, int n);
    static void Zero(double* dst, int n);
    // dst[i] = src[i]; the buffers must not overlap.
    static void Copy(const float* src, float* dst, int n);
    static void Copy(const double* src, double* dst, int n);
    // dst[i] = src[i]; the buffers may overlap.
    static void Move(const float* src, float* dst, int n);

    // dst[i] = a[i] + b[i].
    static void Add(const float* a, const float* b, float* dst, int n);
    // srcDst[i] += src[i].
    static void AddI(const float* src, float* srcDst, int n);
    static void AddI(const double* src, double* srcDst, int n);
    // dst[i] = src[i] + value, dst distinct from src (AddCI adds in place).
    static void Add(const float* src, float value, float* dst, int n);
    // aDst[i] = a[i] + value and bDst[i] = b[i] + value in one pass (the two channels of a pair); no two of
    // the four buffers overlap.
    static void Add(const float* a, const float* b, float value, float* aDst, float* bDst, int n);
    // srcDst[i] += value.
    static void AddCI(float value, float* srcDst, int n);
    static void AddCI(double value, double* srcDst, int n);
    // dst[i] = double(a[i]) - double(b[i]), each difference rounded in double.
    static void SubToDouble(const float* a, const float* b, double* dst, int n);
    // srcDst[i] += a[i] * b[i].
    static void AddProduct(const float* a, const float* b, float* srcDst, int n);
    // srcDst[i] += src[i] * value.
    static void AddProductC(const float* src, float value, float* srcDst, int n);
    // dst[i] = a[i] * b[i].
    static void Mul(const float* a, const float* b, float* dst, int n);
    // dst[i] = src[i] * value.
    static void Mul(const float* src, float value, float* dst, int n);
    // srcDst[i] *= src[i].
    static void MulI(const float* src, float* srcDst, int n);
    // srcDst[i] *= value.
    static void MulCI(float value, float* srcDst, int n);
    static void MulCI(double value, double* srcDst, int n);
    // dst[i] = src[i] * src[i].
    static void Sqr(const float* src, float* dst, int n);
    // dst[i] = sqrt(src[i]).
    static void Sqrt(const float* src, float* dst, int n);
    // dst[i] = |src[i]|.
    static void Abs(const float* src, float* dst, int n);
    // dst[i] = exp(src[i]).
    static void Exp(const float* src, float* dst, int n);
    static void Exp(const double* src, double* dst, int n);

    // Sum of a[i] * b[i], accumulated in double in a fixed order (reproducible); 0 for n <= 0.
    static double DotProduct(const float* a, const float* b, int n);
    static double DotProduct(const double* a, const double* b, int n);
    // Largest value and the index of its first occurrence; for n <= 0 max and index are left alone.
    static void MaxIndex(const float* src, int n, float& max, int& index);
    // Smallest and largest value; for n <= 0 both are left alone.
    static void MinMax(const float* src, int n, float& min, float& max);
    // True when no value is a NaN or an infinity (true for n <= 0).
    static bool AllFinite(const float* src, int n);
    // True when no value of either array is a NaN or an infinity: AllFinite(a, n) && AllFinite(b, n), in
    // one loop over both for short blocks.
    static bool AllFinite(const float* a, const float* b, int n);
    // dst = src with every NaN and infinity replaced by 0.
    static void CopyFinite(const float* src, float* dst, int n);

    // Complex values stored as (re, im) pairs; n counts pairs.
    // dst[k] = |z_k| = sqrt(re^2 + im^2).
    static void Magnitude(const float* complex, float* dst, int n);
    // dst[k] = atan2(im, re).
    static void Phase(const float* complex, float* dst, int n);
    // dst[k] = src[k] * dst[k] as complex numbers.
    static void MulComplexI(const float* src, float* srcDst, int n);
    // Product of two real spectra in "Perm" packing of length n (n even, or 1): the first two values
    // (the real values at frequency 0 and n/2) are multiplied as reals, the n/2 - 1 pairs after them as
    // complex numbers. srcDst[] *= src[].
    static void MulPermI(const float* src, float* srcDst, int n);
};
