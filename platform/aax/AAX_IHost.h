// The host's side of the AAX kit: what a host offers a plug-in (controller, transport, automation, MIDI
// nodes, the view container) and what the library offers a host (class factories).
#pragma once

#include "platform/aax/AAX.h"

#include <cstdint>

// The host's object behind the ACF entry points.
class IACFUnknown
{
public:
    virtual ~IACFUnknown() = default;
};

// The host's controller of one instance. Queries answer AAX_SUCCESS when they delivered.
class AAX_IController
{
public:
    virtual AAX_Result GetSampleRate(float* sampleRate) const = 0;
    virtual AAX_Result GetInputStemFormat(uint32_t* stemFormat) const = 0;
    virtual AAX_Result GetOutputStemFormat(uint32_t* stemFormat) const = 0;
    // The largest number of samples one audio callback brings.
    virtual AAX_Result GetMaxBufferLength(int32_t* samples) const = 0;
    virtual AAX_Result GetSignalLatency(int32_t* samples) const = 0;
    virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
    // A packet for a context field (the data-in ports); the host copies it.
    virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, uint32_t size) = 0;

protected:
    ~AAX_IController() = default;
};

// The host's transport; the six queries a plug-in makes each block.
class AAX_ITransport
{
public:
    virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* sampleLocation) const = 0;
    virtual AAX_Result GetCurrentTempo(double* tempo) const = 0;
    // Ticks: 960000 per quarter note.
    virtual AAX_Result GetCurrentTickPosition(int64_t* ticks) const = 0;
    virtual AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const = 0;
    virtual AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick,
                                              int64_t* loopEndTick) const = 0;
    virtual AAX_Result IsTransportPlaying(bool* playing) const = 0;

protected:
    ~AAX_ITransport() = default;
};

// The host's automation: touch and release, and requests to set a value (the host confirms it with
// UpdateParameterNormalizedValue, at once or later).
class AAX_IAutomationDelegate
{
public:
    virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) = 0;

protected:
    ~AAX_IAutomationDelegate() = default;
};

// The host interfaces an effect-parameters object receives on initialisation (any may be null).
struct AAX_SHostInterfaces
{
    AAX_IController* controller = nullptr;
    AAX_ITransport* transport = nullptr;
    AAX_IAutomationDelegate* automation = nullptr;
};

// A MIDI node of the algorithm context: the host's buffer of this call, and packets posted to the host.
class AAX_IMIDINode
{
public:
    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    virtual AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) = 0;

protected:
    ~AAX_IMIDINode() = default;
};

// The host's native view for the GUI.
class AAX_IViewContainer
{
public:
    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    virtual AAX_Result SetViewSize(AAX_Point& size) = 0;

protected:
    ~AAX_IViewContainer() = default;
};
