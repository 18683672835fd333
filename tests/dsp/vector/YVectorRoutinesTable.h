// Test helper of the vector routines' table test: every routine's arrays and its call, written once for
// every form.
#pragma once

#include "dsp/vector/YVectorRoutines.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Describes calls of the vector routines as rows of data, so that one loop can run them all in
// several forms and compare the outputs. A row holds the shapes of its arrays and a runner;
// whoever runs it makes one array per shape, of the shape's length for the chosen count, and
// passes the pointers in the same order, because the calls fetch them by index. The runner picks
// the class of the wanted form and hands it to a lambda templated on that class. Rows builds the
// table, partly from a list and partly through two small helpers for the segment fills.
enum class Type
{
    F32,
    F64,
    I16,
    I32
};

// The default covers the two 4-byte types. A new type of another width needs its own case, or its
// arrays would get the wrong size in bytes.
size_t SizeOf(Type type)
{
    switch (type)
    {
    case Type::F64:
        return 8;
    case Type::I16:
        return 2;
    default:
        return 4;
    }
}

// One array a routine touches: perCount elements per counted item plus extra; Out arrays are compared
// and guarded, In arrays only read. Fixed arrays (coefficients, states) hold the given values.
struct ArrayShape
{
    Type type;
    // Says that the call writes the array, not that it leaves the old contents unread: Add and the
    // in-place rows take their input from an Out array, and the filter states are Fixed with this
    // flag set. Such arrays therefore need the same contents before each form runs, or the outputs
    // cannot be compared.
    bool out;
    uint32_t perCount;
    uint32_t extra;
    // Held as doubles whatever the element type. kSection serves float and double rows alike, and
    // a float array takes each value narrowed, so 0.0675 is not the same number in both.
    std::vector<double> fixed;

    // Counts elements, not bytes. For a count of 5, a complex array with perCount 2 has 10 floats,
    // a resampler source with 1 and 4 has 9, and a reduction's result with 0 and 1 has a single
    // one. A fixed array has the length of its list at any count; an empty list would be taken for
    // a counted array.
    uint32_t Length(uint32_t count) const
    {
        return fixed.empty() ? perCount * count + extra : uint32_t(fixed.size());
    }
};

ArrayShape In(Type type, uint32_t perCount = 1, uint32_t extra = 0)
{
    return {type, false, perCount, extra, {}};
}
ArrayShape Out(Type type, uint32_t perCount = 1, uint32_t extra = 0)
{
    return {type, true, perCount, extra, {}};
}
// A reduction's result.
ArrayShape Result()
{
    return Out(Type::F32, 0, 1);
}
// The two zeros are never used as long as the list has values, since Length then goes by the list.
ArrayShape Fixed(Type type, bool out, std::vector<double> values)
{
    return {type, out, 0, 0, std::move(values)};
}

// The arrays of one call, by position in the row.
struct Arrays
{
    // Borrowed from the caller, so the pointers and the arrays behind them must outlive the call.
    // The struct itself is one pointer and is passed by value.
    void* const* p;
    // The casts check nothing. The accessor has to match the type of the shape at the same
    // position: d on a float array would read two floats as one double and run past the end.
    float* f(int i) const { return static_cast<float*>(p[i]); }
    double* d(int i) const { return static_cast<double*>(p[i]); }
    int16_t* i16(int i) const { return static_cast<int16_t*>(p[i]); }
    int32_t* i32(int i) const { return static_cast<int32_t*>(p[i]); }
};

// The first three stand for the nested classes of YVectorRoutines, and Entry for the routines
// called on YVectorRoutines itself. FormName uses the values as indices, so its list must keep
// this order.
enum class Form
{
    Portable,
    SSE2,
    AVX2,
    Entry
};
const char* FormName(Form form)
{
    const char* names[] = {"Portable", "SSE2", "AVX2", "Entry"};
    return names[int(form)];
}

using Runner = std::function<void(Form, Arrays, uint32_t)>;

// Turns a call written once for any form R into a runner of every form the routine has.
template <bool HasWide, class Call>
Runner Forms(Call call)
{
    // The call is copied into the runner, which lives on in the table after Forms has returned.
    // The runner gives no sign of whether it called anything.
    return [call](Form form, Arrays p, uint32_t n)
    {
        switch (form)
        {
        case Form::Portable:
            // The form's class appears in no parameter of the lambda, so it cannot be deduced and
            // has to be named. The word template is needed because the type of call depends on a
            // template parameter.
            call.template operator()<YVectorRoutines::Portable>(p, n);
            break;
        case Form::Entry:
            call.template operator()<YVectorRoutines>(p, n);
            break;
#if Y_VECTOR_ROUTINES_X86
        case Form::SSE2:
            call.template operator()<YVectorRoutines::SSE2>(p, n);
            break;
        case Form::AVX2:
            // For a routine without an AVX2 form the call is discarded at compile time, so
            // YVectorRoutines::AVX2 need not have a member of that name. Asking such a runner for
            // AVX2 does nothing and leaves the arrays as they were. Nothing here asks whether the
            // processor has AVX2; that is up to the caller.
            if constexpr (HasWide)
            {
                call.template operator()<YVectorRoutines::AVX2>(p, n);
            }
            break;
#else
        // Without the x86 forms, a request for SSE2 or AVX2 ends here and touches no array.
        default:
            break;
#endif
        }
    };
}

struct Row
{
    std::string name;
    // The order is a contract with run: shape i describes the array that the call fetches with
    // index i. Adding or removing a shape means renumbering the indices in the lambda.
    std::vector<ArrayShape> arrays;
    // Has to repeat the HasWide argument given to Forms for run, since nothing ties the two
    // together. Set to true over a Forms<false> runner, it would announce an AVX2 form whose run
    // writes nothing.
    bool wide;
    Runner run;
};

// Scalars of the rows: ordinary values whose products round.
constexpr float kFactor = 0.7f, kValue = -1.3f, kOther = 1.9f;
// Four different values, so that a form that swaps two gains gives a different output.
constexpr float kGains[4] = {0.6f, -0.35f, 1.1f, 0.45f};
// A stable low-pass section, (b0, b2, -a2, b1, -a1), its state, and the double forms.
const std::vector<double> kSection = {0.0675, 0.0675, -0.4128, 0.135, 1.143};
// Nonzero and all different, so the first outputs already depend on the old state and a form that
// mixes up two slots shows at once.
const std::vector<double> kSectionState = {0.1, -0.2, 0.3, -0.4};
// Highest power first. The quadratic takes the first three values, 0.37x² - 1.21x + 0.83, the
// cubic the first four and the fourth order all five. At the start x = -1.3 the quadratic gives
// 0.6253 + 1.573 + 0.83 = 3.0283.
const std::vector<double> kPolynomial = {0.37, -1.21, 0.83, 2.5, -0.6};
const std::vector<double> kCurve = {0.8, -0.45, 0.1};
// In the order r0 to r3 for t = r0 + r3 · sqrt(x · r2 + r1), with the radicand held at 0 or above.
// At x = -1.3 the radicand is 1.43 + 0.4 = 1.83 and t is about 0.05 + 1.3 · 1.353 = 1.81.
const std::vector<double> kInverse = {0.05, 0.4, -1.1, 1.3};
// The start, then the step right behind it: the calls pass the address of the first value and that
// address plus one. Sample 135 lies at x = 0.3605 and sample 136 at 0.3728, so a run needs a count
// above 136 to reach the clamped radicand of the Bezier rows.
const std::vector<double> kStartStep = {-1.3, 0.0123};

// Paths of the resampler rows (growth, start, step), read from memory so that the compiler cannot fold
// the plain loop's positions: the first position is start + growth·n. Forward rows pass their last
// index, n / 2, and extrapolate; backward rows run down from near the end.
const std::vector<double> kForward = {0.0, 0.3, 0.9};
// The position falls more slowly than the start grows with the count, so the path stays above
// zero: the last of n positions is 0.8n + 1.2 - 0.75(n - 1) = 0.05n + 1.95. For n = 100 it runs
// from 81.2 down to 6.95.
const std::vector<double> kBackward = {0.8, 1.2, -0.75};

// Builds the runner of one resampler: 0 is AudioInterpolate, 1 AudioInterpolate16, and any other
// number AudioInterpolate16Linear. The number also decides whether array 1 is read as floats or as
// 16-bit integers, so it must agree with the type of the row's source shape.
template <bool Forward>
Runner Resampler(int which)
{
    return Forms<false>(
        [which]<class R>(Arrays p, uint32_t n)
        {
            const double* path = p.d(0);
            // For n = 100 a forward path starts at 0.3 and ends at 0.3 + 99 · 0.9 = 89.4.
            const double position = path[0] * n + path[1];
            // With 100 samples a forward path has its index held at 50 from there on, while the
            // fraction goes on growing to 39.4. A backward path may use index n. Reading two
            // elements past it touches n + 2, which is the last of the n + 4 source elements once
            // the start is moved up by one.
            const int32_t last = Forward ? int32_t(n / 2) : int32_t(n);
            if (which == 0)
            {
                // The source pointer skips one element, so that index -1, which the interpolation
                // reads at position 0, still lies inside the array.
                R::AudioInterpolate(&position, path + 2, n, p.f(1) + 1, p.f(2), last);
            }
            else if (which == 1)
            {
                R::AudioInterpolate16(&position, path + 2, n, p.i16(1) + 1, p.f(2), last);
            }
            else
            {
                R::AudioInterpolate16Linear(&position, path + 2, n, p.i16(1) + 1, p.f(2), last);
            }
        });
}

// Builds a fresh table on each call. A row named in place lists fewer shapes and passes one index
// twice, so that a destination is also a source; its later arrays move down to fill the gap. To
// add a routine, write its shapes, the flag and a lambda whose indices and accessors follow those
// shapes.
std::vector<Row> Rows()
{
    using T = Type;
    const auto F = T::F32;
    std::vector<Row> rows = {
        // Reductions.
        {"GetMax",
         {In(F), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n) { R::GetMax(p.f(0), n, p.f(1)); })},
        {"GetMin",
         {In(F), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n) { R::GetMin(p.f(0), n, p.f(1)); })},
        {"GetRange",
         {In(F), Result(), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n) { R::GetRange(p.f(0), n, p.f(1), p.f(2)); })},
        {"GetMaxAbs",
         {In(F), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n) { R::GetMaxAbs(p.f(0), n, p.f(1)); })},
        {"GetSum",
         {In(F), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n) { R::GetSum(p.f(0), n, p.f(1)); })},
        {"GetSumAbs",
         {In(F), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n) { R::GetSumAbs(p.f(0), n, p.f(1)); })},
        {"GetSumSqr",
         {In(F), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n) { R::GetSumSqr(p.f(0), n, p.f(1)); })},
        {"GetSumOfMultiplies",
         {In(F), In(F), Result()},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n)
                      { R::GetSumOfMultiplies(p.f(0), p.f(1), n, p.f(2)); })},

        // Element-wise routines on real arrays, then in place where a destination is a source.
        {"Add",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::Add(p.f(0), n, kValue); })},
        {"AddDst",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::AddDst(p.f(0), p.f(1), n); })},
        {"AddDst in place",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::AddDst(p.f(0), p.f(0), n); })},
        {"Subtract",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::Subtract(p.f(0), p.f(1), n); })},
        {"Subtract in place",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::Subtract(p.f(0), p.f(0), n); })},
        {"Limit",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::Limit(p.f(0), n, -1.0f, 0.5f); })},
        {"Limit with low above high",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::Limit(p.f(0), n, 1.0f, -1.0f); })},
        {"MultiplySrc",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::MultiplySrc(p.f(0), n, kFactor); })},
        {"MultiplySrcDst",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::MultiplySrcDst(p.f(0), p.f(1), n, kFactor); })},
        {"MultiplySrcDst in place",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::MultiplySrcDst(p.f(0), p.f(0), n, kFactor); })},
        {"MultiplySrcDst2",
         {Out(F), Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplySrcDst2(p.f(0), p.f(1), p.f(2), n, kFactor); })},
        {"MultiplySrcDst2 in place",
         {Out(F), Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplySrcDst2(p.f(0), p.f(1), p.f(0), n, kFactor); })},
        {"MultiplyAddSrcDst",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAddSrcDst(p.f(0), p.f(1), n, kFactor); })},
        {"MultiplyAddSrcDst in place",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAddSrcDst(p.f(0), p.f(0), n, kFactor); })},
        {"MultiplyAddSrcDst2",
         {Out(F), Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAddSrcDst2(p.f(0), p.f(1), p.f(2), n, kFactor); })},
        {"MultiplyAddSrcDst2 in place",
         {Out(F), Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAddSrcDst2(p.f(0), p.f(1), p.f(1), n, kFactor); })},
        {"MultiplyArraysSrc2Dst",
         {Out(F), In(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysSrc2Dst(p.f(0), p.f(1), p.f(2), n); })},
        {"MultiplyArraysSrc2Dst in place",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysSrc2Dst(p.f(0), p.f(1), p.f(0), n); })},
        {"MultiplyArraysSrc2DstValue",
         {Out(F), In(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysSrc2DstValue(p.f(0), p.f(1), p.f(2), n, kValue); })},
        {"MultiplyArraysSrc2DstValue in place",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysSrc2DstValue(p.f(0), p.f(0), p.f(1), n, kValue); })},
        {"MultiplyArraysSrc2Dst2Value",
         {Out(F), Out(F), In(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysSrc2Dst2Value(p.f(0), p.f(1), p.f(2), p.f(3), n, kValue); })},
        {"MultiplyArraysSrc2Dst2Value in place",
         {Out(F), Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysSrc2Dst2Value(p.f(0), p.f(1), p.f(0), p.f(1), n, kValue); })},
        {"MultiplyAndAddArrays",
         {Out(F), In(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAndAddArrays(p.f(0), p.f(1), kFactor, p.f(2), kOther, n); })},
        {"MultiplyAndAddArrays in place",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAndAddArrays(p.f(0), p.f(1), kFactor, p.f(0), kOther, n); })},
        {"MultiplyArraysAddSrc2Dst",
         {Out(F), In(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysAddSrc2Dst(p.f(0), p.f(1), p.f(2), n); })},
        {"MultiplyArraysAddSrc2Dst in place",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysAddSrc2Dst(p.f(0), p.f(0), p.f(1), n); })},
        {"MultiplyArraysAddSrc2DstValue",
         {Out(F), In(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysAddSrc2DstValue(p.f(0), p.f(1), p.f(2), n, kValue); })},
        {"MultiplyArraysAddSrc2DstValue in place",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysAddSrc2DstValue(p.f(0), p.f(1), p.f(0), n, kValue); })},
        {"MultiplyArraysAddSrc2Dst2Value",
         {Out(F), Out(F), In(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysAddSrc2Dst2Value(p.f(0), p.f(1), p.f(2), p.f(3), n, kValue); })},
        {"MultiplyArraysAddSrc2Dst2Value in place",
         {Out(F), Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysAddSrc2Dst2Value(p.f(0), p.f(1), p.f(1), p.f(0), n, kValue); })},
        {"MultiplyAndMaximize",
         {Out(F), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAndMaximize(p.f(0), p.f(1), n, kFactor, kValue); })},
        {"MultiplyAndMaximize in place",
         {Out(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyAndMaximize(p.f(0), p.f(0), n, kFactor, kValue); })},

        // Complex arrays.
        {"MultiplyArraysComplexSrc2Dst",
         {Out(F, 2), In(F, 2), In(F, 2)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysComplexSrc2Dst(p.f(0), p.f(1), p.f(2), n); })},
        {"MultiplyArraysComplexSrc2Dst in place",
         {Out(F, 2), In(F, 2)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysComplexSrc2Dst(p.f(0), p.f(0), p.f(1), n); })},
        {"MultiplyArraysComplexAddSrc2Dst",
         {Out(F, 2), In(F, 2), In(F, 2)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysComplexAddSrc2Dst(p.f(0), p.f(1), p.f(2), n); })},
        {"MultiplyArraysComplexAddSrc2Dst in place",
         {Out(F, 2), In(F, 2)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysComplexAddSrc2Dst(p.f(0), p.f(1), p.f(0), n); })},
        {"MultiplyArraysComplexAddSrc2DstSSE3",
         {Out(F, 2), In(F, 2), In(F, 2)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::MultiplyArraysComplexAddSrc2DstSSE3(p.f(0), p.f(1), p.f(2), n); })},
        {"ComputeMagnitudes",
         {Out(F), In(F, 2)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n) { R::ComputeMagnitudes(p.f(0), p.f(1), n); })},

        // Conversions.
        {"ConvertInt16toFloat",
         {Out(F), In(T::I16)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::ConvertInt16toFloat(p.f(0), p.i16(1), n, 1.0f / 32768); })},
        {"ConvertInt32toFloat",
         {Out(F), In(T::I32)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::ConvertInt32toFloat(p.f(0), p.i32(1), n, kFactor); })},
        {"ConvertFloattoInt16",
         {Out(T::I16), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::ConvertFloattoInt16(p.i16(0), p.f(1), n, 32767.0f); })},
        {"ConvertFloattoInt16 unscaled",
         {Out(T::I16), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::ConvertFloattoInt16(p.i16(0), p.f(1), n, 1.0f); })},
        {"ConvertFloattoInt32",
         {Out(T::I32), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::ConvertFloattoInt32(p.i32(0), p.f(1), n, 1e9f); })},
        {"ConvertFloattoInt16Limit",
         {Out(T::I16), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::ConvertFloattoInt16Limit(p.i16(0), p.f(1), n, 32767.0f, -1.0f, 1.0f); })},
        {"ConvertFloattoInt32Limit",
         {Out(T::I32), In(F)},
         true,
         Forms<true>([]<class R>(Arrays p, uint32_t n)
                     { R::ConvertFloattoInt32Limit(p.i32(0), p.f(1), n, 3e9f, -0.5f, 0.75f); })},

        // Resamplers: the source is read from one element before its start to two after its end.
        {"AudioInterpolate",
         {Fixed(T::F64, false, kForward), In(F, 1, 4), Out(F)},
         false,
         Resampler<true>(0)},
        {"AudioInterpolate backward",
         {Fixed(T::F64, false, kBackward), In(F, 1, 4), Out(F)},
         false,
         Resampler<false>(0)},
        {"AudioInterpolate16",
         {Fixed(T::F64, false, kForward), In(T::I16, 1, 4), Out(F)},
         false,
         Resampler<true>(1)},
        {"AudioInterpolate16 backward",
         {Fixed(T::F64, false, kBackward), In(T::I16, 1, 4), Out(F)},
         false,
         Resampler<false>(1)},
        {"AudioInterpolate16Linear",
         {Fixed(T::F64, false, kForward), In(T::I16, 1, 4), Out(F)},
         false,
         Resampler<true>(2)},
        {"AudioInterpolate16Linear backward",
         {Fixed(T::F64, false, kBackward), In(T::I16, 1, 4), Out(F)},
         false,
         Resampler<false>(2)},

        // Panning transfers, then with each destination its own source.
        {"TransferBufferPan",
         {Out(F), Out(F), In(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n) {
                 // Destinations are arrays 0 and 1, sources 2 and 3, and the gains go by value in
                 // the order of kGains.
                 R::TransferBufferPan(p.f(0), p.f(1), p.f(2), p.f(3), n, kGains[0], kGains[1], kGains[2],
                                      kGains[3]);
             })},
        {"TransferBufferPan in place",
         {Out(F), Out(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n) {
                 // Both sources are overwritten during the call. A form that stored a block to one
                 // destination before it had loaded all it needs from that array would give other
                 // values here, though not in the row above.
                 R::TransferBufferPan(p.f(0), p.f(1), p.f(0), p.f(1), n, kGains[0], kGains[1], kGains[2],
                                      kGains[3]);
             })},
        {"TransferBufferPanEnvelope",
         {Out(F), Out(F), In(F), In(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n)
             {
                 // The envelope is array 4, behind the two sources, with one value per sample.
                 R::TransferBufferPanEnvelope(p.f(0), p.f(1), p.f(2), p.f(3), p.f(4), n, kGains[0], kGains[1],
                                              kGains[2], kGains[3]);
             })},
        {"TransferBufferPanEnvelope in place",
         {Out(F), Out(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n)
             {
                 // With no separate sources in the row, the envelope moves from index 4 to index
                 // 2.
                 R::TransferBufferPanEnvelope(p.f(0), p.f(1), p.f(0), p.f(1), p.f(2), n, kGains[0], kGains[1],
                                              kGains[2], kGains[3]);
             })},
        {"TransferBufferPanAdd",
         {Out(F), Out(F), In(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n) {
                 R::TransferBufferPanAdd(p.f(0), p.f(1), p.f(2), p.f(3), n, kGains[0], kGains[1], kGains[2],
                                         kGains[3]);
             })},
        {"TransferBufferPanAdd in place",
         {Out(F), Out(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n) {
                 // The same aliasing as in the plain transfer, so again the order of loads and
                 // stores counts.
                 R::TransferBufferPanAdd(p.f(0), p.f(1), p.f(0), p.f(1), n, kGains[0], kGains[1], kGains[2],
                                         kGains[3]);
             })},
        {"TransferBufferPanAddEnvelope",
         {Out(F), Out(F), In(F), In(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n)
             {
                 R::TransferBufferPanAddEnvelope(p.f(0), p.f(1), p.f(2), p.f(3), p.f(4), n, kGains[0],
                                                 kGains[1], kGains[2], kGains[3]);
             })},
        {"TransferBufferPanAddEnvelope in place",
         {Out(F), Out(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n)
             {
                 // The envelope is array 2 here as well. It is an In array, which the call must
                 // not write, unlike the two it works on in place.
                 R::TransferBufferPanAddEnvelope(p.f(0), p.f(1), p.f(0), p.f(1), p.f(2), n, kGains[0],
                                                 kGains[1], kGains[2], kGains[3]);
             })},

        // Filter sample loops: coefficients, state, then source and destination.
        {"AudioFilterProcessSamples",
         {Fixed(F, false, kSection), Fixed(F, true, kSectionState), In(F), Out(F)},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n)
                      { R::AudioFilterProcessSamples(p.f(0), p.f(1), p.f(2), p.f(3), int32_t(n)); })},
        {"AudioFilterProcessSamples in place",
         {Fixed(F, false, kSection), Fixed(F, true, kSectionState), Out(F)},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n)
                      { R::AudioFilterProcessSamples(p.f(0), p.f(1), p.f(2), p.f(2), int32_t(n)); })},
        {"AudioFilterProcessSamplesDouble",
         {Fixed(T::F64, false, kSection), Fixed(T::F64, true, kSectionState), In(F), Out(F)},
         false,
         Forms<false>([]<class R>(Arrays p, uint32_t n)
                      { R::AudioFilterProcessSamplesDouble(p.d(0), p.d(1), p.f(2), p.f(3), int32_t(n)); })},
        {"AudioFilterProcessSamplesDoubleDoubleData",
         {Fixed(T::F64, false, kSection), Fixed(T::F64, true, kSectionState), In(T::F64), Out(T::F64)},
         false,
         Forms<false>(
             []<class R>(Arrays p, uint32_t n)
             { R::AudioFilterProcessSamplesDoubleDoubleData(p.d(0), p.d(1), p.d(2), p.d(3), int32_t(n)); })},
        {"AudioFilterProcessSamplesDoubleDoubleData in place",
         {Fixed(T::F64, false, kSection), Fixed(T::F64, true, kSectionState), Out(T::F64)},
         false,
         Forms<false>(
             []<class R>(Arrays p, uint32_t n)
             { R::AudioFilterProcessSamplesDoubleDoubleData(p.d(0), p.d(1), p.d(2), p.d(2), int32_t(n)); })},
    };

    // Segment fills, each into doubles and into floats: coefficients, start and step, destination. The
    // coefficients come from memory, so that the compiler cannot fold the plain loop's arithmetic (in
    // the rounding mode it assumes).
    const auto fill = [&](const char* name, Type type, auto call)
    {
        // Fixes the positions for every fill row: 0 the coefficients, 1 the start and step, 2 the
        // destination. The lambda passed in has to follow them, and its accessor for array 2 has
        // to suit the type given. The coefficient array has five values even where the curve takes
        // fewer.
        rows.push_back({name,
                        {Fixed(T::F64, false, kPolynomial), Fixed(T::F64, false, kStartStep), Out(type)},
                        false,
                        Forms<false>(call)});
    };
    // The count is cast because the segment fills take a signed one, for which anything below 1
    // means nothing to do.
    fill("InterpolationQuadratic", T::F64,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationQuadratic(p.d(0), p.d(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    // The coefficients and positions stay double; the destination alone is float, hence F together
    // with p.f(2).
    fill("InterpolationQuadraticFloat", F,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationQuadraticFloat(p.d(0), p.f(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    // At x = -1.3 the cubic gives -0.8129 - 2.0449 - 1.079 + 2.5, about -1.437.
    fill("InterpolationCubic", T::F64,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationCubic(p.d(0), p.d(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    fill("InterpolationCubicFloat", F,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationCubicFloat(p.d(0), p.f(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    fill("InterpolationFourthOrder", T::F64,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationFourthOrder(p.d(0), p.d(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    fill("InterpolationFourthOrderFloat", F,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationFourthOrderFloat(p.d(0), p.f(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    // Curve and inverse coefficients, start and step, destination. x·r2 + r1 turns negative after x = 0.36:
    // the radicand is clamped for the later values.
    const auto bezier = [&](const char* name, Type type, auto call)
    {
        // One more coefficient array than in the other fills, so the start and step move to
        // position 2 and the destination to 3.
        rows.push_back({name,
                        {Fixed(T::F64, false, kCurve), Fixed(T::F64, false, kInverse),
                         Fixed(T::F64, false, kStartStep), Out(type)},
                        false,
                        Forms<false>(call)});
    };
    // Two stages per sample: x gives t through the inverse coefficients, then the curve is
    // evaluated at t. At the first x, -1.3, t is about 1.809 and the curve 0.8t² - 0.45t + 0.1
    // gives about 1.90. From the clamp on, t stays at r0 = 0.05 and the output is constant at
    // 0.002 - 0.0225 + 0.1 = 0.0795.
    bezier("InterpolationBezierQuadratic", T::F64,
           []<class R>(Arrays p, uint32_t n)
           { R::InterpolationBezierQuadratic(p.d(0), p.d(1), p.d(3), p.d(2), p.d(2) + 1, int32_t(n)); });
    bezier("InterpolationBezierQuadraticFloat", F,
           []<class R>(Arrays p, uint32_t n)
           { R::InterpolationBezierQuadraticFloat(p.d(0), p.d(1), p.f(3), p.d(2), p.d(2) + 1, int32_t(n)); });
    // The rows can leave the function because their runners hold copies of the calls. The two
    // helpers above refer to the local table and are of no use after this point.
    return rows;
}
} // namespace
