// YVST3StateStream: the plug-in's state bytes to and from a host's VST 3 stream.
#pragma once

#include "platform/vst3/Vst3Interfaces.h"

#include <cstdint>
#include <vector>

namespace YVST3StateStream
{
// Reads the host stream in pieces of at most 1024 bytes until a read delivers none (or fails). False when
// the stream is null or holds more than `limit` bytes (then `bytes` is left empty).
bool Read(Steinberg::IBStream* stream, std::vector<uint8_t>& bytes, size_t limit);

// Hands every byte to the host stream in one write; the host's answer (kInvalidArgument for a null stream,
// kResultFalse for a short write).
Steinberg::tresult Write(Steinberg::IBStream* stream, const std::vector<uint8_t>& bytes);
} // namespace YVST3StateStream
