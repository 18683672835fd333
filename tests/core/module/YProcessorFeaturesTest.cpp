// Tests of the processor-feature probe: the identification bits behind each flag, and the running processor.
#include "core/module/YProcessorFeatures.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// n must be 0 to 31, because shifting a 32-bit value by 32 or more is undefined. The one is
// unsigned, so Bit(31) never runs into a sign bit.
constexpr uint32_t Bit(int n)
{
    return uint32_t(1) << n;
}

// Leaf 1 ECX with the operating system's XSAVE and AVX, and XCR0 with the XMM and YMM state.
constexpr uint32_t kAVXUsable = Bit(27) | Bit(28);
// Bits 0 to 2 set. The rows below take bits away to break one condition at a time: 0x3 lacks bit
// 2, the YMM state, and 0x4 lacks bit 1, the XMM state.
constexpr uint64_t kYMMSaved = 0x7;

struct FlagCase
{
    const char* name;
    uint32_t ecx, edx, ebx7;
    uint64_t state;
    // A pointer to member lets one loop check a different flag in each row.
    bool YProcessorFeatures::*flag;
    bool expected;
};
} // namespace

TEST(YProcessorFeaturesTest, EachFlagFollowsItsIdentificationBit)
{
    // The SSE rows that expect true set a single bit, so a flag that also needed another bit would
    // fail here. HasAVX2 needs all its conditions together, and each negative row for it removes
    // one part.
    const FlagCase cases[] = {
        {"SSE", 0, Bit(25), 0, 0, &YProcessorFeatures::HasSSE, true},
        {"SSE2", 0, Bit(26), 0, 0, &YProcessorFeatures::HasSSE2, true},
        {"SSE3", Bit(0), 0, 0, 0, &YProcessorFeatures::HasSSE3, true},
        {"SSSE3", Bit(9), 0, 0, 0, &YProcessorFeatures::HasSSSE3, true},
        {"SSE41", Bit(19), 0, 0, 0, &YProcessorFeatures::HasSSE41, true},
        {"SSE42", Bit(20), 0, 0, 0, &YProcessorFeatures::HasSSE42, true},
        {"SSE2 is not SSE", 0, Bit(26), 0, 0, &YProcessorFeatures::HasSSE, false},
        {"SSE42 is not SSE41", Bit(20), 0, 0, 0, &YProcessorFeatures::HasSSE41, false},
        {"AVX2 usable", kAVXUsable, 0, Bit(5), kYMMSaved, &YProcessorFeatures::HasAVX2, true},
        {"AVX2 without leaf 7 bit", kAVXUsable, 0, 0, kYMMSaved, &YProcessorFeatures::HasAVX2, false},
        {"AVX2 when the system saves no YMM state", kAVXUsable, 0, Bit(5), 0x3, &YProcessorFeatures::HasAVX2,
         false},
        {"AVX2 when the system saves no XMM state", kAVXUsable, 0, Bit(5), 0x4, &YProcessorFeatures::HasAVX2,
         false},
        {"AVX2 without XSAVE enabled", Bit(28), 0, Bit(5), kYMMSaved, &YProcessorFeatures::HasAVX2, false},
        {"AVX2 without AVX", Bit(27), 0, Bit(5), kYMMSaved, &YProcessorFeatures::HasAVX2, false},
    };
    for (const auto& c : cases)
    {
        // The first three arguments share one type, so the compiler would not notice them swapped.
        // Keep the order ecx, edx, ebx7.
        const auto features = YProcessorFeatures::FromIdentification(c.ecx, c.edx, c.ebx7, c.state);
        EXPECT_EQ(c.expected, features.*c.flag) << c.name;
    }
    // No bits, no flags.
    const auto none = YProcessorFeatures::FromIdentification(0, 0, 0, 0);
    // The flags are listed by hand, so a new flag is covered only once it is added to this
    // expression.
    EXPECT_FALSE(none.HasSSE || none.HasSSE2 || none.HasSSE3 || none.HasSSSE3 || none.HasSSE41 ||
                 none.HasSSE42 || none.HasAVX2);
}

#if defined(__x86_64__)
TEST(YProcessorFeaturesTest, RunningProcessorAgreesWithTheCompilersOwnProbe)
{
    YDetectProcessorFeatures();
    const auto& features = YProcessorFeatures::Get();
    // SSE and SSE2 belong to the x86-64 baseline, so they are expected outright and not compared
    // with a probe.
    EXPECT_TRUE(features.HasSSE);
    EXPECT_TRUE(features.HasSSE2);
    // The compiler's run-time library also asks the operating system before it reports AVX2.
    __builtin_cpu_init();
    // The builtin returns an int that is non-zero for yes, not necessarily 1, so it is turned into
    // bool before comparing.
    EXPECT_EQ(features.HasSSE3, bool(__builtin_cpu_supports("sse3")));
    EXPECT_EQ(features.HasSSSE3, bool(__builtin_cpu_supports("ssse3")));
    EXPECT_EQ(features.HasSSE41, bool(__builtin_cpu_supports("sse4.1")));
    EXPECT_EQ(features.HasSSE42, bool(__builtin_cpu_supports("sse4.2")));
    EXPECT_EQ(features.HasAVX2, bool(__builtin_cpu_supports("avx2")));
    EXPECT_NE(0u, YProcessorFeatures::CPUID_edx() & Bit(26));
}
#endif

TEST(YProcessorFeaturesTest, ConcurrentFirstCallersShareOneRecord)
{
    // The vector has its full size before a thread starts, so the captured references stay valid.
    // Each thread writes a slot of its own and needs no lock.
    std::vector<const YProcessorFeatures*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
    {
        threads.emplace_back([&slot] { slot = &YProcessorFeatures::Get(); });
    }
    // Joining makes every slot's write visible to the loop below.
    for (auto& t : threads)
    {
        t.join();
    }
    for (const auto* record : seen)
    {
        EXPECT_EQ(&YProcessorFeatures::Get(), record);
    }
}
