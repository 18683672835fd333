// YVector's AVX2 forms, for YVector.cpp (and tests) only; run only where the processor has AVX2.
#pragma once

namespace YVectorAVX2
{
// Whether no value of src[0 .. n) is a NaN or an infinity (true for n = 0), n >= 0. Reads nothing beyond n.
bool AllFinite(const float* src, int n);
// Whether no value of a[0 .. n) or b[0 .. n) is a NaN or an infinity, in one pass over both (true for
// n = 0), n >= 0. Reads nothing beyond n.
bool AllFinite(const float* a, const float* b, int n);
// dst[i] = src[i] + value for i < n, n >= 0; src and dst do not overlap.
void Add(const float* src, float value, float* dst, int n);
// aDst[i] = a[i] + value and bDst[i] = b[i] + value for i < n, n >= 0; no two of the buffers overlap.
void Add(const float* a, const float* b, float value, float* aDst, float* bDst, int n);
// dst[i] = double(a[i]) - double(b[i]) for i < n, n a multiple of 4 (n >= 0).
void SubToDoubleFours(const float* a, const float* b, double* dst, int n);
} // namespace YVectorAVX2
