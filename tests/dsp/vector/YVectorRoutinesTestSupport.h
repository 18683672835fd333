// Test helper of the vector routines' tests: the not-a-number and infinity they feed and the
// floating-point modes they run in.
#pragma once

#include "dsp/vector/YVectorRoutines.h"

#include <cfenv>
#include <limits>

#if Y_VECTOR_ROUTINES_X86
#include <xmmintrin.h>
#endif

namespace
{
using Portable = YVectorRoutines::Portable;

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

enum class Mode
{
    Default,
    FlushDenormals,
    Upward
};

// Sets a floating-point mode for its lifetime, as the audio thread or a caller would.
class ScopedMode
{
public:
    explicit ScopedMode(Mode mode)
    {
        std::fegetenv(&m_saved);
#if Y_VECTOR_ROUTINES_X86
        m_csr = _mm_getcsr();
        if (mode == Mode::FlushDenormals)
        {
            _mm_setcsr(m_csr | 0x8040);
        }
#endif
        if (mode == Mode::Upward)
        {
            std::fesetround(FE_UPWARD);
        }
    }
    ~ScopedMode()
    {
#if Y_VECTOR_ROUTINES_X86
        _mm_setcsr(m_csr);
#endif
        std::fesetenv(&m_saved);
    }

private:
    std::fenv_t m_saved;
    unsigned m_csr = 0;
};
} // namespace
