// Tests of YAudioFilters::Delay<float>.
#include "dsp/YAudioFiltersDelay.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

using YAudioFilters::Delay;

namespace
{

// Fills a fresh line of the given length with zeros (the caller's job after SetLength).
void MakeZeroed(Delay<float>& line, int32_t length)
{
    line.SetLength(length);
    // Filling Length items rather than the requested length keeps the write within the ring even
    // when SetLength adjusts the request.
    std::fill_n(line.Buffer.GetItems(), line.Length, 0.0f);
}

// The oldest-first content of the ring.
std::vector<float> Content(const Delay<float>& line)
{
    std::vector<float> out(line.Length);
    line.Read(out.data(), line.Length);
    return out;
}

} // namespace

TEST(YAudioFiltersDelayTest, PassThroughLinesCopyAndLeaveInPlaceSamplesAlone)
{
    Delay<float> fresh;
    Delay<float> cleared;
    cleared.SetLength(8);
    cleared.Clear();
    Delay<float> nonPositive;
    // A request of -4 still gives a Length of 1, yet the line passes samples through. The
    // requested length makes the difference: the sweep below asks for 1 and gets a delay of one
    // sample.
    nonPositive.SetLength(-4);
    EXPECT_EQ(nonPositive.Length, 1);
    EXPECT_EQ(nonPositive.RequestedLength, -4);
    for (Delay<float>* line : {&fresh, &cleared, &nonPositive})
    {
        const float in[] = {1, 2, 3};
        float out[3] = {};
        line->Process(in, out, 3);
        EXPECT_EQ(std::vector<float>(out, out + 3), std::vector<float>(in, in + 3));
        float samples[] = {4, 5, 6};
        line->ProcessInPlace(samples, 3);
        EXPECT_EQ(samples[0], 4.0f);
        EXPECT_EQ(samples[2], 6.0f);
    }
    // Clear gives the storage back, and the two calls above ran on that line without bringing any
    // back.
    EXPECT_EQ(cleared.Buffer.GetCapacity(), 0u);
    EXPECT_EQ(cleared.Buffer.GetItems(), nullptr);
}

TEST(YAudioFiltersDelayTest, DelaysByExactlyLSamples)
{
    Delay<float> line;
    MakeZeroed(line, 3);
    const float in[] = {1, 2, 3, 4, 5};
    float out[5];
    line.Process(in, out, 5);
    // The first three outputs are the zeros put in by MakeZeroed, followed by in[0] and in[1]; 3,
    // 4 and 5 are still in the ring.
    EXPECT_EQ(std::vector<float>(out, out + 5), (std::vector<float>{0, 0, 0, 1, 2}));
}

TEST(YAudioFiltersDelayTest, EveryBlockAndRingSizeMatchesASampleBySampleDelay)
{
    const unsigned seed = std::random_device{}();
    // The seed differs on each run, so a failure prints it to let the same samples be generated
    // again.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    // The lengths sit on and beside 16 and 128, and the blocks include sizes shorter than, equal
    // to and longer than the ring.
    const int lengths[] = {1, 3, 15, 16, 17, 127, 128, 129, 300};
    const int blocks[] = {1, 5, 16, 17, 128, 129, 500};
    for (bool inPlace : {false, true})
    {
        for (int length : lengths)
        {
            Delay<float> line;
            MakeZeroed(line, length);
            // Starting with length zeros keeps the lookup below in range: for length 3 the first
            // block has base 3, so its sample 0 is compared with history[0].
            std::vector<float> history(length, 0.0f); // the reference: everything ever written
            // A round passes 796 samples, so the ring of 16 slots begins the next round 12 slots
            // further on and the same block sizes wrap at other places.
            for (int round = 0; round < 3; ++round)
            {
                for (int count : blocks)
                {
                    std::vector<float> in(count);
                    for (float& x : in)
                    {
                        x = value(random);
                    }
                    // Starts as a copy of the input because ProcessInPlace reads its samples from
                    // here; Process overwrites it.
                    std::vector<float> out(in);
                    if (inPlace)
                    {
                        line.ProcessInPlace(out.data(), count);
                    }
                    else
                    {
                        line.Process(in.data(), out.data(), count);
                    }
                    const size_t base = history.size();
                    // The block joins the history before the comparison because blocks longer than
                    // the ring return their own samples: with length 3 and block 5, out[3] is
                    // in[0].
                    history.insert(history.end(), in.begin(), in.end());
                    for (int i = 0; i < count; ++i)
                    {
                        ASSERT_EQ(out[i], history[base + i - length])
                            << (inPlace ? "in place" : "copy") << " L " << length << " block " << count
                            << " i " << i;
                    }
                }
            }
        }
    }
}

TEST(YAudioFiltersDelayTest, ResizeStretchesAndSqueezesTheContentOldestFirst)
{
    Delay<float> line;
    MakeZeroed(line, 4);
    // Write so that the ring's position is not 0 and the oldest values are 0, 3, 6, 9.
    const float prefix[] = {-1, -1};
    // Six values go into four slots, so the last two overwrite the prefix. The slots then hold 6,
    // 9, 0, 3 with the oldest at slot 2.
    line.Write(prefix, 2);
    const float content[] = {0, 3, 6, 9};
    line.Write(content, 2);
    line.Write(content + 2, 2);
    ASSERT_EQ(line.Position, 2);
    EXPECT_TRUE(line.Resize(7));
    EXPECT_EQ(line.Position, 0);
    // Both end values are kept and the others interpolated: going from 4 to 7 slots steps through
    // the old content by 3/6 = 0.5, and going back to 4 steps by 6/3 = 2, which hits the original
    // values again.
    EXPECT_EQ(Content(line), (std::vector<float>{0, 1.5f, 3, 4.5f, 6, 7.5f, 9}));
    EXPECT_TRUE(line.Resize(4));
    EXPECT_EQ(Content(line), (std::vector<float>{0, 3, 6, 9}));
    EXPECT_EQ(line.Buffer.GetCapacity(), 8u); // a shrinking line keeps its storage
}

TEST(YAudioFiltersDelayTest, LengthCallsThatChangeNothingReturnFalse)
{
    Delay<float> line;
    line.SetLength(1);
    // The Length stays 1, hence false, but the request of 0 is still recorded and turns the line
    // into a pass-through.
    EXPECT_FALSE(line.Resize(0));
    EXPECT_EQ(line.RequestedLength, 0);
    const float in[] = {7};
    float out[1] = {};
    line.Process(in, out, 1);
    EXPECT_EQ(out[0], 7.0f);

    Delay<float> other;
    other.SetLength(5);
    // A marker set by hand: it survives only if SetLength with an unchanged length leaves the
    // requested length alone.
    other.RequestedLength = 99;
    EXPECT_FALSE(other.SetLength(5));
    EXPECT_EQ(other.RequestedLength, 99);
}

TEST(YAudioFiltersDelayTest, ReservedStorageMakesGrowthAllocationFree)
{
    Delay<float> line;
    EXPECT_TRUE(line.ReserveStorage(1000));
    EXPECT_EQ(line.Length, 0);
    EXPECT_EQ(line.Buffer.GetCapacity(), 1024u);
    // The pointer is kept to show that the later resizes, none above 1000, stay in this one block.
    float* const storage = line.Buffer.GetItems();
    EXPECT_FALSE(line.ReserveStorage(1000));
    EXPECT_TRUE(line.Resize(10));
    EXPECT_TRUE(line.Resize(1000));
    EXPECT_TRUE(line.Resize(600));
    EXPECT_TRUE(line.Resize(900));
    EXPECT_EQ(line.Buffer.GetItems(), storage);
    // The line had no content before its first Resize, so the slots gained must read as zeros and
    // not as leftover memory.
    for (float x : Content(line))
    {
        ASSERT_EQ(x, 0.0f);
    }
}

TEST(YAudioFiltersDelayTest, LineariseRotatesTheOldestSampleToSlotZero)
{
    Delay<float> line;
    MakeZeroed(line, 5);
    std::vector<float> in(7);
    std::iota(in.begin(), in.end(), 1.0f);
    line.Write(in.data(), 3);
    line.Write(in.data() + 3, 4); // ring now holds 3 .. 7 oldest first, position 2
    ASSERT_EQ(line.Position, 2);
    line.Linearise();
    EXPECT_EQ(line.Position, 0);
    // Reads the buffer directly, since Content would return the same oldest-first order with or
    // without the rotation. The slots held 6, 7, 3, 4, 5 before it.
    EXPECT_EQ(std::vector<float>(line.Buffer.GetItems(), line.Buffer.GetItems() + 5),
              (std::vector<float>{3, 4, 5, 6, 7}));
}

TEST(YAudioFiltersDelayTest, ZeroContentSilencesTheRingAndKeepsItsShape)
{
    Delay<float> line;
    MakeZeroed(line, 6);
    const float in[] = {1, 2, 3, 4};
    line.Write(in, 4);
    float* const storage = line.Buffer.GetItems();
    line.ZeroContent();
    EXPECT_EQ(line.Length, 6);
    // Four writes from slot 0 left the position at 4, and zeroing must not move it.
    EXPECT_EQ(line.Position, 4);
    EXPECT_EQ(line.Buffer.GetItems(), storage);
    EXPECT_EQ(Content(line), std::vector<float>(6, 0.0f));
    Delay<float> cleared;
    // A line that was never given a length must accept the call and stay empty.
    cleared.ZeroContent();
    EXPECT_EQ(cleared.Length, 0);
}
