// YAAXMapping: the pure pieces of the AAX adapter: configurations and stem formats, parameter
// identifiers, the master bypass's names and texts, the host transport, input buses of the algorithm
// context, the private data block, chunk records and MIDI packets.
#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IHost.h"
#include "plugin/midi/YMIDIProcessor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace YAAXMapping
{
constexpr AAX_CTypeID kManufacturerID = AAX_FourCharCode("Vrnx");
constexpr AAX_CTypeID kProductID = AAX_FourCharCode("YQnd");
constexpr AAX_CTypeID kNativeIDBase = AAX_FourCharCode("Vrnx");
constexpr AAX_CTypeID kAudioSuiteIDBase = AAX_FourCharCode("Krvo");
// The plug-in's state chunk.
constexpr AAX_CTypeID kChunkID = AAX_FourCharCode("Vrnx");

// Fields of the algorithm context.
enum ContextField : AAX_CFieldIndex
{
    kFieldAudioIn = 0,
    kFieldSideChainIn = 1,
    kFieldAudioOut = 2,
    kFieldBufferLength = 3,
    kFieldBypassPort = 4,
    kFieldMIDIIn = 5,
    kFieldMIDIOut = 6,
    kFieldPrivateData = 7,
};

// The index of an input/output pair among all pairs 1 <= inputs <= outputs <= 8, by outputs then inputs.
constexpr int32_t ConfigurationIndex(int32_t inputs, int32_t outputs)
{
    return (outputs - 1) * outputs / 2 + (inputs - 1);
}
struct Configuration
{
    int32_t inputs;
    int32_t outputs;
    int32_t index;
};
// The configurations described, in order: every pair for 1 and 2 outputs, then n in n out up to 8.
std::vector<Configuration> DescribedConfigurations();

// The stem format of a channel count (counts outside 0 ... 8 give "none"), and the channel count of a
// stem format (0 for formats not known).
uint32_t StemFormatForChannels(int32_t channels);
int32_t ChannelsForStemFormat(uint32_t format);

// A parameter identifier: the master bypass, or the decimal digits of a plug-in parameter's index
// (leading zeros allowed). Anything else, and indexes at or beyond the count, are unknown.
enum class IdentifierKind
{
    Bypass,
    Parameter,
    Unknown,
};
struct Identifier
{
    IdentifierKind kind;
    int32_t index;
};
Identifier ParseIdentifier(AAX_CParamID id, int32_t parameterCount);
// The decimal text of an index, without allocating.
struct IdentifierText
{
    explicit IdentifierText(int32_t index);
    const char* Get() const { return text; }
    char text[12];
};

// The master bypass's name for `length` characters and its value text within `maxLength`.
const char* BypassNameOfLength(int32_t length);
const char* BypassValueText(double value, int32_t maxLength);

// The host transport of one block. With `usesHostTransport` false only the two host-information flags
// are set. Positions are ticks / 960000 quarter notes; a tempo that is not finite or not above 0 reads as
// 120, a time signature with a part below 1 as 4/4; a query that fails leaves its default (sample
// position −1, tempo 120, position 0, 4/4, no loop, not playing). `lastPosition` is the position of the
// previous block and becomes this one's.
struct Transport
{
    YHostTransport transport;
    double loopStart = -1.0;
    double loopEnd = -1.0;
};
void ReadTransport(const AAX_ITransport* host, bool usesHostTransport, double& lastPosition,
                   Transport& result);

// The block entry's input pointers (eight per bus) from the host's input array: bus 0 the first
// `inputChannels` channels, bus 1 (when `buses` is 2 and the side-chain index lies inside the host's
// array of `inputChannels` + 1 channels) the channels from that index up to the array's end. Buses other
// than 0 and 1 are not touched; slots not set are null.
void PrepareInputs(float* const* hostInputs, const int32_t* sideChainIndex, int32_t inputChannels,
                   int32_t buses, const float** pointers);

// The private data block of field 7: cleared, then the adapter's address in its first 8 bytes when it
// holds 8 or more. Other fields are left alone.
void ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size, const void* adapter);
// The adapter an instance's private data block names.
void* AdapterFromPrivateData(const void* data);

// Writes the chunk bytes into the host's record: −20008 (nothing written) when they exceed its capacity.
AAX_Result WriteChunk(const std::vector<uint8_t>& bytes, AAX_SPlugInChunk* chunk);
// The chunk bytes of a record: false when its size field is below 0 or beyond its data.
bool ChunkBytes(const AAX_SPlugInChunk* chunk, const uint8_t*& data, size_t& size);

// A 16-byte packet of a plug-in's MIDI message at a sample offset (length 4, not immediate).
AAX_CMidiPacket MakePacket(int32_t offset, const uint8_t* message);
} // namespace YAAXMapping
