// Tests of the vector sample conversions' own values: rounding modes and the low bits kept.
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/YVectorRoutinesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

// Feeds short arrays with known answers through the conversions between float and integer samples
// and compares exactly. The upward mode lives in its own scope, and the conversions after it
// expect nearest rounding again: 16777217 is 2^24 + 1, which ties to the even 2^24.
TEST(YVectorRoutinesTest, ConversionsRoundInTheCurrentModeAndKeepTheLowBits)
{
    const float source[] = {2.5f, 3.5f, -1.5f, 40000.0f, 3e9f, NaN};
    int16_t d16[6];
    YVectorRoutines::ConvertFloattoInt16(d16, source, 6, 1.0f);
    // Ties go to even. 40000 keeps its low 16 bits, 40000 - 65536 = -25536; INT32_MIN, from 3e9
    // and NaN, leaves 0.
    const int16_t nearest[] = {2, 4, -2, -25536, 0, 0};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(nearest[i], d16[i]) << i;
    }
    int32_t d32[6];
    {
        ScopedMode upward(Mode::Upward);
        YVectorRoutines::ConvertFloattoInt32(d32, source, 6, 1.0f);
    }
    const int32_t up[] = {3, 4, -1, 40000, INT32_MIN, INT32_MIN};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(up[i], d32[i]) << i;
    }
    const float loud[] = {1.5f, -2.0f, NaN, 0.5f};
    YVectorRoutines::ConvertFloattoInt16Limit(d16, loud, 4, 32767.0f, -1.0f, 1.0f);
    // NaN takes the low limit.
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
    EXPECT_EQ(16777216.0f, floats[0]);
}
