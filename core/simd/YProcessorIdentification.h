// The x86 processor's identification instruction and its enabled-state register, read for the probe of
// instruction-set extensions (YProcessorFeatures). Any thread; reads only.
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>

// The four registers one identification leaf (sub-leaf 0) answers; all zero for a leaf the processor does
// not have.
struct YProcessorIdentification
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;

    static YProcessorIdentification Read(unsigned leaf)
    {
        YProcessorIdentification id;
        if (!__get_cpuid_count(leaf, 0, &id.eax, &id.ebx, &id.ecx, &id.edx))
            return {};
        return id;
    }

    // XCR0, the state components the operating system saves; only valid when it has enabled XSAVE
    // (leaf 1, ECX bit 27).
    __attribute__((target("xsave"))) static uint64_t EnabledStateComponents() { return _xgetbv(0); }
};
#endif
