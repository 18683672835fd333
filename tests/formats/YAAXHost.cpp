// The AAX side of the harness.
#include "formats/YAAXHost.h"

#include <cstdio>
#include <cstring>

AAX_Result YAAXHostController::GetSampleRate(float* rate) const
{
    if (queryResult == AAX_SUCCESS)
        *rate = sampleRate;
    return queryResult;
}

AAX_Result YAAXHostController::GetInputStemFormat(uint32_t* format) const
{
    if (queryResult == AAX_SUCCESS)
        *format = inputStemFormat;
    return queryResult;
}

AAX_Result YAAXHostController::GetOutputStemFormat(uint32_t* format) const
{
    if (queryResult == AAX_SUCCESS)
        *format = outputStemFormat;
    return queryResult;
}

AAX_Result YAAXHostController::GetMaxBufferLength(int32_t* samples) const
{
    if (queryResult == AAX_SUCCESS)
        *samples = maxBufferLength;
    return queryResult;
}

AAX_Result YAAXHostController::GetSignalLatency(int32_t* samples) const
{
    *samples = latency;
    return AAX_SUCCESS;
}

AAX_Result YAAXHostController::SetSignalLatency(int32_t samples)
{
    m_recorder.Record("SetSignalLatency", samples);
    latency = samples;
    return AAX_SUCCESS;
}

AAX_Result YAAXHostController::PostPacket(AAX_CFieldIndex field, const void* payload, uint32_t size)
{
    int32_t value = 0;
    std::memcpy(&value, payload, std::min<uint32_t>(size, sizeof value));
    m_recorder.Record("PostPacket", field, value);
    if (field >= 0 && field < 8)
        lastPacket[field] = value;
    return AAX_SUCCESS;
}

AAX_Result YAAXHostTransport::GetCurrentNativeSampleLocation(int64_t* location) const
{
    m_recorder.Record("GetCurrentNativeSampleLocation");
    if (result == AAX_SUCCESS)
        *location = sampleLocation;
    return result;
}

AAX_Result YAAXHostTransport::GetCurrentTempo(double* value) const
{
    m_recorder.Record("GetCurrentTempo");
    if (result == AAX_SUCCESS)
        *value = tempo;
    return result;
}

AAX_Result YAAXHostTransport::GetCurrentTickPosition(int64_t* value) const
{
    m_recorder.Record("GetCurrentTickPosition");
    if (result == AAX_SUCCESS)
        *value = ticks;
    return result;
}

AAX_Result YAAXHostTransport::GetCurrentMeter(int32_t* top, int32_t* bottom) const
{
    m_recorder.Record("GetCurrentMeter");
    if (result == AAX_SUCCESS)
    {
        *top = numerator;
        *bottom = denominator;
    }
    return result;
}

AAX_Result YAAXHostTransport::GetCurrentLoopPosition(bool* isLooping, int64_t* start, int64_t* end) const
{
    m_recorder.Record("GetCurrentLoopPosition");
    if (result == AAX_SUCCESS)
    {
        *isLooping = looping;
        *start = loopStart;
        *end = loopEnd;
    }
    return result;
}

AAX_Result YAAXHostTransport::IsTransportPlaying(bool* isPlaying) const
{
    m_recorder.Record("IsTransportPlaying");
    if (result == AAX_SUCCESS)
        *isPlaying = playing;
    return result;
}

AAX_Result YAAXHostAutomation::TouchParameter(AAX_CParamID id)
{
    m_recorder.Record("Touch", id);
    return AAX_SUCCESS;
}

AAX_Result YAAXHostAutomation::ReleaseParameter(AAX_CParamID id)
{
    m_recorder.Record("Release", id);
    return AAX_SUCCESS;
}

AAX_Result YAAXHostAutomation::PostSetValueRequest(AAX_CParamID id, double value)
{
    m_recorder.Record("SetValue", id, value);
    if (echoTarget != nullptr)
        echoTarget->UpdateParameterNormalizedValue(id, value, AAX_eUpdateSource_Parameter);
    return AAX_SUCCESS;
}

AAX_CMidiStream* YAAXHostMIDINode::GetNodeBuffer()
{
    m_stream.mBufferSize = uint32_t(packets.size());
    m_stream.mBuffer = packets.data();
    return &m_stream;
}

AAX_Result YAAXHostMIDINode::PostMIDIPacket(AAX_CMidiPacket* packet)
{
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%02x %02x %02x %02x", packet->mData[0], packet->mData[1],
                  packet->mData[2], packet->mData[3]);
    m_recorder.Record("PostMIDIPacket", packet->mTimestamp, packet->mLength, bytes,
                      int(packet->mIsImmediate));
    return AAX_SUCCESS;
}

AAX_Result YAAXHostViewContainer::SetViewSize(AAX_Point& size)
{
    m_recorder.Record("SetViewSize", size.horz, size.vert);
    return AAX_SUCCESS;
}

YAAXHostContext::YAAXHostContext(const AAX_CComponentDescriptor& component, YAAXHost& host,
                                 AAX_IEffectParameters& effect, int32_t inputs, int32_t outputs,
                                 int32_t maxFrames, uint32_t privateBytes)
    : m_frames(maxFrames)
{
    const bool sideChain = component.mFields.count(1) > 0;
    m_inputs.assign(size_t(inputs + (sideChain ? 1 : 0)), std::vector<float>(size_t(maxFrames), 0.0f));
    m_outputs.assign(size_t(outputs), std::vector<float>(size_t(maxFrames), -9.0f));
    for (auto& channel : m_inputs)
        m_inputPointers.push_back(channel.data());
    for (auto& channel : m_outputs)
        m_outputPointers.push_back(channel.data());
    m_sideChain = inputs;
    m_private.assign(privateBytes, 0xEE);
    for (const auto& [field, kind] : component.mFields)
    {
        if (field < 0 || field >= 8)
            continue;
        if (kind == "AudioIn")
            m_fields[field] = m_inputPointers.data();
        else if (kind == "SideChainIn")
            m_fields[field] = &m_sideChain;
        else if (kind == "AudioOut")
            m_fields[field] = m_outputPointers.data();
        else if (kind == "AudioBufferLength")
            m_fields[field] = &m_frames;
        else if (kind == "DataInPort")
            m_fields[field] = &m_bypassPort;
        else if (kind == "MIDINode")
            m_fields[field] = field == 5 ? &host.midiIn : &host.midiOut;
        else if (kind == "PrivateData")
        {
            m_fields[field] = m_private.data();
            effect.ResetFieldData(field, m_private.data(), privateBytes);
        }
    }
}

void YAAXProcess(const AAX_CComponentDescriptor& component, std::vector<YAAXHostContext*> contexts)
{
    std::vector<void*> pointers;
    for (YAAXHostContext* context : contexts)
        pointers.push_back(context->Fields());
    component.mProcessProc(pointers.data(), pointers.data() + pointers.size());
}

YAAXHostChunk::YAAXHostChunk(uint32_t capacity)
    : data(capacity, '\x55')
{
    record.fDataCapacity = capacity;
    record.fData = data.data();
}
