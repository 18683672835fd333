// Speed of the vector routines' SSE2 and AVX2 forms beside their plain loops, the callers' in-order sums
// and the vector layer's former chunked loops.
#include "dsp/vector/YVectorRoutines.h"

#include "dsp/vector/YVector.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#if Y_VECTOR_ROUTINES_X86

namespace
{
using Portable = YVectorRoutines::Portable;
using SSE2 = YVectorRoutines::SSE2;
using AVX2 = YVectorRoutines::AVX2;

// Arrays of n values starting on a 64-byte boundary plus `misalign` floats.
class Arrays
{
public:
    // Each array gets its own heap buffer, so the arrays of one run never overlap. All filling
    // happens here, before any timing starts.
    Arrays(int count, size_t n, size_t misalign)
    {
        // The fixed seed makes the values repeat from run to run, so the forms of a routine start
        // from the same data at a given size.
        std::mt19937 gen(1);
        std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
        for (int a = 0; a < count; ++a)
        {
            // The complex routines take n pairs, which is 2 * n floats. The 32 extra leave room
            // for the shift to the boundary, at most 15 floats, and for the misalignment of 1.
            m_storage.emplace_back(2 * n + 32);
            auto& s = m_storage.back();
            for (auto& x : s)
            {
                x = dist(gen);
            }
            const uintptr_t address = reinterpret_cast<uintptr_t>(s.data());
            // Floats to skip up to the next 64-byte boundary. An address 16 past one gives (64 -
            // 16) % 64 / 4 = 12 floats, or 13 with a misalign of 1. The outer % 64 turns the 64 of
            // an already aligned address into 0.
            m_arrays.push_back(s.data() + (64 - address % 64) % 64 / 4 + misalign);
        }
    }
    // Const, yet it hands out writable floats, so the bodies can take the arrays by const
    // reference and still store results.
    float* operator[](int a) const { return m_arrays[size_t(a)]; }

private:
    // Owns the memory that m_arrays points into. When the outer vector grows, the inner ones are
    // moved with their buffers, so pointers taken earlier stay valid.
    std::vector<std::vector<float>> m_storage;
    std::vector<float*> m_arrays;
};

// Sizes from 64 to 65,536, each aligned and 4 bytes off.
void Sizes(benchmark::internal::Benchmark* b)
{
    // The second argument counts floats, so 1 means 4 bytes off. Six sizes with two alignments
    // make 12 runs of each registered form.
    for (int64_t n : {64, 256, 1024, 4096, 16384, 65536})
    {
        b->Args({n, 0})->Args({n, 1});
    }
}

// Runs body(arrays, n) timed; the AVX2 form only where the processor has it.
template <class R, class Body>
void Run(benchmark::State& state, int count, Body body)
{
    // Decided at compile time, so the other forms carry no check. Executing AVX2 instructions on a
    // processor without them would end the whole program, hence the return before the body is
    // reached.
    if constexpr (std::is_same_v<R, AVX2>)
    {
        if (!YProcessorFeatures::Get().HasAVX2)
        {
            state.SkipWithError("no AVX2");
            return;
        }
    }
    const uint32_t n = uint32_t(state.range(0));
    // The body may index arrays 0 to count - 1 only. They are not refilled between iterations, so
    // a routine that updates its array in place continues from its own last output.
    const Arrays arrays(count, n, size_t(state.range(1)));
    for (auto _ : state)
    {
        body(arrays, n);
        // Makes the compiler treat the arrays as read here, so it can't drop the stores of a body
        // whose results nobody uses.
        benchmark::ClobberMemory();
    }
    // An item is one of the n values. In the complex routines that is a pair of floats, so their
    // item rates don't compare directly with those of the real ones.
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

// Element-wise real routines.
template <class R>
void MultiplyAddSrcDst(benchmark::State& state)
{
    Run<R>(state, 2, [](const Arrays& a, uint32_t n) { R::MultiplyAddSrcDst(a[0], a[1], n, 0.7f); });
}
template <class R>
void MultiplyArraysAddSrc2Dst2Value(benchmark::State& state)
{
    Run<R>(state, 4,
           [](const Arrays& a, uint32_t n)
           { R::MultiplyArraysAddSrc2Dst2Value(a[0], a[1], a[2], a[3], n, 0.7f); });
}
template <class R>
void Limit(benchmark::State& state)
{
    // The bounds lie inside the data's range of -0.5 to 0.5, so about half of the initial values
    // fall outside them.
    Run<R>(state, 1, [](const Arrays& a, uint32_t n) { R::Limit(a[0], n, -0.25f, 0.25f); });
}

// Complex routines (n complex values).
template <class R>
void MultiplyArraysComplexAddSrc2Dst(benchmark::State& state)
{
    Run<R>(state, 3,
           [](const Arrays& a, uint32_t n) { R::MultiplyArraysComplexAddSrc2Dst(a[0], a[1], a[2], n); });
}
template <class R>
void ComputeMagnitudes(benchmark::State& state)
{
    Run<R>(state, 2, [](const Arrays& a, uint32_t n) { R::ComputeMagnitudes(a[0], a[1], n); });
}

// Conversions (the 16-bit samples live in the first array's storage).
template <class R>
void ConvertFloattoInt16(benchmark::State& state)
{
    // n 16-bit samples need only half the bytes of n floats, so they fit. The misaligned runs
    // still start 4 bytes off, which is two samples.
    Run<R>(state, 2,
           [](const Arrays& a, uint32_t n)
           { R::ConvertFloattoInt16(reinterpret_cast<int16_t*>(a[0]), a[1], n, 32767); });
}
template <class R>
void ConvertInt16toFloat(benchmark::State& state)
{
    // The source samples are the bits of random floats read as 16-bit integers, and every bit
    // pattern is a valid integer.
    Run<R>(state, 2,
           [](const Arrays& a, uint32_t n)
           { R::ConvertInt16toFloat(a[0], reinterpret_cast<const int16_t*>(a[1]), n, 1.0f / 32768); });
}

// Panning transfers.
template <class R>
void TransferBufferPanAddEnvelope(benchmark::State& state)
{
    Run<R>(state, 5,
           [](const Arrays& a, uint32_t n)
           { R::TransferBufferPanAddEnvelope(a[0], a[1], a[2], a[3], a[4], n, 0.6f, -0.35f, 1.1f, 0.45f); });
}

// Reductions beside the callers' plain in-order loops.
template <class R>
void GetSum(benchmark::State& state)
{
    Run<R>(state, 2, [](const Arrays& a, uint32_t n) { R::GetSum(a[0], n, a[1]); });
}
void InOrderSum(benchmark::State& state)
{
    // Portable only satisfies Run's template parameter here, since the body calls no routine of
    // it. The sum goes to a[1] because the loop would be removed if its result were unused.
    // Without relaxed floating-point rules the compiler must add in order, as regrouping changes
    // the rounding.
    Run<Portable>(state, 2,
                  [](const Arrays& a, uint32_t n)
                  {
                      float sum = 0;
                      for (uint32_t i = 0; i < n; ++i)
                      {
                          sum += a[0][i];
                      }
                      *a[1] = sum;
                  });
}
template <class R>
void GetMax(benchmark::State& state)
{
    Run<R>(state, 2, [](const Arrays& a, uint32_t n) { R::GetMax(a[0], n, a[1]); });
}
void InOrderMax(benchmark::State& state)
{
    Run<Portable>(state, 2,
                  [](const Arrays& a, uint32_t n)
                  {
                      // Starting from the first element needs n >= 1, and the smallest size is 64.
                      // A later NaN compares false and is passed over.
                      float max = a[0][0];
                      for (uint32_t i = 1; i < n; ++i)
                      {
                          max = a[0][i] > max ? a[0][i] : max;
                      }
                      *a[1] = max;
                  });
}

// One value per step: resampler, filter loop, segment fill.
template <class R>
void AudioInterpolate(benchmark::State& state)
{
    Run<R>(state, 2,
           [](const Arrays& a, uint32_t n)
           {
               // With n = 64 the last of the 64 positions is 1 + 63 * 0.97 = 62.11, still inside
               // the n samples.
               const double position = 1.0, step = 0.97;
               R::AudioInterpolate(&position, &step, n, a[0], a[1], int32_t(n));
           });
}
template <class R>
void AudioFilterProcessSamples(benchmark::State& state)
{
    Run<R>(state, 2,
           [](const Arrays& a, uint32_t n)
           {
               static const float c[] = {0.0675f, 0.0675f, -0.4128f, 0.135f, 1.143f};
               // Cleared for every call, so each iteration filters from the same state instead of
               // carrying on from the previous one.
               float s[4] = {};
               R::AudioFilterProcessSamples(c, s, a[0], a[1], int32_t(n));
           });
}
template <class R>
void InterpolationCubicFloat(benchmark::State& state)
{
    Run<R>(state, 1,
           [](const Arrays& a, uint32_t n)
           {
               static const double c[] = {0.3, -0.2, 0.1, 0.5};
               const double x0 = -1, dx = 1e-4;
               R::InterpolationCubicFloat(c, a[0], &x0, &dx, int32_t(n));
           });
}

// The vector layer's routines as they were (chunks of eight that -O2 vectorises), beside the wired ones.
template <class F>
inline __attribute__((always_inline)) void Chunked(int n, F f)
{
    // With n = 20 the chunks cover 0 to 15 and the tail below takes 16 to 19. The fixed inner
    // count of eight is what the compiler turns into vector instructions, which also needs f
    // inlined.
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        for (int k = 0; k < 8; ++k)
        {
            f(i + k);
        }
    }
    // The sizes registered here are multiples of eight, so in these runs the tail has nothing to
    // do.
    for (; i < n; ++i)
    {
        f(i);
    }
}
// Kept out of line so that it is timed as a real call, not merged into the timing loop. __restrict
// promises that the arrays don't overlap, which separate buffers fulfil.
__attribute__((noinline)) void FormerAddProductC(const float* __restrict src, float value,
                                                 float* __restrict srcDst, int n)
{
    Chunked(n, [&](int i) { srcDst[i] += src[i] * value; });
}
__attribute__((noinline)) void FormerAddProduct(const float* __restrict a, const float* __restrict b,
                                                float* __restrict srcDst, int n)
{
    Chunked(n, [&](int i) { srcDst[i] += a[i] * b[i]; });
}
// Overwrites dst, so each iteration computes the same products, while the two adding loops above
// accumulate into srcDst.
__attribute__((noinline)) void FormerMul(const float* __restrict a, const float* __restrict b,
                                         float* __restrict dst, int n)
{
    Chunked(n, [&](int i) { dst[i] = a[i] * b[i]; });
}

void FormerYVectorAddProductC(benchmark::State& state)
{
    Run<Portable>(state, 2, [](const Arrays& a, uint32_t n) { FormerAddProductC(a[1], 0.7f, a[0], int(n)); });
}
// Takes the same arrays and factor as the former loop, so the two timings differ only by the
// routine.
void YVectorAddProductC(benchmark::State& state)
{
    Run<Portable>(state, 2,
                  [](const Arrays& a, uint32_t n) { YVector::AddProductC(a[1], 0.7f, a[0], int(n)); });
}
void FormerYVectorAddProduct(benchmark::State& state)
{
    Run<Portable>(state, 3, [](const Arrays& a, uint32_t n) { FormerAddProduct(a[1], a[2], a[0], int(n)); });
}
void YVectorAddProduct(benchmark::State& state)
{
    Run<Portable>(state, 3,
                  [](const Arrays& a, uint32_t n) { YVector::AddProduct(a[1], a[2], a[0], int(n)); });
}
void FormerYVectorMul(benchmark::State& state)
{
    Run<Portable>(state, 3, [](const Arrays& a, uint32_t n) { FormerMul(a[1], a[2], a[0], int(n)); });
}
void YVectorMul(benchmark::State& state)
{
    Run<Portable>(state, 3, [](const Arrays& a, uint32_t n) { YVector::Mul(a[1], a[2], a[0], int(n)); });
}
} // namespace

// The finite test of a pair of arrays, as the generalized filter takes it on a stereo block's inputs, at
// host block lengths around the one from which it takes the AVX2 pass.
void YVectorAllFinitePair(benchmark::State& state)
{
    // Doesn't go through Run, which reads a second argument for the misalignment, while this
    // benchmark is registered with one. The generated values are all finite, so no element can
    // settle the answer early.
    const int n = int(state.range(0));
    const Arrays arrays(2, size_t(n), 0);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(YVector::AllFinite(arrays[0], arrays[1], n));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Brings its own semicolons, so its uses are written without one. It registers 24 runs, 12 for
// each of the two forms.
#define Y_FORMS(name)                                                                                        \
    BENCHMARK(name<Portable>)->Apply(Sizes);                                                                 \
    BENCHMARK(name<SSE2>)->Apply(Sizes);
#define Y_WIDE_FORMS(name)                                                                                   \
    Y_FORMS(name)                                                                                            \
    BENCHMARK(name<AVX2>)->Apply(Sizes);

Y_WIDE_FORMS(MultiplyAddSrcDst)
Y_WIDE_FORMS(MultiplyArraysAddSrc2Dst2Value)
Y_WIDE_FORMS(Limit)
Y_WIDE_FORMS(MultiplyArraysComplexAddSrc2Dst)
Y_WIDE_FORMS(ComputeMagnitudes)
Y_WIDE_FORMS(ConvertFloattoInt16)
Y_WIDE_FORMS(ConvertInt16toFloat)
Y_WIDE_FORMS(TransferBufferPanAddEnvelope)
BENCHMARK(InOrderSum)->Apply(Sizes);
// Registered next to its in-order loop so that the results are listed together. From here on only
// the Portable and SSE2 forms are registered.
Y_FORMS(GetSum)
BENCHMARK(InOrderMax)->Apply(Sizes);
Y_FORMS(GetMax)
Y_FORMS(AudioInterpolate)
Y_FORMS(AudioFilterProcessSamples)
Y_FORMS(InterpolationCubicFloat)
BENCHMARK(FormerYVectorAddProductC)->Apply(Sizes);
BENCHMARK(YVectorAddProductC)->Apply(Sizes);
BENCHMARK(FormerYVectorAddProduct)->Apply(Sizes);
BENCHMARK(YVectorAddProduct)->Apply(Sizes);
BENCHMARK(FormerYVectorMul)->Apply(Sizes);
BENCHMARK(YVectorMul)->Apply(Sizes);
BENCHMARK(YVectorAllFinitePair)->Arg(16)->Arg(32)->Arg(48)->Arg(64)->Arg(256);

#endif
