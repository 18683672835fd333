// The vector routine families under one name: reductions, element-wise and complex array arithmetic,
// sample conversions, resamplers, panning transfers, filter sample loops and polynomial segment fills.
#pragma once

#include "dsp/vector/YVectorArithmetic.h"
#include "dsp/vector/YVectorConversions.h"
#include "dsp/vector/YVectorFilterLoops.h"
#include "dsp/vector/YVectorInterpolation.h"
#include "dsp/vector/YVectorReductions.h"

// Callers name a routine here without knowing its family: YVectorRoutines::GetMax is the reductions'
// entry. Portable and SSE2 gather every family's form of their kind, and AVX2 is YVectorForms' own, so
// that tests and benchmarks run any form of any routine by one name. The contract and the choice of form
// are YVectorForms'.
struct YVectorRoutines : YVectorReductions,
                         YVectorArithmetic,
                         YVectorConversions,
                         YVectorInterpolation,
                         YVectorFilterLoops
{
    struct Portable : YVectorReductions::Portable,
                      YVectorArithmetic::Portable,
                      YVectorConversions::Portable,
                      YVectorInterpolation::Portable,
                      YVectorFilterLoops::Portable
    {
    };
#if Y_VECTOR_ROUTINES_X86
    struct SSE2 : YVectorReductions::SSE2,
                  YVectorArithmetic::SSE2,
                  YVectorConversions::SSE2,
                  YVectorInterpolation::SSE2,
                  YVectorFilterLoops::SSE2
    {
    };
#endif
};
