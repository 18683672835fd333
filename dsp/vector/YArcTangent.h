// YArcTangent: the arc tangent of the saturation shapes, on its own rational form, for a value or a run.
#pragma once

#include <cstdint>

// The arc tangent without the library: the same bits for a value alone and in any lane of a run, so that a
// curve evaluated value by value and run by run agrees, within two units in the last place of the exact
// arc tangent. Allocates nothing; audio thread.
namespace YArcTangent
{
// atan x.
double Of(double x);

// x[i] = Of(x[i]) for i < count, four at a time where the processor has AVX2, two at a time otherwise.
void OfEach(double* x, int32_t count);

namespace AVX2
{
// OfEach four at a time; only where the processor has AVX2.
void OfEach(double* x, int32_t count);
} // namespace AVX2
} // namespace YArcTangent
