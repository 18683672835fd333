// The instruction-set extensions of the processor the process runs on, detected once.
#pragma once

#include <cstdint>

// Which extensions the processor (and, for AVX2, the operating system) offers. Every flag is false
// until detection has run, so code that chooses by a flag falls back to its plain loop.
struct YProcessorFeatures
{
    bool HasSSE = false;   // identification leaf 1, EDX bit 25
    bool HasSSE2 = false;  // leaf 1, EDX bit 26
    bool HasSSE3 = false;  // leaf 1, ECX bit 0
    bool HasSSSE3 = false; // leaf 1, ECX bit 9
    bool HasSSE41 = false; // leaf 1, ECX bit 19
    bool HasSSE42 = false; // leaf 1, ECX bit 20
    // Leaf 7, EBX bit 5, and only when the operating system saves the YMM state: leaf 1 reports AVX
    // (ECX bit 28) and XSAVE enabled by the system (ECX bit 27), and XCR0 has the SSE and AVX state
    // components (bits 1 and 2) set.
    bool HasAVX2 = false;

    // The flags that the identification words give: ECX and EDX of leaf 1, EBX of leaf 7 (0 when the
    // processor has no leaf 7) and the operating system's enabled state components (XCR0; 0 when XSAVE
    // is not enabled). Pure; any thread.
    static YProcessorFeatures FromIdentification(uint32_t leaf1Ecx, uint32_t leaf1Edx, uint32_t leaf7Ebx,
                                                 uint64_t enabledState) noexcept;

    // The running processor's flags. The first call detects them (thread-safe; concurrent first
    // callers wait for the one detection); later calls only read. On x86-64 HasSSE and HasSSE2 are
    // always set. Never throws; allocates nothing.
    static const YProcessorFeatures& Get() noexcept;

    // The ECX and EDX feature words of identification leaf 1; 0 on processors other than x86.
    static uint32_t CPUID_ecx() noexcept;
    static uint32_t CPUID_edx() noexcept;
};

// Detects the running processor's features once per process (YProcessorFeatures::Get); later calls do
// nothing. Programs call it as their first step; the vector routines call it on first use anyway.
// Thread-safe.
void YDetectProcessorFeatures() noexcept;
