// The two states of the shared random generators; they live with the framework's start-up.
#pragma once

#include <atomic>
#include <cstdint>

// Defined in core/YStartup.cpp, so that every binary using the generators also runs the start-up that
// seeds them.
std::atomic<uint32_t>& YRandomState32() noexcept;
std::atomic<uint64_t>& YRandomState64() noexcept;
