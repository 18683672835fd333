// Tests of the control shaping pass: the bits of the separate passes it stands for, in every form.
#include "dsp/vector/YControlShape.h"

#include "core/module/YProcessorFeatures.h"
#include "dsp/vector/YVectorRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// A bipolar block with the ends, zeros of both signs, subnormal values and values near the ends.
std::vector<float> Bipolar(int32_t count)
{
    std::vector<float> x(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const float values[] = {-1.0f, 1.0f, -0.0f, 0.0f, 1e-39f, -0.99999994f, 0.99999994f, 0.3f};
        // The first eight elements are the fixed edge values, so a block of 7 lacks only 0.3f and
        // a block of 1 holds just -1.0f. From index 8 on a sine fills in, at 0.7 of full scale
        // except where the index is a multiple of 5.
        x[size_t(i)] = i < 8 ? values[i] : float(std::sin(0.37 * i)) * (i % 5 == 0 ? 1.0f : 0.7f);
    }
    return x;
}
} // namespace

// The reference is the vector routines' separate passes: + 1, x 0.5, x (-1) and + 1, then the mix.
TEST(YControlShapeTest, EveryFormGivesTheSeparatePassesBits)
{
    const bool wide = YProcessorFeatures::Get().HasAVX2;
    const struct
    {
        bool invert;
        bool mix;
        float keep;
        float depth;
    } cases[] = {
        {false, false, 0.0f, 0.0f}, {true, false, 0.0f, 0.0f}, {false, true, 0.5f, 0.5f},
        {true, true, 0.7f, 0.3f},   {false, true, 0.0f, 1.0f}, {true, true, 0.99f, 0.01f},
    };
    // The counts lie below, at and above one vector of eight floats: 37 is four vectors and five
    // left over, 256 is whole vectors only.
    for (const auto& c : cases)
        for (const int32_t count : {1, 7, 8, 9, 37, 256})
        {
            const std::vector<float> start = Bipolar(count);
            std::vector<float> follower(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i)
                follower[size_t(i)] = float(i % 11) / 10.0f;
            const uint32_t n = uint32_t(count);

            std::vector<float> expected = start;
            // With 0.3 the passes give 1.3, then 0.65, and inverted -0.65, then 0.35. Each pass
            // rounds to float, so a form must round at the same points to match: 1e-39f is already
            // lost in the first sum.
            YVectorRoutines::Portable::Add(expected.data(), n, 1.0f);
            YVectorRoutines::Portable::MultiplySrc(expected.data(), n, 0.5f);
            if (c.invert)
            {
                YVectorRoutines::Portable::MultiplySrc(expected.data(), n, -1.0f);
                YVectorRoutines::Portable::Add(expected.data(), n, 1.0f);
            }
            if (c.mix)
                YVectorRoutines::Portable::MultiplyAndAddArrays(expected.data(), expected.data(), c.keep,
                                                                follower.data(), c.depth, n);

            // A null follower stands for no mix, matching the reference, which then skips the last
            // pass.
            const float* mix = c.mix ? follower.data() : nullptr;
            // Apply works in place, so each form gets its own copy of the input.
            std::vector<float> entry = start, plain = start, avx2 = start;
            YControlShape::Apply(entry.data(), mix, c.keep, c.depth, c.invert, count);
            YControlShape::Portable::Apply(plain.data(), mix, c.keep, c.depth, c.invert, count);
            // Comparing bytes also tells -0.0f from 0.0f, which a float comparison would let pass.
            EXPECT_EQ(std::memcmp(entry.data(), expected.data(), n * sizeof(float)), 0)
                << c.invert << c.mix << " " << count;
            EXPECT_EQ(std::memcmp(plain.data(), expected.data(), n * sizeof(float)), 0)
                << c.invert << c.mix << " " << count;
            if (wide)
            {
                YControlShape::AVX2::Apply(avx2.data(), mix, c.keep, c.depth, c.invert, count);
                EXPECT_EQ(std::memcmp(avx2.data(), expected.data(), n * sizeof(float)), 0)
                    << c.invert << c.mix << " " << count;
            }
            // Every interval-th element from first takes the same bits; the others stay as they were.
            for (const int32_t interval : {1, 4, 8, 64})
                for (const int32_t first : {0, 3, interval - 1})
                {
                    std::vector<float> every = start;
                    // The follower is read at the element's own index, not at the number of
                    // elements taken so far, since the expected value at i was mixed with
                    // follower[i].
                    YControlShape::ApplyEvery(every.data(), mix, c.keep, c.depth, c.invert, count, first,
                                              interval);
                    for (int32_t i = 0; i < count; ++i)
                    {
                        // The first test is needed because a negative difference can also leave no
                        // remainder: with first 3 and interval 1, element 0 gives -3 % 1 == 0.
                        const bool taken = i >= first && (i - first) % interval == 0;
                        const float want = taken ? expected[size_t(i)] : start[size_t(i)];
                        EXPECT_EQ(std::memcmp(&every[size_t(i)], &want, sizeof(float)), 0)
                            << c.invert << c.mix << " " << count << " " << first << "+" << interval << " at "
                            << i;
                    }
                }
        }
}

TEST(YControlShapeTest, CountBelowOneWritesNothing)
{
    // A write would show, as inverting 0.25f gives 0.375f.
    for (const int32_t count : {0, -4})
    {
        float x[2] = {0.25f, 0.25f};
        YControlShape::Apply(x, nullptr, 0.0f, 0.0f, true, count);
        EXPECT_EQ(x[0], 0.25f);
        EXPECT_EQ(x[1], 0.25f);
    }
}
