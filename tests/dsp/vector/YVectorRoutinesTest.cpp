// Tests of the vector routines: every form against the plain loops bit for bit, and the routines' own values.
#include "dsp/vector/YVectorRoutines.h"

#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if Y_VECTOR_ROUTINES_X86
#include <xmmintrin.h>
#endif

namespace
{
using Portable = YVectorRoutines::Portable;

// The name is also used in double arrays, where it widens to a double not-a-number, as in the
// special values of Element and the resampler cases.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// Element type of a test array. It sets the element size in SizeOf, the conversion in Store and
// the comparison rule in Agree, so a new type needs a case in each of them.
enum class Type
{
    F32,
    F64,
    I16,
    I32
};

// The default covers the two four-byte types, F32 and I32. A new type of another size would
// silently get 4 here.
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
    // Must match the accessor the row's call uses for this position (f, d, i16 or i32), because
    // Arrays casts without checking.
    Type type;
    // Selects the guard byte in Place. The table test compares the contents of input arrays too,
    // so a routine that writes into its source is also caught.
    bool out;
    // Elements per counted item: 1 for real arrays, 2 for interleaved complex ones, 0 for a result
    // whose length does not grow with the count.
    uint32_t perCount;
    // Elements added whatever the count is. The resampler sources use 4: one before index 0, and
    // enough for the reads beyond the last index.
    uint32_t extra;
    // When not empty, these values replace the generated ones and alone decide the length, so
    // perCount and extra no longer matter.
    std::vector<double> fixed;

    // Length in elements for a given count. A source In(F32, 1, 4) at count 5 has 9 elements, a
    // Result has 1 at any count, and a Fixed array of five coefficients stays at 5.
    uint32_t Length(uint32_t count) const
    {
        return fixed.empty() ? perCount * count + extra : uint32_t(fixed.size());
    }
};

// Shape of a source array with generated contents.
ArrayShape In(Type type, uint32_t perCount = 1, uint32_t extra = 0)
{
    return {type, false, perCount, extra, {}};
}
// Shape of a destination array. It is filled with generated data before the call as well, so
// routines that add to their destination start from varied values.
ArrayShape Out(Type type, uint32_t perCount = 1, uint32_t extra = 0)
{
    return {type, true, perCount, extra, {}};
}
// A reduction's result.
ArrayShape Result()
{
    return Out(Type::F32, 0, 1);
}
// Shape with given contents, passed as out when the routine updates it, as the filters do with
// their state. An empty list would count as not fixed and give length 0.
ArrayShape Fixed(Type type, bool out, std::vector<double> values)
{
    return {type, out, 0, 0, std::move(values)};
}

// The arrays of one call, by position in the row.
struct Arrays
{
    // Borrowed pointers, in the order of Row::arrays. They are valid only while the storage built
    // for one run is alive.
    void* const* p;
    float* f(int i) const { return static_cast<float*>(p[i]); }
    double* d(int i) const { return static_cast<double*>(p[i]); }
    int16_t* i16(int i) const { return static_cast<int16_t*>(p[i]); }
    int32_t* i32(int i) const { return static_cast<int32_t*>(p[i]); }
};

// The implementation a run goes through. Entry calls the routines on YVectorRoutines itself; the
// others name one nested implementation directly. The order must match the names in FormName.
enum class Form
{
    Portable,
    SSE2,
    AVX2,
    Entry
};
const char* FormName(Form form)
{
    // Indexed by the enumerator's value, so reordering Form without reordering this list would
    // mislabel failures.
    const char* names[] = {"Portable", "SSE2", "AVX2", "Entry"};
    return names[int(form)];
}

using Runner = std::function<void(Form, Arrays, uint32_t)>;

// Turns a call written once for any form R into a runner of every form the routine has.
template <bool HasWide, class Call>
Runner Forms(Call call)
{
    // The returned runner owns a copy of the call, so it can outlive the expression in Rows that
    // built it. The call is a lambda with a template parameter, hence the explicit operator() with
    // the form as its argument.
    return [call](Form form, Arrays p, uint32_t n)
    {
        switch (form)
        {
        case Form::Portable:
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
            // Discards the call at compile time when HasWide is false, so AVX2 need not have that
            // member. Such a runner does nothing for AVX2, which is why FormsOf must not ask for
            // it.
            if constexpr (HasWide)
            {
                call.template operator()<YVectorRoutines::AVX2>(p, n);
            }
            break;
#else
        // Without the x86 forms, SSE2 and AVX2 remain enumerators but have no class to call, so
        // they do nothing.
        default:
            break;
#endif
        }
    };
}

// One entry of the table: a routine with a particular aliasing and set of scalars, the arrays it
// needs and the way to call it in each form.
struct Row
{
    // Appears in the test's name through RowName, so names must still differ after spaces have
    // become underscores.
    std::string name;
    // The position here is the index the call passes to Arrays, so inserting an array shifts the
    // indices used in the lambda.
    std::vector<ArrayShape> arrays;
    // Must equal the HasWide argument given to Forms. With true here and Forms<false>, the AVX2
    // run would leave the destination as it was and fail; with false here and Forms<true>, AVX2
    // would never be compared.
    bool wide;
    Runner run;
};

// Scalars of the rows: ordinary values whose products round.
constexpr float kFactor = 0.7f, kValue = -1.3f, kOther = 1.9f;
// Four different gains, one of them negative, so that swapping two of them changes the output.
constexpr float kGains[4] = {0.6f, -0.35f, 1.1f, 0.45f};
// A stable low-pass section, (b0, b2, -a2, b1, -a1), its state, and the double forms.
const std::vector<double> kSection = {0.0675, 0.0675, -0.4128, 0.135, 1.143};
// The state starts away from zero, so the first outputs already depend on it. The same lists serve
// the float and double rows, because Store narrows them for F32 arrays.
const std::vector<double> kSectionState = {0.1, -0.2, 0.3, -0.4};
// Coefficients run from the highest power down, as the expected values in the segment fill test
// show. One list of five serves the quadratic, cubic and fourth-order rows.
const std::vector<double> kPolynomial = {0.37, -1.21, 0.83, 2.5, -0.6};
const std::vector<double> kCurve = {0.8, -0.45, 0.1};
// The order is (r0, r1, r2, r3), used as t = r0 + r3·sqrt(x·r2 + r1). Here the radicand is 0.4 -
// 1.1·x.
const std::vector<double> kInverse = {0.05, 0.4, -1.1, 1.3};
// Start and step of x, passed as two pointers into one array. At count 1000 x runs from -1.3 to
// about 10.99.
const std::vector<double> kStartStep = {-1.3, 0.0123};

// Paths of the resampler rows (growth, start, step), read from memory so that the compiler cannot fold
// the plain loop's positions: the first position is start + growth·n. Forward rows pass their last
// index, n / 2, and extrapolate; backward rows run down from near the end.
const std::vector<double> kForward = {0.0, 0.3, 0.9};
// Growth, start and step again. At count 1000 the first position is 0.8·1000 + 1.2 = 801.2 and the
// last is 801.2 - 999·0.75 = 51.95, so the path stays above index 0.
const std::vector<double> kBackward = {0.8, 1.2, -0.75};

template <bool Forward>
Runner Resampler(int which)
{
    // Forms<false>, so the rows using this runner must have wide set to false.
    return Forms<false>(
        [which]<class R>(Arrays p, uint32_t n)
        {
            const double* path = p.d(0);
            // Computed here from the count, because the stored path must stay the same for each
            // count. The routine receives a pointer to this local, which lives through the call.
            const double position = path[0] * n + path[1];
            // Forward paths go past this index on purpose. At count 1000 the last index is 500
            // while positions reach 0.3 + 999·0.9 = 899.4, so the later outputs use the held
            // index.
            const int32_t last = Forward ? int32_t(n / 2) : int32_t(n);
            if (which == 0)
            {
                // The source pointer is moved one element in, so index -1 is still inside the
                // array. With count + 4 elements, valid indices run from -1 to count + 2, two
                // beyond the largest last index used, which is count.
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

// Builds the table. A row lists its arrays in the order the lambda indexes them. An in-place row
// leaves out the shape of a source and passes the destination's index twice: "Subtract in place"
// gives p.f(0) as both operands, so each element is subtracted from itself.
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
                 // With four arrays this row gets the sixteen offset combinations of OffsetSets;
                 // the in-place row below has two arrays and gets all 4·4 = 16.
                 R::TransferBufferPan(p.f(0), p.f(1), p.f(2), p.f(3), n, kGains[0], kGains[1], kGains[2],
                                      kGains[3]);
             })},
        {"TransferBufferPan in place",
         {Out(F), Out(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n) {
                 // Both destinations are also the sources. A form that loads a source element
                 // after its slot has been overwritten, where the plain loop loads it before,
                 // would show up here.
                 R::TransferBufferPan(p.f(0), p.f(1), p.f(0), p.f(1), n, kGains[0], kGains[1], kGains[2],
                                      kGains[3]);
             })},
        {"TransferBufferPanEnvelope",
         {Out(F), Out(F), In(F), In(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n)
             {
                 // The fifth array is an additional input read alongside the two sources. In the
                 // in-place row it moves to index 2, because the two source shapes are gone.
                 R::TransferBufferPanEnvelope(p.f(0), p.f(1), p.f(2), p.f(3), p.f(4), n, kGains[0], kGains[1],
                                              kGains[2], kGains[3]);
             })},
        {"TransferBufferPanEnvelope in place",
         {Out(F), Out(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n)
             {
                 R::TransferBufferPanEnvelope(p.f(0), p.f(1), p.f(0), p.f(1), p.f(2), n, kGains[0], kGains[1],
                                              kGains[2], kGains[3]);
             })},
        {"TransferBufferPanAdd",
         {Out(F), Out(F), In(F), In(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n) {
                 // The destinations hold generated data before the call, so a form that overwrites
                 // instead of adding gives different bits.
                 R::TransferBufferPanAdd(p.f(0), p.f(1), p.f(2), p.f(3), n, kGains[0], kGains[1], kGains[2],
                                         kGains[3]);
             })},
        {"TransferBufferPanAdd in place",
         {Out(F), Out(F)},
         true,
         Forms<true>(
             []<class R>(Arrays p, uint32_t n) {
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
        // The lambda relies on this order: 0 is the coefficients, 1 the start and step, 2 the
        // destination. The type passed in must fit the accessor used for index 2, p.d for F64 and
        // p.f for F32.
        rows.push_back({name,
                        {Fixed(T::F64, false, kPolynomial), Fixed(T::F64, false, kStartStep), Out(type)},
                        false,
                        Forms<false>(call)});
    };
    fill("InterpolationQuadratic", T::F64,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationQuadratic(p.d(0), p.d(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    // Coefficients and positions stay double; the destination alone is float, so this row also
    // compares the final narrowing, in each rounding mode.
    fill("InterpolationQuadraticFloat", F,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationQuadraticFloat(p.d(0), p.f(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    fill("InterpolationCubic", T::F64,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationCubic(p.d(0), p.d(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    fill("InterpolationCubicFloat", F,
         []<class R>(Arrays p, uint32_t n)
         { R::InterpolationCubicFloat(p.d(0), p.f(2), p.d(1), p.d(1) + 1, int32_t(n)); });
    // The fourth order is the one that needs all five values of the coefficient list.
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
        // The extra coefficient block moves the start and step to index 2 and the destination to
        // index 3. From -1.3 in steps of 0.0123, x passes 0.36 at about element 136, so among the
        // tested counts only 1000 reaches the clamped radicand.
        rows.push_back({name,
                        {Fixed(T::F64, false, kCurve), Fixed(T::F64, false, kInverse),
                         Fixed(T::F64, false, kStartStep), Out(type)},
                        false,
                        Forms<false>(call)});
    };
    bezier("InterpolationBezierQuadratic", T::F64,
           []<class R>(Arrays p, uint32_t n)
           { R::InterpolationBezierQuadratic(p.d(0), p.d(1), p.d(3), p.d(2), p.d(2) + 1, int32_t(n)); });
    bezier("InterpolationBezierQuadraticFloat", F,
           []<class R>(Arrays p, uint32_t n)
           { R::InterpolationBezierQuadraticFloat(p.d(0), p.d(1), p.f(3), p.d(2), p.d(2) + 1, int32_t(n)); });
    // The fills are appended after the initial list, so they come last in the table.
    return rows;
}

// The data sets: ordinary values; every special value (not-a-number, signed zeros, infinities,
// denormals, values that overflow when scaled or converted) among ordinary ones; and tiny values of both
// signs, where flush-to-zero and the sign of zero decide.
enum class Data
{
    Ordinary,
    Special,
    Tiny
};
// The table test draws fresh contents for each of these; its failure message prints the
// enumerator's number, 0 to 2.
const Data kData[] = {Data::Ordinary, Data::Special, Data::Tiny};

// Draws one value for an array of the given type. The value comes from the shared generator, so
// the contents depend on the order of calls. Integer arrays have no tiny values and get ordinary
// ones for that set.
double Element(Type type, Data data, std::mt19937& gen)
{
    std::uniform_real_distribution<double> unit(-2.0, 2.0);
    // About half the elements of the special set are special, which puts them beside ordinary ones
    // at varying positions. The other data sets do not draw here, because the condition stops
    // early.
    const bool special = data == Data::Special && (gen() & 1);
    switch (type)
    {
    case Type::I16:
    {
        // The two ends of the range, zero and the smallest steps either side of it.
        const double values[] = {-32768, 32767, 0, -1, 1};
        // The conversion to int16_t keeps the low 16 bits of the draw, so the whole range can
        // occur.
        return special ? values[gen() % 5] : double(int16_t(gen()));
    }
    case Type::I32:
    {
        // 16777217 is 2^24 + 1, the first positive integer a float cannot hold, so its conversion
        // has to round. 2147483520 is the largest float below 2^31.
        const double values[] = {INT32_MIN, INT32_MAX, 16777217, -16777217, 0, 2147483520, -1};
        return special ? values[gen() % 7] : double(int32_t(gen()));
    }
    default:
        break;
    }
    // Integer types have already returned, so only F32 and F64 reach this point.
    if (data == Data::Tiny)
    {
        // Products of these fall below the smallest normal number; some sums cancel to zero.
        const double single[] = {0.0,      -0.0,    1e-40,    -1e-40, 1.5e-38,
                                 -1.5e-38, 1.2e-38, -1.2e-38, 1e-19,  -1e-19};
        // The same idea at double scale: 1e-154 squared is 1e-308, below the smallest normal
        // double of about 2.2e-308, and 3e-308 - 2.3e-308 leaves a denormal 7e-309.
        const double twice[] = {0.0,     -0.0,     1e-310,    -1e-310, 3e-308,
                                -3e-308, 2.3e-308, -2.3e-308, 1e-154,  -1e-154};
        // The double values would become zero in a float and the float values are normal numbers
        // in a double, so each type needs its own list.
        const double* pool = type == Type::F64 ? twice : single;
        return pool[gen() % 10];
    }
    // Serves the ordinary set and also the elements of the special set that were not picked as
    // special.
    if (!special)
    {
        return unit(gen);
    }
    // The not-a-number is negated after widening, to have both signs. 2.5, 3.5 and -1.5 are
    // rounding ties, 40000 exceeds int16_t, and the values near 2^31 lie on both sides of the
    // int32_t limit. In float arrays 1e300 narrows to infinity and 1e-310 to zero, so these two
    // mainly serve the double arrays.
    const double values[] = {NaN,           -double(NaN), 0.0,      -0.0,    Inf,  -Inf,  1e-40,
                             -1e-40,        FLT_MIN,      -FLT_MIN, 1e-45,   3e38, -3e38, 1e20,
                             2.5,           3.5,          -1.5,     40000.0, 3e9,  -3e9,  2147483520.0,
                             -2147483648.0, 2147483648.0, 1e-310,   1e300,   0.5};
    // Derived from the list, so a value can be added above without changing a count here.
    const size_t n = sizeof(values) / sizeof(values[0]);
    return values[gen() % n];
}

// Converts the value to the element type and copies its bytes, so the target address needs no
// particular alignment. An integer value must lie within its type's range, which Element ensures.
void Store(Type type, void* at, double value)
{
    switch (type)
    {
    case Type::F32:
    {
        // Runs outside ScopedMode, so the contents are rounded the same way whichever mode the
        // routine later runs in.
        const float v = float(value);
        std::memcpy(at, &v, 4);
        break;
    }
    case Type::F64:
        std::memcpy(at, &value, 8);
        break;
    case Type::I16:
    {
        const int16_t v = int16_t(value);
        std::memcpy(at, &v, 2);
        break;
    }
    case Type::I32:
    {
        const int32_t v = int32_t(value);
        std::memcpy(at, &v, 4);
        break;
    }
    }
}

// Two elements agree when their bits do, or when both are not a number.
bool Agree(Type type, const uint8_t* a, const uint8_t* b)
{
    // Comparing bits tells +0 from -0, which a floating-point comparison would not.
    const size_t size = SizeOf(type);
    if (std::memcmp(a, b, size) == 0)
    {
        return true;
    }
    if (type == Type::F32)
    {
        float x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        // Sign and payload of a not-a-number are ignored, because they can depend on operand order
        // and not on the arithmetic. If only one side is a not-a-number, the elements differ.
        return std::isnan(x) && std::isnan(y);
    }
    if (type == Type::F64)
    {
        double x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        return std::isnan(x) && std::isnan(y);
    }
    // Integers have no second representation of a value, so differing bits mean a mismatch.
    return false;
}

// One array's storage: guard bytes, the array at its offset from a 16-byte boundary, guard bytes.
constexpr size_t kGuard = 64;
constexpr uint8_t kOutGuard = 0xA5; // a plain negative number as float
constexpr uint8_t kInGuard = 0xFF;  // not a number: reading past an input shows in the results

// Owns the bytes of one array with its guards. Copying it gives a separate buffer, which is how
// each run starts from unchanged contents.
struct Storage
{
    std::vector<uint8_t> bytes;
    // An index and not a pointer, so it remains usable after the storage is copied.
    size_t start = 0;  // index of the array's first byte
    size_t length = 0; // bytes of the array
};

// Arrays of doubles keep their element alignment: their 4- and 12-byte offsets become 0 and 8.
Storage Place(const ArrayShape& shape, size_t offset, const std::vector<uint8_t>& content)
{
    Storage s;
    s.length = content.size();
    // The two 16s leave room for aligning, at most 15 bytes, and for the offset, at most 12. So at
    // least 64 guard bytes remain behind the array, as well as the 64 in front of it.
    s.bytes.assign(kGuard + 16 + 16 + s.length + kGuard, shape.out ? kOutGuard : kInGuard);
    // The address just after the front guard, from which the next 16-byte boundary is found.
    const uintptr_t address = reinterpret_cast<uintptr_t>(s.bytes.data()) + kGuard;
    // The outer % 16 turns a padding of 16 into 0 when the address is already aligned; an address
    // 4 past a boundary gets 12. The offset is rounded down to a whole element: 12 stays 12 for a
    // float and becomes 8 for a double.
    s.start = kGuard + ((16 - address % 16) % 16) + offset / SizeOf(shape.type) * SizeOf(shape.type);
    // At count 0 the content is empty and its data() may be null, which memcpy must not be given
    // even for zero bytes.
    if (s.length > 0)
    {
        std::memcpy(s.bytes.data() + s.start, content.data(), s.length);
    }
    return s;
}

// The floating-point settings each comparison runs under. The order must match the names in
// ModeName.
enum class Mode
{
    Default,
    FlushDenormals,
    Upward
};
const char* ModeName(Mode mode)
{
    const char* names[] = {"default", "flush-to-zero and denormals-are-zero", "rounding upward"};
    return names[int(mode)];
}

// Sets a floating-point mode for its lifetime, as the audio thread or a caller would.
class ScopedMode
{
public:
    // Saves the current settings before changing anything, so the destructor can restore them
    // whatever the mode was. Where the x86 forms are not built, FlushDenormals changes nothing.
    explicit ScopedMode(Mode mode)
    {
        std::fegetenv(&m_saved);
#if Y_VECTOR_ROUTINES_X86
        // Read before the change below, because this saved value is what the destructor writes
        // back.
        m_csr = _mm_getcsr();
        if (mode == Mode::FlushDenormals)
        {
            // Turns on flush-to-zero and denormals-are-zero and keeps the other bits, so rounding
            // and exception masks stay as they were.
            _mm_setcsr(m_csr | 0x8040);
        }
#endif
        if (mode == Mode::Upward)
        {
            // Upward rounding goes through the standard library, so this mode does not depend on
            // the x86 intrinsics.
            std::fesetround(FE_UPWARD);
        }
    }
    // Restoring the saved environment also drops the exception flags raised inside the scope, so
    // nothing leaks into the checks that follow.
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

// The forms to compare with the plain loop. Portable is not in the list, because it supplies the
// expected result.
std::vector<Form> FormsOf(const Row& row)
{
    std::vector<Form> forms = {Form::Entry};
#if Y_VECTOR_ROUTINES_X86
    forms.push_back(Form::SSE2);
    // Both conditions are needed: the row must have an AVX2 call, and the processor must support
    // it, or the run would stop on an illegal instruction.
    if (row.wide && YProcessorFeatures::Get().HasAVX2)
    {
        forms.push_back(Form::AVX2);
    }
#endif
    return forms;
}

// The offsets of each array from a 16-byte boundary: every combination for up to three arrays, else
// sixteen combinations in which every array takes every offset against every other.
std::vector<std::vector<size_t>> OffsetSets(size_t arrays)
{
    std::vector<std::vector<size_t>> sets;
    // Up to three arrays give at most 4·4·4 = 64 combinations; a full product for five arrays
    // would be 1024.
    if (arrays <= 3)
    {
        size_t total = 1;
        for (size_t a = 0; a < arrays; ++a)
        {
            total *= 4;
        }
        for (size_t n = 0; n < total; ++n)
        {
            std::vector<size_t> set;
            // The base-4 digits of n are the offsets in units of 4 bytes. For three arrays n = 27
            // gives digits 3, 2, 1, so the set is {12, 8, 4}.
            for (size_t a = 0, k = n; a < arrays; ++a, k /= 4)
            {
                set.push_back(4 * (k % 4));
            }
            sets.push_back(set);
        }
        return sets;
    }
    for (size_t m = 0; m < 4; ++m)
    {
        for (size_t s = 0; s < 4; ++s)
        {
            std::vector<size_t> set;
            for (size_t a = 0; a < arrays; ++a)
            {
                // m shifts all arrays together and s sets the distance from one array to the next.
                // With m = 1 and s = 2, four arrays get offsets 4, 12, 4, 12. Over the sixteen
                // sets each array takes each offset four times.
                set.push_back(4 * ((m + a * s) % 4));
            }
            sets.push_back(set);
        }
    }
    return sets;
}

// Zero, the small counts, and values at and around multiples of 4 and 16, so loops working in
// groups run with none, some and many leftover elements: 35 is 2·16 + 3.
const uint32_t kCounts[] = {0, 1, 2, 3, 4, 5, 15, 16, 17, 35, 64, 1000};
const Mode kModes[] = {Mode::Default, Mode::FlushDenormals, Mode::Upward};

// One parameterized test per row, so a failing routine is reported under its own name and does not
// hide the others.
class YVectorRoutinesTableTest : public testing::TestWithParam<Row>
{
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a Row would be
// shown as raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

// GoogleTest accepts only letters, digits and underscores here and requires unique names. "AddDst
// in place" becomes AddDst_in_place.
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (char c : info.param.name)
    {
        // The cast is needed because isalnum is undefined for negative char values.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}
} // namespace

// Every form of every routine, at every count, offset, data set and floating-point mode, gives the plain
// loop's bits; nothing outside a destination changes, and nothing is allocated.
TEST_P(YVectorRoutinesTableTest, EveryFormGivesThePlainLoopsBits)
{
    const Row& row = GetParam();
    const unsigned seed = 20240611;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // Seeded afresh for each row, so a row sees the same data whether it runs alone or with the
    // whole table.
    std::mt19937 gen(seed);
    const auto forms = FormsOf(row);
    const auto offsetSets = OffsetSets(row.arrays.size());
    // For a row of up to three arrays this covers 12 counts, 3 data sets, up to 64 offset sets and
    // 3 modes, at most 6912 comparisons for each form.
    for (uint32_t count : kCounts)
    {
        for (Data data : kData)
        {
            // The contents depend on the count and data set only, never on the offsets.
            std::vector<std::vector<uint8_t>> contents;
            for (const auto& shape : row.arrays)
            {
                const uint32_t length = shape.Length(count);
                std::vector<uint8_t> content(length * SizeOf(shape.type));
                for (uint32_t i = 0; i < length; ++i)
                {
                    // Fixed arrays ignore the data set and draw nothing from the generator; the
                    // other arrays of the same row still vary.
                    const double value =
                        shape.fixed.empty() ? Element(shape.type, data, gen) : shape.fixed[i];
                    Store(shape.type, content.data() + i * SizeOf(shape.type), value);
                }
                contents.push_back(std::move(content));
            }
            for (const auto& offsets : offsetSets)
            {
                // Kept unchanged as the starting point for the runs in each mode and form, and as
                // the reference for the guard check.
                std::vector<Storage> initial;
                for (size_t a = 0; a < row.arrays.size(); ++a)
                {
                    initial.push_back(Place(row.arrays[a], offsets[a], contents[a]));
                }
                for (Mode mode : kModes)
                {
                    // Runs one form on fresh copies of the arrays and returns them as the routine
                    // left them. Starting again from the initial contents matters because in-place
                    // rows overwrite their input.
                    const auto run = [&](Form form)
                    {
                        std::vector<Storage> arrays = initial;
                        // Filled completely before the probe starts, so the growth of this vector
                        // is not counted as an allocation of the routine.
                        std::vector<void*> pointers;
                        for (auto& s : arrays)
                        {
                            pointers.push_back(s.bytes.data() + s.start);
                        }
                        // Constructed after the copies and the pointers, so the count covers the
                        // scope below, which holds the mode change and the call.
                        YAllocationProbe probe;
                        {
                            // The inner scope restores the floating-point mode before the
                            // expectation and anything after it runs.
                            ScopedMode scoped(mode);
                            row.run(form, Arrays{pointers.data()}, count);
                        }
                        EXPECT_EQ(0, probe.Count()) << FormName(form);
                        return arrays;
                    };
                    // The reference is computed again for each mode, because rounding and flushing
                    // change the correct bits.
                    const auto expected = run(Form::Portable);
                    bool failed = false;
                    for (size_t a = 0; a < row.arrays.size() && !failed; ++a)
                    {
                        // The plain loop itself writes only inside its destinations.
                        const auto& e = expected[a].bytes;
                        const auto& init = initial[a];
                        // Compares the bytes before and after the array with their initial values.
                        // Without this check, a stray write made by the plain loop and the other
                        // forms alike would go unnoticed.
                        const bool guardsKept =
                            std::equal(e.begin(), e.begin() + init.start, init.bytes.begin()) &&
                            std::equal(e.begin() + init.start + init.length, e.end(),
                                       init.bytes.begin() + init.start + init.length);
                        EXPECT_TRUE(guardsKept) << "array " << a << " count " << count;
                        // Stops the comparison below, since a reference that wrote outside its
                        // arrays says nothing about the other forms.
                        failed = !guardsKept;
                    }
                    for (Form form : forms)
                    {
                        const auto got = run(form);
                        for (size_t a = 0; a < row.arrays.size() && !failed; ++a)
                        {
                            const Type type = row.arrays[a].type;
                            const size_t size = SizeOf(type);
                            const auto& g = got[a];
                            const auto& e = expected[a];
                            // Walks the entire buffer, stepping by element inside the array and by
                            // byte in the guards. With start 64 and three floats it visits bytes 0
                            // to 63, then 64, 68 and 72, then 76 onwards one at a time.
                            for (size_t b = 0; b < g.bytes.size() && !failed;)
                            {
                                const bool inside = b >= g.start && b < g.start + g.length;
                                // Guard bytes must match exactly, while elements go through Agree,
                                // which accepts two different representations of not-a-number.
                                const bool same =
                                    inside ? Agree(type, &g.bytes[b], &e.bytes[b]) : g.bytes[b] == e.bytes[b];
                                if (!same)
                                {
                                    failed = true;
                                    ADD_FAILURE()
                                        << FormName(form) << " differs in array " << a << " at "
                                        << (inside ? "element " : "guard byte ")
                                        << (inside ? (b - g.start) / size : b) << ": count " << count
                                        << ", data set " << int(data) << ", offsets " << offsets[0]
                                        << (offsets.size() > 1 ? "/" + std::to_string(offsets[1]) : "")
                                        << (offsets.size() > 2 ? "/" + std::to_string(offsets[2]) : "")
                                        << ", " << ModeName(mode);
                                }
                                // An element is compared as a whole, so the step must be its full
                                // size; a smaller step would compare bytes that span two elements.
                                b += inside ? size : 1;
                            }
                        }
                    }
                    // Ends the row at the first mismatch. A broken routine would otherwise report
                    // the same fault for thousands of combinations.
                    if (failed)
                    {
                        return;
                    }
                }
            }
        }
    }
}

// Each row becomes its own test; the first is
// Routines/YVectorRoutinesTableTest.EveryFormGivesThePlainLoopsBits/GetMax.
INSTANTIATE_TEST_SUITE_P(Routines, YVectorRoutinesTableTest, testing::ValuesIn(Rows()), RowName);

// The table compares forms only with each other, so a mistake they share would pass there. This
// test and the ones below check against values worked out by hand.
TEST(YVectorRoutinesTest, ReductionsGiveTheirExtremesAndSums)
{
    // All values are negative, so a maximum that started from 0 would give 0 instead of -1. Five
    // elements also leave one over after a group of four.
    const float falling[] = {-3, -1, -2, -5, -4};
    const float four[] = {1, 4, 2, 3};
    const float mixed[] = {2, 7, -1, 4, 4, 9};
    float result = 0, low = 0, high = 0;
    YVectorRoutines::GetMax(falling, 5, &result);
    EXPECT_EQ(-1.0f, result);
    YVectorRoutines::GetMax(four, 4, &result);
    EXPECT_EQ(4.0f, result);
    YVectorRoutines::GetMin(falling, 5, &result);
    EXPECT_EQ(-5.0f, result);
    YVectorRoutines::GetMaxAbs(falling, 5, &result);
    EXPECT_EQ(5.0f, result);
    YVectorRoutines::GetRange(mixed, 6, &low, &high);
    EXPECT_EQ(-1.0f, low);
    EXPECT_EQ(9.0f, high);
    YVectorRoutines::GetSumSqr(mixed, 6, &result);
    // 4 + 49 + 1 + 16 + 16 + 81 = 167. These are small whole numbers, so the sum is exact in
    // whatever order the terms are added.
    EXPECT_EQ(167.0f, result);
    // An empty array sums to +0.
    result = NaN;
    // The result holds a not-a-number beforehand, so the check also shows that an empty call
    // writes it.
    YVectorRoutines::GetSumOfMultiplies(mixed, mixed, 0, &result);
    // Compared as bits, because -0 would equal 0 as a float.
    EXPECT_EQ(0u, std::bit_cast<uint32_t>(result));
}

// The results start at -7 to show what becomes of the incoming value. At count 0 it must stay.
// From count 1 on it must not take part: the minimum of {-1} is -1 and not -7.
TEST(YVectorRoutinesTest, SeededReductionsReadOnlyTheElementsTheyAreGiven)
{
    // Behind the counted elements lies a value that would win.
    for (uint32_t count = 0; count < 4; ++count)
    {
        float values[] = {-1, -2, -3, 100, -100};
        // Indexed by the count: entry 2 is the larger of -1 and -2, entry 0 the untouched seed.
        const float maxima[] = {-7, -1, -1, -1};
        const float minima[] = {-7, -1, -2, -3};
        // Placed just behind the counted part. At count 2 the array is {-1, -2, 100, 100, -100},
        // so reading one element too many would return 100.
        values[count] = 100;
        float max = -7, min = -7, low = -7, high = -7;
        YVectorRoutines::GetMax(values, count, &max);
        YVectorRoutines::GetMaxAbs(values, count, &high);
        YVectorRoutines::GetRange(values, count, &low, &high);
        // Replaced by a low value for the minimum, since 100 would not win there.
        values[count] = -100;
        YVectorRoutines::GetMin(values, count, &min);
        EXPECT_EQ(maxima[count], max) << count;
        EXPECT_EQ(minima[count], min) << count;
        EXPECT_EQ(minima[count], low) << count;
        EXPECT_EQ(maxima[count], high) << count;
    }
}

TEST(YVectorRoutinesTest, ReductionResultsDoNotDependOnWhereTheArrayLies)
{
    // Signed zeros and a not-a-number decide by their position among the partials, not by the address.
    const float values[] = {0.0f,   -0.0f, NaN,  3.0f,  -0.0f, 0.0f, 1e-3f,
                            -1e-3f, 1e7f,  1.0f, -1e7f, 0.5f,  -0.0f};
    const uint32_t n = sizeof(values) / sizeof(values[0]);
    // Four spare elements leave room for the largest shift of 3. The alignment makes the shifts
    // exactly 0, 4, 8 and 12 bytes from a 16-byte boundary.
    alignas(16) float storage[4 + n];
    std::vector<uint32_t> sums, maxima;
    for (int offset = 0; offset < 4; ++offset)
    {
        std::memcpy(storage + offset, values, sizeof(values));
        float sum, max;
        YVectorRoutines::GetSum(storage + offset, n, &sum);
        // Starts behind the not-a-number, at 3.0, and covers the remaining ten values, while the
        // sum above covers all thirteen.
        YVectorRoutines::GetMax(storage + offset + 3, n - 3, &max);
        // Kept as bits, because a not-a-number never equals itself and the two zeros would compare
        // equal.
        sums.push_back(std::bit_cast<uint32_t>(sum));
        maxima.push_back(std::bit_cast<uint32_t>(max));
    }
    for (int offset = 1; offset < 4; ++offset)
    {
        EXPECT_EQ(sums[0], sums[offset]) << offset;
        EXPECT_EQ(maxima[0], maxima[offset]) << offset;
    }
}

// The routines may add in another order than a simple loop, so the sums are checked against an
// error bound and not for equality.
TEST(YVectorRoutinesTest, SumsStayWithinTheirRoundingBoundOfTheExactSum)
{
    const unsigned seed = 77;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1000.0f, 1000.0f);
    for (uint32_t n : {1u, 5u, 17u, 64u, 1000u, 4099u})
    {
        std::vector<float> a(n), b(n);
        for (uint32_t i = 0; i < n; ++i)
        {
            a[i] = dist(gen);
            // Scaled to within about ±1, so the two factors of the products differ in size.
            b[i] = dist(gen) * 1e-3f;
        }
        // Gives the four sums one signature. Routines with a single source ignore the second
        // array, and term is the contribution of one element, computed in double.
        struct Case
        {
            const char* name;
            void (*routine)(const float*, const float*, uint32_t, float*);
            double (*term)(float, float);
        };
        const Case cases[] = {
            {"GetSum",
             [](const float* x, const float*, uint32_t k, float* r) { YVectorRoutines::GetSum(x, k, r); },
             [](float x, float) { return double(x); }},
            {"GetSumAbs",
             [](const float* x, const float*, uint32_t k, float* r) { YVectorRoutines::GetSumAbs(x, k, r); },
             [](float x, float) { return std::fabs(double(x)); }},
            {"GetSumSqr",
             [](const float* x, const float*, uint32_t k, float* r) { YVectorRoutines::GetSumSqr(x, k, r); },
             [](float x, float) { return double(x) * x; }},
            {"GetSumOfMultiplies",
             [](const float* x, const float* y, uint32_t k, float* r)
             { YVectorRoutines::GetSumOfMultiplies(x, y, k, r); },
             [](float x, float y) { return double(x) * y; }},
        };
        for (const auto& c : cases)
        {
            double exact = 0, magnitude = 0;
            for (uint32_t i = 0; i < n; ++i)
            {
                exact += c.term(a[i], b[i]);
                // The bound uses the sum of the absolute terms, because positive and negative
                // terms can cancel to a small total while the rounding errors grow with the sizes
                // of the terms.
                magnitude += std::fabs(c.term(a[i], b[i]));
            }
            float sum = 0;
            c.routine(a.data(), b.data(), n, &sum);
            // Allows one FLT_EPSILON of the total magnitude per element; for n = 5 that is about
            // 6e-7 of the magnitude. A product of two floats is exact in double, so the reference
            // error is far smaller.
            EXPECT_LE(std::fabs(sum - exact), n * double(FLT_EPSILON) * magnitude) << c.name << " n=" << n;
        }
    }
}

TEST(YVectorRoutinesTest, ElementWiseRoutinesFollowTheirFormulas)
{
    float limited[] = {-0.5f, 2.0f, NaN, 0.25f, -0.0f};
    YVectorRoutines::Limit(limited, 5, 0.0f, 1.0f);
    // -0.5 and the not-a-number become the low limit, 2 becomes the high one, and -0 comes out as
    // +0.
    const float expected[] = {0.0f, 1.0f, 0.0f, 0.25f, 0.0f};
    for (int i = 0; i < 5; ++i)
    {
        // The bit comparison is what distinguishes the +0 expected for the last element from its
        // original -0.
        EXPECT_EQ(std::bit_cast<uint32_t>(expected[i]), std::bit_cast<uint32_t>(limited[i])) << i;
    }
    // With low above high, every element becomes high.
    float crossed[] = {-5.0f, 0.5f, 5.0f, NaN};
    YVectorRoutines::Limit(crossed, 4, 1.0f, 0.0f);
    for (float x : crossed)
    {
        EXPECT_EQ(0.0f, x);
    }
    // In place, each element x becomes x·factor + x.
    float x[] = {1.0f, 3.0f, -2.0f, 1e-3f, 7.0f};
    const float factor = 0.1f;
    float reference[5];
    for (int i = 0; i < 5; ++i)
    {
        // Computed before the call below overwrites x. With 0.1 as factor the products round, so
        // the order of multiplication and addition matters.
        reference[i] = x[i] * factor + x[i];
    }
    YVectorRoutines::MultiplyAddSrcDst(x, x, 5, factor);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(reference[i], x[i]) << i;
    }
    // In both positions the expected result is the element of the second array, 0 and -1.
    float peaks[] = {1.0f, -4.0f};
    const float floor[] = {0.0f, -1.0f};
    YVectorRoutines::MultiplyAndMaximize(peaks, floor, 2, 0.5f, -1.0f);
    EXPECT_EQ(0.0f, peaks[0]);
    EXPECT_EQ(-1.0f, peaks[1]);
}

// Values are interleaved as real part, imaginary part, so a count of 2 means four floats.
TEST(YVectorRoutinesTest, ComplexRoutinesMultiplyAndMeasureEveryValue)
{
    // (1 + 2i)(3 - i) = 5 + 5i; (0 + i)(0 + i) = -1.
    const float a[] = {1, 2, 0, 1};
    const float b[] = {3, -1, 0, 1};
    float d[] = {10, 20, 30, 40};
    YVectorRoutines::MultiplyArraysComplexAddSrc2DstSSE3(d, a, b, 2);
    // The products 5 + 5i and -1 + 0i are added to the existing 10 + 20i and 30 + 40i.
    const float sums[] = {15, 25, 29, 40};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sums[i], d[i]) << i;
    }
    // Every magnitude is written, the last count mod 4 too.
    const float z[] = {3, 4, 0, -2, 5, 12, -8, 6, 1, 0, 0, 0};
    // One slot more than the count. It must keep its -1, while the sixth, whose magnitude is 0,
    // shows that a zero is really written.
    float magnitudes[7] = {-1, -1, -1, -1, -1, -1, -1};
    YVectorRoutines::ComputeMagnitudes(magnitudes, z, 6);
    const float lengths[] = {5, 2, 13, 10, 1, 0, -1};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(lengths[i], magnitudes[i]) << i;
    }
}

TEST(YVectorRoutinesTest, ConversionsRoundInTheCurrentModeAndKeepTheLowBits)
{
    const float source[] = {2.5f, 3.5f, -1.5f, 40000.0f, 3e9f, NaN};
    int16_t d16[6];
    YVectorRoutines::ConvertFloattoInt16(d16, source, 6, 1.0f);
    // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4. 40000 keeps its low 16 bits, 40000 -
    // 65536 = -25536. 3e9 and the not-a-number convert to INT32_MIN first, whose low 16 bits are
    // 0.
    const int16_t nearest[] = {2, 4, -2, -25536, 0, 0};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(nearest[i], d16[i]) << i;
    }
    int32_t d32[6];
    {
        // Limited to the conversion itself, so the comparisons run in the default mode again.
        ScopedMode upward(Mode::Upward);
        YVectorRoutines::ConvertFloattoInt32(d32, source, 6, 1.0f);
    }
    // Rounding upward turns 2.5 into 3 and -1.5 into -1. Values an int32_t cannot hold give
    // INT32_MIN in any rounding mode.
    const int32_t up[] = {3, 4, -1, 40000, INT32_MIN, INT32_MIN};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(up[i], d32[i]) << i;
    }
    const float loud[] = {1.5f, -2.0f, NaN, 0.5f};
    YVectorRoutines::ConvertFloattoInt16Limit(d16, loud, 4, 32767.0f, -1.0f, 1.0f);
    // Clamping comes before scaling, so 1.5 gives 32767 and -2 gives -32767. The not-a-number
    // takes the low limit. 0.5·32767 = 16383.5 is a tie and goes to the even 16384.
    const int16_t clamped[] = {32767, -32767, -32767, 16384};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(clamped[i], d16[i]) << i;
    }
    const int16_t samples[] = {-32768, 16384};
    float floats[2];
    YVectorRoutines::ConvertInt16toFloat(floats, samples, 2, 1.0f / 32768);
    EXPECT_EQ(-1.0f, floats[0]);
    EXPECT_EQ(0.5f, floats[1]);
    const int32_t wide[] = {16777217};
    YVectorRoutines::ConvertInt32toFloat(floats, wide, 1, 1.0f);
    // 16777217 lies halfway between two floats and rounds to the even one.
    EXPECT_EQ(16777216.0f, floats[0]);
}

TEST(YVectorRoutinesTest, ResamplersInterpolateHoldAndExtrapolate)
{
    // Samples 0, 0, 1, 1 around index 1 (the array starts one element before index 0).
    const float rising[] = {0, 0, 0, 1, 1};
    float out[3] = {};
    double position = 1.5, step = 1.0;
    // Position 1.5 lies midway between the 0 at index 1 and the 1 at index 2. The last index of 10
    // is out of reach, so it has no effect here.
    YVectorRoutines::AudioInterpolate(&position, &step, 1, rising + 1, out, 10);
    EXPECT_EQ(0.5f, out[0]);
    // Whole-number positions give the samples themselves.
    const float wavy[] = {0.3f, -0.7f, 0.9f, 0.1f, -0.4f, 0.6f, 0.2f};
    position = 1.0;
    YVectorRoutines::AudioInterpolate(&position, &step, 3, wavy + 1, out, 10);
    EXPECT_EQ(0.9f, out[0]);
    EXPECT_EQ(0.1f, out[1]);
    EXPECT_EQ(-0.4f, out[2]);
    EXPECT_EQ(1.0, position); // not advanced

    const int16_t ramp[] = {0, 0, 16384, 32767, 0};
    position = 0.25;
    YVectorRoutines::AudioInterpolate16Linear(&position, &step, 1, ramp + 1, out, 10);
    // A quarter of the way from 0 to 16384 is 4096, and 4096 / 32768 = 0.125.
    EXPECT_EQ(0.125f, out[0]);
    // Past the last index the index is held and the line goes on: f = 1.5 at index 0.
    position = 1.5;
    YVectorRoutines::AudioInterpolate16Linear(&position, &step, 1, ramp + 1, out, 0);
    // 1.5 times the step from 0 to 16384 is 24576, which scales to 0.75.
    EXPECT_EQ(0.75f, out[0]);
    const int16_t steps[] = {0, 0, 32767, 32767, 0};
    position = 0.5;
    YVectorRoutines::AudioInterpolate16(&position, &step, 1, steps + 1, out, 10);
    // Compared with a small tolerance, unlike the cases above, because 32767 / 32768 is not a
    // round value and the weights may round.
    EXPECT_FLOAT_EQ(0.5f * 32767 / 32768, out[0]);
}

TEST(YVectorRoutinesTest, ResamplersWithPositionsOutsideTheIntegerRangeWriteNothing)
{
    const float source[] = {0, 1, 2, 3, 4, 5};
    // Pairs of start and step. In {0.5, 1e300} the first position is valid and only later ones
    // leave the range, so the whole path has to be checked before the first output is written.
    const double cases[][2] = {
        {NaN, 1.0}, {Inf, 1.0},  {0.5, NaN},          {0.5, Inf},
        {3e9, 1.0}, {-3e9, 1.0}, {2147483647.0, 1.0}, {0.5, 1e300},
    };
    for (const auto& c : cases)
    {
        float out[3] = {-9, -9, -9};
        YVectorRoutines::AudioInterpolate(&c[0], &c[1], 3, source + 1, out, 1);
        // The plain form must refuse the same inputs, since the table takes it as the reference
        // and does not include such positions.
        YVectorRoutines::Portable::AudioInterpolate(&c[0], &c[1], 3, source + 1, out, 1);
        for (float x : out)
        {
            EXPECT_EQ(-9.0f, x) << c[0] << " step " << c[1];
        }
    } // Near the end of the range, but inside it: the index is held and every output written.
    // Three steps of 0.5 stay below 2147483647. The last index of 1 keeps the reads inside the six
    // source elements although the positions are far beyond them.
    const double near = 2147483000.0, half = 0.5;
    float out[3] = {-9, -9, -9};
    YVectorRoutines::AudioInterpolate(&near, &half, 3, source + 1, out, 1);
    for (float x : out)
    {
        EXPECT_NE(-9.0f, x);
    }
}

TEST(YVectorRoutinesTest, FilterLoopsAddTheirOffsetAndCarryTheirState)
{
    // Coefficients (1, 0, 0, 0, 0) copy the input plus 1e-15.
    const float pass[] = {1, 0, 0, 0, 0};
    // The values are not zero, but the coefficients that would use them are, so they must not
    // reach the output.
    float state[] = {0.5f, 0.25f, -0.5f, -0.25f};
    const float in[] = {0.0f, 0.25f, -1.0f};
    float out[3];
    YVectorRoutines::AudioFilterProcessSamples(pass, state, in, out, 3);
    for (int i = 0; i < 3; ++i)
    {
        // The offset is visible only for the input 0, which gives 1e-15; added to 0.25 or -1 it is
        // lost in float rounding.
        EXPECT_EQ(in[i] + 1e-15f, out[i]) << i;
    }
    EXPECT_EQ(0.25f, state[0]); // x(n-2)
    EXPECT_EQ(-1.0f, state[2]); // x(n-1)

    // A count of 0 or less leaves the destination and the state alone.
    for (int32_t count : {0, -3})
    {
        float kept[] = {7, 7, 7};
        // Distinct values, so a state that was shifted or cleared would be noticed in its last
        // element.
        double doubleState[] = {1, 2, 3, 4};
        YVectorRoutines::AudioFilterProcessSamples(pass, state, in, kept, count);
        const double c[] = {1, 0, 0, 0, 0};
        YVectorRoutines::AudioFilterProcessSamplesDouble(c, doubleState, in, kept, count);
        EXPECT_EQ(7.0f, kept[0]);
        EXPECT_EQ(4.0, doubleState[3]);
    }
}

// The state must carry everything the filter remembers: two calls with the same state array have
// to equal one call on the joined block, bit for bit.
TEST(YVectorRoutinesTest, FilterLoopOnTwoHalfBlocksEqualsOneCallOnTheWholeBlock)
{
    const unsigned seed = 5;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> input(64);
    for (auto& x : input)
    {
        x = dist(gen);
    }
    std::vector<double> wide(input.begin(), input.end());
    const float cf[] = {0.0675f, 0.0675f, -0.4128f, 0.135f, 1.143f};
    const double cd[] = {0.0675, 0.0675, -0.4128, 0.135, 1.143};
    // 0 and 64 leave one of the halves empty, 17 and 63 split at an odd place.
    for (int32_t split : {0, 1, 17, 32, 63, 64})
    {
        // The first state of each pair belongs to the single call, the second is passed through
        // both halves. They start at zero and must end equal.
        float sf1[4] = {}, sf2[4] = {};
        double sd1[4] = {}, sd2[4] = {}, sdd1[4] = {}, sdd2[4] = {};
        std::vector<float> whole(64), halves(64), wholeD(64), halvesD(64);
        std::vector<double> wholeDD(64), halvesDD(64);
        YVectorRoutines::AudioFilterProcessSamples(cf, sf1, input.data(), whole.data(), 64);
        YVectorRoutines::AudioFilterProcessSamples(cf, sf2, input.data(), halves.data(), split);
        // Continues at the split with the state left by the call above, so the two calls must stay
        // in this order.
        YVectorRoutines::AudioFilterProcessSamples(cf, sf2, input.data() + split, halves.data() + split,
                                                   64 - split);
        YVectorRoutines::AudioFilterProcessSamplesDouble(cd, sd1, input.data(), wholeD.data(), 64);
        YVectorRoutines::AudioFilterProcessSamplesDouble(cd, sd2, input.data(), halvesD.data(), split);
        YVectorRoutines::AudioFilterProcessSamplesDouble(cd, sd2, input.data() + split,
                                                         halvesD.data() + split, 64 - split);
        YVectorRoutines::AudioFilterProcessSamplesDoubleDoubleData(cd, sdd1, wide.data(), wholeDD.data(), 64);
        YVectorRoutines::AudioFilterProcessSamplesDoubleDoubleData(cd, sdd2, wide.data(), halvesDD.data(),
                                                                   split);
        YVectorRoutines::AudioFilterProcessSamplesDoubleDoubleData(cd, sdd2, wide.data() + split,
                                                                   halvesDD.data() + split, 64 - split);
        EXPECT_EQ(whole, halves) << split;
        EXPECT_EQ(wholeD, halvesD) << split;
        EXPECT_EQ(wholeDD, halvesDD) << split;
        // Compares the bytes of the final states, so even a different sign of zero would count.
        EXPECT_EQ(0, std::memcmp(sf1, sf2, sizeof(sf1))) << split;
        EXPECT_EQ(0, std::memcmp(sd1, sd2, sizeof(sd1))) << split;
        EXPECT_EQ(0, std::memcmp(sdd1, sdd2, sizeof(sdd1))) << split;
    }
}

TEST(YVectorRoutinesTest, SegmentFillsEvaluateTheirCurvesAlongTheSteps)
{
    const double square[] = {1, 0, 0};
    const double x0 = -1, dx = 0.5;
    // The sixth element lies beyond the count of 5 and must still be 9 afterwards.
    double d[6] = {9, 9, 9, 9, 9, 9};
    YVectorRoutines::InterpolationQuadratic(square, d, &x0, &dx, 5);
    // x² at -1, -0.5, 0, 0.5 and 1. These values are exact in binary, which allows a comparison
    // for equality.
    const double parabola[] = {1, 0.25, 0, 0.25, 1, 9};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(parabola[i], d[i]) << i;
    }
    // x³ - 2x at x = -1, -0.5, 0.
    const double cubic[] = {1, 0, -2, 0};
    float f[3];
    YVectorRoutines::InterpolationCubicFloat(cubic, f, &x0, &dx, 3);
    EXPECT_EQ(1.0f, f[0]);
    // -0.125 + 1 = 0.875.
    EXPECT_EQ(0.875f, f[1]);
    EXPECT_EQ(0.0f, f[2]);
    // A negative radicand leaves t = r0; the curve (0, 1, 0) shows t itself.
    const double line[] = {0, 1, 0};
    // With r1 = -1 and r2 = 0 the radicand is -1 at each x, so the root counts as 0 and the factor
    // 2 has no effect.
    const double inverse[] = {0.3, -1, 0, 2};
    YVectorRoutines::InterpolationBezierQuadratic(line, inverse, d, &x0, &dx, 3);
    EXPECT_EQ(0.3, d[0]);
    EXPECT_EQ(0.3, d[2]);
    const double opening[] = {0.3, 1, 0, 2}; // t = 0.3 + 2·sqrt(1) at every x
    YVectorRoutines::InterpolationBezierQuadratic(line, opening, d, &x0, &dx, 1);
    EXPECT_EQ(2.3, d[0]);
    // A count below 1 reads and writes nothing (the blocks and positions may be null).
    double untouched[2] = {9, 9};
    for (int32_t count : {0, -2})
    {
        // Null pointers make a read before the count check fail at once; the real destination
        // shows that nothing was written.
        YVectorRoutines::InterpolationFourthOrder(nullptr, untouched, nullptr, nullptr, count);
        YVectorRoutines::Portable::InterpolationFourthOrder(nullptr, untouched, nullptr, nullptr, count);
        YVectorRoutines::InterpolationBezierQuadraticFloat(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                           count);
        YVectorRoutines::AudioFilterProcessSamplesDouble(nullptr, nullptr, nullptr, nullptr, count);
    }
    // The resampler follows the same rule at count 0: its position and step are not read either.
    YVectorRoutines::AudioInterpolate16(nullptr, nullptr, 0, nullptr, nullptr, 0);
    EXPECT_EQ(9.0, untouched[0]);
}
