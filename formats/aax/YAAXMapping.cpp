// YAAXMapping: the pure pieces of the AAX adapter.
#include "formats/aax/YAAXMapping.h"

#include "formats/YHostTransportReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace YAAXMapping
{
namespace
{
// Translates between the host's AAX values and the adapter's own: stem formats, identifiers,
// transport, input pointers, chunks and MIDI packets. The functions keep no state; ReadTransport
// compares with the previous block through the record and position its caller keeps.
// ResetFieldData and AdapterFromPrivateData are two halves of one layout and must change together.
// Host positions come in ticks and are divided by this constant, so 2400000 ticks are 2.5 quarter
// notes.
constexpr double kTicksPerQuarterNote = 960000.0;
} // namespace

// Each index counts the skipped pairs too, so the list carries 0, 1, 2, 5, 9, 14, 20, 27 and 35,
// not consecutive numbers.
std::vector<Configuration> DescribedConfigurations()
{
    std::vector<Configuration> configurations;
    for (int32_t outputs = 1; outputs <= 8; ++outputs)
    {
        for (int32_t inputs = 1; inputs <= outputs; ++inputs)
        {
            if (outputs < 3 || inputs == outputs)
                configurations.push_back({inputs, outputs, ConfigurationIndex(inputs, outputs)});
        }
    }
    return configurations;
}

// The table is indexed by the channel count, so its order matters. ChannelsForStemFormat takes
// each entry back to its count, but not the reverse: LCRS has 4 channels, and 4 gives Quad.
uint32_t StemFormatForChannels(int32_t channels)
{
    static const uint32_t formats[] = {
        AAX_eStemFormat_None, AAX_eStemFormat_Mono,    AAX_eStemFormat_Stereo,
        AAX_eStemFormat_LCR,  AAX_eStemFormat_Quad,    AAX_eStemFormat_5_0,
        AAX_eStemFormat_5_1,  AAX_eStemFormat_7_0_DTS, AAX_eStemFormat_7_1_DTS,
    };
    return channels >= 0 && channels <= 8 ? formats[channels] : uint32_t(AAX_eStemFormat_None);
}

int32_t ChannelsForStemFormat(uint32_t format)
{
    switch (format)
    {
    case AAX_eStemFormat_Mono:
        return 1;
    case AAX_eStemFormat_Stereo:
        return 2;
    case AAX_eStemFormat_LCR:
        return 3;
    case AAX_eStemFormat_LCRS:
    case AAX_eStemFormat_Quad:
        return 4;
    case AAX_eStemFormat_5_0:
        return 5;
    case AAX_eStemFormat_5_1:
    case AAX_eStemFormat_6_0:
        return 6;
    case AAX_eStemFormat_6_1:
    case AAX_eStemFormat_7_0_SDDS:
    case AAX_eStemFormat_7_0_DTS:
        return 7;
    case AAX_eStemFormat_7_1_SDDS:
    case AAX_eStemFormat_7_1_DTS:
        return 8;
    default:
        return 0;
    }
}

Identifier ParseIdentifier(AAX_CParamID id, int32_t parameterCount)
{
    // Without this test an empty text would pass the loop with index 0 and name parameter 0.
    if (id == nullptr || id[0] == '\0')
        return {IdentifierKind::Unknown, -1};
    if (std::strcmp(id, cDefaultMasterBypassID) == 0)
        return {IdentifierKind::Bypass, -1};
    int64_t index = 0;
    for (const char* c = id; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return {IdentifierKind::Unknown, -1};
        index = index * 10 + (*c - '0');
        // Leaving here also keeps the number from overflowing: before each multiplication it is
        // below the count, or still 0. With 20 parameters, "12" passes as 1, then 12, while "25"
        // ends at its second digit.
        if (index >= parameterCount)
        {
            // Later digits only make it larger; leading zeros keep it 0.
            if (index > 0)
                return {IdentifierKind::Unknown, -1};
        }
    }
    // Still needed when there are no parameters: "0" or "00" gets through the loop.
    if (index >= parameterCount)
        return {IdentifierKind::Unknown, -1};
    return {IdentifierKind::Parameter, int32_t(index)};
}

// The buffer's 12 characters fit the longest 32-bit number, "-2147483648", with its terminator.
IdentifierText::IdentifierText(int32_t index)
{
    std::snprintf(text, sizeof text, "%d", int(index));
}

// Picks the longest name that fits: a length of 10 gives the 8-character one, and lengths below 6
// give the shortest.
const char* BypassNameOfLength(int32_t length)
{
    if (length >= 13)
        return "Master Bypass";
    if (length >= 8)
        return "Mast Byp";
    if (length >= 6)
        return "MstByp";
    return "MByp";
}

const char* BypassValueText(double value, int32_t maxLength)
{
    if (value == 0.0)
        return "Off";
    // "Bypassed" has 8 characters. Any value other than exactly 0 counts as bypassed.
    return maxLength > 7 ? "Bypassed" : "Byp";
}

// Call it with the same result and lastPosition for each block: the playing flag left there by the
// previous block and the old position are what changes are measured against.
void ReadTransport(const AAX_ITransport* host, bool usesHostTransport, double& lastPosition,
                   Transport& result)
{
    YHostTransport& t = result.transport;
    t.hostInfoValid = true;
    t.hostTimeValid = true;
    // The other values, lastPosition included, keep what they held before.
    if (!usesHostTransport || host == nullptr)
        return;
    t.positionJumped = false;

    int64_t sample = 0;
    t.samplePosition = host->GetCurrentNativeSampleLocation(&sample) == AAX_SUCCESS ? double(sample) : -1.0;

    double tempo = 0.0;
    host->GetCurrentTempo(&tempo);
    // The query's result is not looked at: a tempo left at its initial 0 becomes 120 here.
    t.tempo = std::isfinite(tempo) && tempo > 0.0 ? tempo : 120.0;

    int64_t ticks = 0;
    // Discards whatever a failing query may have written.
    if (host->GetCurrentTickPosition(&ticks) != AAX_SUCCESS)
        ticks = 0;
    t.position = double(ticks) / kTicksPerQuarterNote;

    int32_t numerator = 4;
    int32_t denominator = 4;
    // Both parts are replaced together, so 3/0 becomes 4/4 and not 3/4. The bar start below then
    // always gets a numerator of at least 1.
    if (host->GetCurrentMeter(&numerator, &denominator) != AAX_SUCCESS || numerator < 1 || denominator < 1)
    {
        numerator = 4;
        denominator = 4;
    }
    t.timeSignatureNumerator = numerator;
    t.timeSignatureDenominator = denominator;
    t.barStartPosition = YHostTransportReader::BarStartFromPosition(t.position, numerator);

    bool looping = false;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
    if (host->GetCurrentLoopPosition(&looping, &loopStart, &loopEnd) == AAX_SUCCESS && looping)
    {
        result.loopStart = double(loopStart) / kTicksPerQuarterNote;
        result.loopEnd = double(loopEnd) / kTicksPerQuarterNote;
    }
    else
    {
        result.loopStart = -1.0;
        result.loopEnd = -1.0;
    }

    bool playing = false;
    if (host->IsTransportPlaying(&playing) != AAX_SUCCESS)
        playing = false;
    // The record still holds the previous block's flag until the next line overwrites it.
    const bool wasPlaying = t.playing;
    t.playing = playing;
    // Ordinary blocks move far less than 2 quarter notes: 1024 samples at 48 kHz and tempo 120
    // advance about 0.04. The distance counts both ways, so going from 4.0 back to 1.5 is a jump.
    if (playing && std::fabs(t.position - lastPosition) > 2.0)
        t.positionJumped = true;
    // Also follows while stopped, so playback that starts later is compared with the last block
    // and not with the place where it stopped.
    lastPosition = t.position;
    t.playingChanged = t.playing != wasPlaying;
}

// The caller provides room for 8 pointers per bus, for at most two buses. Only pointers are
// copied; the samples stay in the host's buffers.
void PrepareInputs(float* const* hostInputs, const int32_t* sideChainIndex, int32_t inputChannels,
                   int32_t buses, const float** pointers)
{
    buses = std::clamp(buses, 0, 2);
    // Cleared first, so that each early return below leaves null for the channels not reached.
    std::fill(pointers, pointers + 8 * buses, nullptr);
    if (hostInputs == nullptr || buses == 0)
        return;
    const int32_t mainChannels = std::clamp(inputChannels, 0, 8);
    for (int32_t c = 0; c < mainChannels; ++c)
        pointers[c] = hostInputs[c];
    if (buses < 2 || sideChainIndex == nullptr)
        return;
    // The host's array holds the main channels and the side-chain channel.
    const int32_t arrayLength = mainChannels + 1;
    const int32_t first = *sideChainIndex;
    // An index outside the array would read pointers the host never supplied.
    if (first < 0 || first >= arrayLength)
        return;
    // With 2 main channels the array has 3 entries; side-chain index 2 leaves 3 - 2 = 1 channel,
    // so slot 8 is set and slot 9 stays null.
    const int32_t count = std::min(mainChannels, arrayLength - first);
    for (int32_t c = 0; c < count; ++c)
        pointers[8 + c] = hostInputs[first + c];
}

void ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size, const void* adapter)
{
    if (field != kFieldPrivateData || data == nullptr || size == 0)
        return;
    std::memset(data, 0, size);
    // A smaller block stays zeroed rather than holding part of an address.
    if (size >= sizeof adapter)
        std::memcpy(data, &adapter, sizeof adapter);
}

// The block's size is not passed in, so it must hold a whole pointer. Copying the bytes asks
// nothing of its alignment, and a null block gives a null adapter.
void* AdapterFromPrivateData(const void* data)
{
    void* adapter = nullptr;
    if (data != nullptr)
        std::memcpy(&adapter, data, sizeof adapter);
    return adapter;
}

AAX_Result WriteChunk(const std::vector<uint8_t>& bytes, AAX_SPlugInChunk* chunk)
{
    // A record without a buffer is accepted when there is nothing to write; its size then becomes
    // 0.
    if (chunk == nullptr || (chunk->fData == nullptr && !bytes.empty()))
        return AAX_ERROR_NULL_OBJECT;
    if (bytes.size() > chunk->fDataCapacity)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (!bytes.empty())
        std::memcpy(chunk->fData, bytes.data(), bytes.size());
    chunk->fSize = int32_t(bytes.size());
    return AAX_SUCCESS;
}

// Hands out a pointer into the host's record, not a copy, so it is valid only as long as the
// record. On false both outputs are left unchanged.
bool ChunkBytes(const AAX_SPlugInChunk* chunk, const uint8_t*& data, size_t& size)
{
    // The sign is tested before the conversion, which would turn -1 into 4294967295.
    if (chunk == nullptr || chunk->fSize < 0 || uint32_t(chunk->fSize) > chunk->fDataCapacity ||
        (chunk->fData == nullptr && chunk->fSize > 0))
        return false;
    data = reinterpret_cast<const uint8_t*>(chunk->fData);
    size = size_t(chunk->fSize);
    return true;
}

// Always reads four bytes, so a shorter message must still be followed by readable bytes. The rest
// of the packet's data is zero.
AAX_CMidiPacket MakePacket(int32_t offset, const uint8_t* message)
{
    AAX_CMidiPacket packet{};
    packet.mTimestamp = uint32_t(offset);
    packet.mLength = 4;
    std::memcpy(packet.mData, message, 4);
    packet.mIsImmediate = false;
    return packet;
}
} // namespace YAAXMapping
