// The records, numbers and call-back types of the Audio Unit kit: what a host and a unit exchange.
#pragma once

#include "platform/au/CoreFoundation.h"

#include <cstdint>

using OSStatus = int32_t;
using ComponentResult = int32_t;
using AudioUnitPropertyID = uint32_t;
using AudioUnitScope = uint32_t;
using AudioUnitElement = uint32_t;
using AudioUnitParameterID = uint32_t;
using AudioUnitParameterValue = float;
using AudioUnitRenderActionFlags = uint32_t;
using AudioFormatID = uint32_t;
using AudioFormatFlags = uint32_t;
using MusicDeviceInstrumentID = uint32_t;
using MusicDeviceGroupID = uint32_t;
using NoteInstanceID = uint32_t;

struct ComponentInstanceRecord;
// The host's handle of one open unit (both entry paths).
using ComponentInstance = ComponentInstanceRecord*;
using AudioUnit = ComponentInstance;
using AudioComponentInstance = ComponentInstance;

constexpr OSStatus noErr = 0;
constexpr OSStatus badComponentSelector = int32_t(0x80008002);
constexpr OSStatus kAudio_ParamError = -50;
constexpr OSStatus kAudio_MemFullError = -108;
constexpr OSStatus kAudioUnitErr_InvalidProperty = -10879;
constexpr OSStatus kAudioUnitErr_InvalidParameter = -10878;
constexpr OSStatus kAudioUnitErr_InvalidElement = -10877;
constexpr OSStatus kAudioUnitErr_NoConnection = -10876;
constexpr OSStatus kAudioUnitErr_TooManyFramesToProcess = -10874;
constexpr OSStatus kAudioUnitErr_FormatNotSupported = -10868;
constexpr OSStatus kAudioUnitErr_Uninitialized = -10867;
constexpr OSStatus kAudioUnitErr_InvalidScope = -10866;
constexpr OSStatus kAudioUnitErr_PropertyNotWritable = -10865;
constexpr OSStatus kAudioUnitErr_InvalidPropertyValue = -10851;
constexpr OSStatus kAudioUnitErr_Initialized = -10849;

enum : AudioUnitScope
{
    kAudioUnitScope_Global = 0,
    kAudioUnitScope_Input = 1,
    kAudioUnitScope_Output = 2,
    kAudioUnitScope_Group = 4,
};

enum : AudioUnitPropertyID
{
    kAudioUnitProperty_ClassInfo = 0,
    kAudioUnitProperty_MakeConnection = 1,
    kAudioUnitProperty_SampleRate = 2,
    kAudioUnitProperty_ParameterList = 3,
    kAudioUnitProperty_ParameterInfo = 4,
    kAudioUnitProperty_StreamFormat = 8,
    kAudioUnitProperty_ElementCount = 11,
    kAudioUnitProperty_Latency = 12,
    kAudioUnitProperty_SupportedNumChannels = 13,
    kAudioUnitProperty_MaximumFramesPerSlice = 14,
    kAudioUnitProperty_TailTime = 20,
    kAudioUnitProperty_BypassEffect = 21,
    kAudioUnitProperty_LastRenderError = 22,
    kAudioUnitProperty_SetRenderCallback = 23,
    kAudioUnitProperty_HostCallbacks = 27,
    kAudioUnitProperty_InPlaceProcessing = 29,
    kAudioUnitProperty_ElementName = 30,
    kAudioUnitProperty_CocoaUI = 31,
    kAudioUnitProperty_ParameterStringFromValue = 33,
    kAudioUnitProperty_ParameterIDName = 34,
    kAudioUnitProperty_AUHostIdentifier = 46,
    kAudioUnitProperty_MIDIOutputCallbackInfo = 47,
    kAudioUnitProperty_MIDIOutputCallback = 48,
    kAudioUnitProperty_ShouldAllocateBuffer = 51,
};

// Render action flags.
enum : AudioUnitRenderActionFlags
{
    kAudioUnitRenderAction_OutputIsSilence = 1u << 4,
};

// Component and unit selectors of both entry paths.
enum : int16_t
{
    kComponentOpenSelect = -1,
    kComponentCloseSelect = -2,
    kComponentVersionSelect = -4,
    kAudioUnitInitializeSelect = 1,
    kAudioUnitUninitializeSelect = 2,
    kAudioUnitGetPropertyInfoSelect = 3,
    kAudioUnitGetPropertySelect = 4,
    kAudioUnitSetPropertySelect = 5,
    kAudioUnitGetParameterSelect = 6,
    kAudioUnitSetParameterSelect = 7,
    kAudioUnitResetSelect = 9,
    kAudioUnitAddPropertyListenerSelect = 10,
    kAudioUnitRemovePropertyListenerSelect = 11,
    kAudioUnitRenderSelect = 14,
    kMusicDeviceMIDIEventSelect = 0x0101,
    kMusicDeviceSysExSelect = 0x0102,
    kMusicDeviceStartNoteSelect = 0x0105,
    kMusicDeviceStopNoteSelect = 0x0106,
};

// Linear PCM and its flags.
constexpr AudioFormatID kAudioFormatLinearPCM = 0x6C70636D; // 'lpcm'
enum : AudioFormatFlags
{
    kAudioFormatFlagIsFloat = 1u << 0,
    kAudioFormatFlagIsPacked = 1u << 3,
    kAudioFormatFlagIsNonInterleaved = 1u << 5,
};

// A stream's format.
struct AudioStreamBasicDescription
{
    double mSampleRate;
    AudioFormatID mFormatID;
    AudioFormatFlags mFormatFlags;
    uint32_t mBytesPerPacket;
    uint32_t mFramesPerPacket;
    uint32_t mBytesPerFrame;
    uint32_t mChannelsPerFrame;
    uint32_t mBitsPerChannel;
    uint32_t mReserved;
};

// 32-bit float, non-interleaved linear PCM of `channels` channels at `rate` Hz.
AudioStreamBasicDescription AUCanonicalFormat(double rate, uint32_t channels);
// The common-format test: 32-bit float linear PCM (interleaving not looked at).
bool AUIsCommonFloat32(const AudioStreamBasicDescription& format);

// One buffer of a buffer list: one channel when non-interleaved.
struct AudioBuffer
{
    uint32_t mNumberChannels;
    uint32_t mDataByteSize;
    void* mData;
};

// A buffer list; the host's lists and the kit's own hold as many AudioBuffers as they say.
struct AudioBufferList
{
    uint32_t mNumberBuffers;
    AudioBuffer mBuffers[1];
};

// A buffer list with room for up to eight buffers, for hosts and elements.
struct AudioBufferList8
{
    uint32_t mNumberBuffers = 0;
    AudioBuffer mBuffers[8] = {};
    AudioBufferList& List() { return *reinterpret_cast<AudioBufferList*>(this); }
};

struct SMPTETime
{
    int16_t mSubframes;
    int16_t mSubframeDivisor;
    uint32_t mCounter;
    uint32_t mType;
    uint32_t mFlags;
    int16_t mHours;
    int16_t mMinutes;
    int16_t mSeconds;
    int16_t mFrames;
};

struct AudioTimeStamp
{
    double mSampleTime;
    uint64_t mHostTime;
    double mRateScalar;
    uint64_t mWordClockTime;
    SMPTETime mSMPTETime;
    uint32_t mFlags;
    uint32_t mReserved;
};
constexpr uint32_t kAudioTimeStampSampleTimeValid = 1u << 0;

// A supported {inputs, outputs} pair.
struct AUChannelInfo
{
    int16_t inChannels;
    int16_t outChannels;
};

enum : uint32_t
{
    kAudioUnitParameterUnit_Boolean = 2,
    kAudioUnitParameterUnit_CustomUnit = 26,
};

// Parameter flags; a unit publishing its host parameters sets the six of kAUParameterFlagsPublished.
enum : uint32_t
{
    kAudioUnitParameterFlag_CFNameRelease = 1u << 4,
    kAudioUnitParameterFlag_ValuesHaveStrings = 1u << 21,
    kAudioUnitParameterFlag_HasCFNameString = 1u << 27,
    kAudioUnitParameterFlag_IsElementMeta = 1u << 29,
    kAudioUnitParameterFlag_IsReadable = 1u << 30,
    kAudioUnitParameterFlag_IsWritable = 1u << 31,
};

struct AudioUnitParameterInfo
{
    char name[52];
    CFStringRef unitName;
    uint32_t clumpID;
    CFStringRef cfNameString;
    uint32_t unit;
    AudioUnitParameterValue minValue;
    AudioUnitParameterValue maxValue;
    AudioUnitParameterValue defaultValue;
    uint32_t flags;
};

// Version of a host: the major revision is what units read.
struct AUNumVersion
{
    uint8_t nonRelRev;
    uint8_t stage;
    uint8_t minorAndBugRev;
    uint8_t majorRev;
};

struct AUHostIdentifier
{
    CFStringRef hostName;
    AUNumVersion hostVersion;
};

// The view factory of a unit's Cocoa view: its bundle and class name.
struct AudioUnitCocoaViewInfo
{
    CFURLRef mCocoaAUViewBundleLocation;
    CFStringRef mCocoaAUViewClass[1];
};

// Text of a parameter value: inValue null asks for the current value.
struct AudioUnitParameterStringFromValue
{
    AudioUnitParameterID inParamID;
    const AudioUnitParameterValue* inValue;
    CFStringRef outString;
};

struct AudioUnitParameterIDName
{
    AudioUnitParameterID inID;
    int32_t inDesiredLength;
    CFStringRef outName;
};

using AURenderCallback = OSStatus (*)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                      const AudioTimeStamp* inTimeStamp, uint32_t inBusNumber,
                                      uint32_t inNumberFrames, AudioBufferList* ioData);
struct AURenderCallbackStruct
{
    AURenderCallback inputProc;
    void* inputProcRefCon;
};

// An upstream unit's output feeding one of this unit's inputs.
struct AudioUnitConnection
{
    AudioUnit sourceAudioUnit;
    uint32_t sourceOutputNumber;
    uint32_t destInputNumber;
};

using AudioUnitPropertyListenerProc = void (*)(void* inRefCon, AudioUnit inUnit, AudioUnitPropertyID inID,
                                               AudioUnitScope inScope, AudioUnitElement inElement);

struct MIDIPacketList;
using AUMIDIOutputCallback = OSStatus (*)(void* userData, const AudioTimeStamp* timeStamp,
                                          uint32_t midiOutNum, const MIDIPacketList* packetList);
struct AUMIDIOutputCallbackStruct
{
    AUMIDIOutputCallback midiOutputCallback;
    void* userData;
};

struct MusicDeviceNoteParams
{
    uint32_t argCount;
    float mPitch;
    float mVelocity;
};

// The host's transport call-backs; each answers noErr when it delivered its values. Out pointers may be
// null for values the caller does not want.
using HostCallback_GetBeatAndTempo = OSStatus (*)(void* hostUserData, double* currentBeat,
                                                  double* currentTempo);
using HostCallback_GetMusicalTimeLocation = OSStatus (*)(void* hostUserData,
                                                         uint32_t* deltaSampleOffsetToNextBeat,
                                                         float* timeSigNumerator,
                                                         uint32_t* timeSigDenominator,
                                                         double* currentMeasureDownBeat);
using HostCallback_GetTransportState = OSStatus (*)(void* hostUserData, bool* isPlaying,
                                                    bool* transportStateChanged,
                                                    double* currentSampleInTimeLine, bool* isCycling,
                                                    double* cycleStartBeat, double* cycleEndBeat);
struct HostCallbackInfo
{
    void* hostUserData;
    HostCallback_GetBeatAndTempo beatAndTempoProc;
    HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
    HostCallback_GetTransportState transportStateProc;
};

// Parameter event notifications.
enum AudioUnitEventType : uint32_t
{
    kAudioUnitEvent_ParameterValueChange = 0,
    kAudioUnitEvent_BeginParameterChangeGesture = 1,
    kAudioUnitEvent_EndParameterChangeGesture = 2,
    kAudioUnitEvent_PropertyChange = 3,
};

struct AudioUnitParameter
{
    AudioUnit mAudioUnit;
    AudioUnitParameterID mParameterID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

struct AudioUnitEvent
{
    AudioUnitEventType mEventType;
    AudioUnitParameter mParameter;
};

// Identity of a registered component.
struct AudioComponentDescription
{
    uint32_t componentType;
    uint32_t componentSubType;
    uint32_t componentManufacturer;
    uint32_t componentFlags;
    uint32_t componentFlagsMask;
};
using ComponentDescription = AudioComponentDescription;
