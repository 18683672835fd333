// The numbers and records of the AAX kit: results, stem formats, properties, MIDI packets and streams,
// view sizes and the chunk record a host hands a plug-in.
#pragma once

#include <cstdint>

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;
using AAX_CParamID = const char*;
using AAX_CFieldIndex = int32_t;
using AAX_CProcPtrID = int32_t;
using AAX_CPropertyValue = int32_t;
using AAX_CSelector = uint32_t;

constexpr AAX_Result AAX_SUCCESS = 0;
constexpr AAX_Result AAX_ERROR_INVALID_PARAMETER_ID = -20001;
constexpr AAX_Result AAX_ERROR_NULL_OBJECT = -20004;
constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_INDEX = -20006;
constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_ID = -20007;
constexpr AAX_Result AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008;

// Four ASCII bytes read as a big-endian number: 'Vrnx'.
constexpr AAX_CTypeID AAX_FourCharCode(const char (&code)[5])
{
    return AAX_CTypeID(uint8_t(code[0])) << 24 | AAX_CTypeID(uint8_t(code[1])) << 16 |
           AAX_CTypeID(uint8_t(code[2])) << 8 | AAX_CTypeID(uint8_t(code[3]));
}

// Stem formats: the layout index in the high 16 bits (signed), the channel count in the low 16.
constexpr uint32_t AAX_StemFormat(int16_t layout, uint16_t channels)
{
    return uint32_t(uint16_t(layout)) << 16 | channels;
}
enum AAX_EStemFormat : uint32_t
{
    AAX_eStemFormat_None = AAX_StemFormat(-100, 0),
    AAX_eStemFormat_Mono = AAX_StemFormat(0, 1),
    AAX_eStemFormat_Stereo = AAX_StemFormat(1, 2),
    AAX_eStemFormat_LCR = AAX_StemFormat(2, 3),
    AAX_eStemFormat_LCRS = AAX_StemFormat(3, 4),
    AAX_eStemFormat_Quad = AAX_StemFormat(4, 4),
    AAX_eStemFormat_5_0 = AAX_StemFormat(5, 5),
    AAX_eStemFormat_5_1 = AAX_StemFormat(6, 6),
    AAX_eStemFormat_6_0 = AAX_StemFormat(7, 6),
    AAX_eStemFormat_6_1 = AAX_StemFormat(8, 7),
    AAX_eStemFormat_7_0_SDDS = AAX_StemFormat(9, 7),
    AAX_eStemFormat_7_1_SDDS = AAX_StemFormat(10, 8),
    AAX_eStemFormat_7_0_DTS = AAX_StemFormat(11, 7),
    AAX_eStemFormat_7_1_DTS = AAX_StemFormat(12, 8),
};

// Property identifiers of a component's property map.
enum AAX_EProperty : int32_t
{
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_UsesTransport = 304,
};

// Effect categories (bits).
enum AAX_EPlugInCategory : uint32_t
{
    AAX_ePlugInCategory_EQ = 0x01,
    AAX_ePlugInCategory_Modulation = 0x20,
    AAX_ePlugInCategory_Harmonic = 0x40,
};

// Procedure ids of the create procedures an effect registers.
enum : AAX_CProcPtrID
{
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1,
};

enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1,
};

// Where a parameter update comes from.
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
};

enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
};

// Kinds of native view a host hands the GUI.
enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3,
};

// The master bypass parameter's identifier.
constexpr const char* cDefaultMasterBypassID = "MasterBypassID";

// A view size: vertical member first.
struct AAX_Point
{
    float vert = 0.0f;
    float horz = 0.0f;
};

// One MIDI packet, 16 bytes, as hosts deliver and plug-ins post them.
struct AAX_CMidiPacket
{
    uint32_t mTimestamp;
    uint32_t mLength;
    uint8_t mData[4];
    bool mIsImmediate;
    uint8_t mPad[3];
};
static_assert(sizeof(AAX_CMidiPacket) == 16);

// A host's MIDI buffer: the packets of one call.
struct AAX_CMidiStream
{
    uint32_t mBufferSize;
    AAX_CMidiPacket* mBuffer;
};

// A chunk record. The host reserves `fDataCapacity` bytes at `fData`; `fSize` says how many of them hold
// the chunk.
struct AAX_SPlugInChunk
{
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fChunkID;
    uint32_t fDataCapacity;
    char* fData;
};
