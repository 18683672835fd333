// The unaligned loads and stores and the broadcast the SSE2 forms of the vector routine families share.
#pragma once

#include <emmintrin.h>

// A family's source may use only some of them, hence maybe_unused.
namespace
{
[[maybe_unused]] __m128 Ld(const float* p)
{
    return _mm_loadu_ps(p);
}
[[maybe_unused]] void St(float* p, __m128 v)
{
    _mm_storeu_ps(p, v);
}
[[maybe_unused]] __m128 Splat(float v)
{
    return _mm_set1_ps(v);
}
} // namespace
