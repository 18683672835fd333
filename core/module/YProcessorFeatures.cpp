// Detection of the processor's instruction-set extensions through its identification instruction.
#include "core/module/YProcessorFeatures.h"

#include "core/simd/YProcessorIdentification.h"

#if defined(__x86_64__) || defined(__i386__)
// Turns the x86 identification words into one set of flags that the whole process shares. Detect
// gathers the raw words, FromIdentification maps them to flags without touching the hardware, and
// Get keeps the result. CPUID_ecx and CPUID_edx go round that stored result and read the processor
// again on each call.
#define Y_PROCESSOR_X86 1
#else
#define Y_PROCESSOR_X86 0
#endif

namespace
{
constexpr uint32_t Bit(int n)
{
    return uint32_t(1) << n;
}

// XCR0 components: the XMM and the upper YMM register halves.
constexpr uint64_t kSSEAndAVXState = 0x6;

YProcessorFeatures Detect()
{
#if Y_PROCESSOR_X86
    const YProcessorIdentification leaf1 = YProcessorIdentification::Read(1);
    const uint32_t ebx7 = YProcessorIdentification::Read(7).ebx;
    // Bit 27 has to be tested first: reading XCR0 on a system that has not enabled XSAVE raises an
    // invalid-opcode fault.
    const uint64_t state = (leaf1.ecx & Bit(27)) ? YProcessorIdentification::EnabledStateComponents() : 0;
    YProcessorFeatures features = YProcessorFeatures::FromIdentification(leaf1.ecx, leaf1.edx, ebx7, state);
#if defined(__x86_64__)
    // Part of the architecture; a hypervisor that hides the bits cannot take them away.
    features.HasSSE = true;
    features.HasSSE2 = true;
#endif
    return features;
#else
    return {};
#endif
}
} // namespace

YProcessorFeatures YProcessorFeatures::FromIdentification(uint32_t leaf1Ecx, uint32_t leaf1Edx,
                                                          uint32_t leaf7Ebx, uint64_t enabledState) noexcept
{
    YProcessorFeatures features;
    features.HasSSE = (leaf1Edx & Bit(25)) != 0;
    features.HasSSE2 = (leaf1Edx & Bit(26)) != 0;
    features.HasSSE3 = (leaf1Ecx & Bit(0)) != 0;
    features.HasSSSE3 = (leaf1Ecx & Bit(9)) != 0;
    features.HasSSE41 = (leaf1Ecx & Bit(19)) != 0;
    features.HasSSE42 = (leaf1Ecx & Bit(20)) != 0;
    // Both state bits must be set, hence the comparison with the mask instead of a non-zero test:
    // state 0x7 gives 0x6 and passes, state 0x3 gives 0x2 and fails.
    const bool systemSavesYMM =
        (leaf1Ecx & Bit(27)) && (leaf1Ecx & Bit(28)) && (enabledState & kSSEAndAVXState) == kSSEAndAVXState;
    features.HasAVX2 = systemSavesYMM && (leaf7Ebx & Bit(5)) != 0;
    return features;
}

const YProcessorFeatures& YProcessorFeatures::Get() noexcept
{
    // Being local to the function, the flags are also ready for callers that run during another
    // unit's static initialisation.
    static const YProcessorFeatures features = Detect();
    return features;
}

uint32_t YProcessorFeatures::CPUID_ecx() noexcept
{
#if Y_PROCESSOR_X86
    return YProcessorIdentification::Read(1).ecx;
#else
    return 0;
#endif
}

uint32_t YProcessorFeatures::CPUID_edx() noexcept
{
#if Y_PROCESSOR_X86
    return YProcessorIdentification::Read(1).edx;
#else
    return 0;
#endif
}

void YDetectProcessorFeatures() noexcept
{
    YProcessorFeatures::Get();
}
