// The AAX side of the harness.
#include "formats/YAAXHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Plays the host's side for the AAX tests. The controller, transport and automation objects answer
// from fields that a test sets, and note calls in a recorder for comparison. YAAXHostContext and
// YAAXProcess lay out the memory a component's process function reads and call that function. The
// chunk helpers move an effect's state in and out as bytes, and YAAXHostScript offers the effect's
// methods as named steps, which share the last measured size and the last chunk.
AAX_Result YAAXHostController::GetSampleRate(float* rate) const
{
    if (queryResult == AAX_SUCCESS)
        *rate = sampleRate;
    return queryResult;
}

AAX_Result YAAXHostController::GetInputStemFormat(uint32_t* format) const
{
    // When the scripted result is a failure, the caller's variable keeps what it held, so a caller
    // that ignores the result works on with its own initial value.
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

// Does not depend on queryResult: it succeeds and gives the latency last set, by a test or by the
// effect.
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
    // Takes at most four bytes, whatever the payload's size. A shorter one leaves the remaining
    // bytes zero, so on a little-endian machine a one-byte true is recorded as 1.
    std::memcpy(&value, payload, std::min<uint32_t>(size, sizeof value));
    m_recorder.Record("PostPacket", field, value);
    // The table holds fields 0 to 7. A packet for another field is recorded but not kept.
    if (field >= 0 && field < 8)
        lastPacket[field] = value;
    return AAX_SUCCESS;
}

AAX_Result YAAXHostTransport::GetCurrentNativeSampleLocation(int64_t* location) const
{
    // Recorded before the result is looked at, here and in the other transport queries, so a query
    // that fails shows up too.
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
    // The three values are written together or not at all.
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
    // Hands the value back within the same call, as an update and not as a new request, so it
    // cannot loop. The request is recorded first and so stands before anything the effect does in
    // response.
    if (echoTarget != nullptr)
        echoTarget->UpdateParameterNormalizedValue(id, value, AAX_eUpdateSource_Parameter);
    return AAX_SUCCESS;
}

AAX_CMidiStream* YAAXHostMIDINode::GetNodeBuffer()
{
    // Size and address are read from the packets at each call, because adding a packet can move
    // the vector's memory. Changing the packets after this call can leave the returned stream
    // pointing at old memory.
    m_stream.mBufferSize = uint32_t(packets.size());
    m_stream.mBuffer = packets.data();
    return &m_stream;
}

AAX_Result YAAXHostMIDINode::PostMIDIPacket(AAX_CMidiPacket* packet)
{
    // Four pairs of digits, three spaces and the terminator take 12 bytes. All four data bytes are
    // printed whatever the packet's length, which is recorded beside them.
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

// Fills the table of field pointers from the component's description. The entries point into this
// object's own members, so the context must stay alive and in place while it is processed; a copy
// would still point into the original.
YAAXHostContext::YAAXHostContext(const AAX_CComponentDescriptor& component, YAAXHost& host,
                                 AAX_IEffectParameters& effect, int32_t inputs, int32_t outputs,
                                 int32_t maxFrames, uint32_t privateBytes)
    : m_frames(maxFrames)
{
    // A side chain is recognised by the presence of field 1, whatever kind is registered there.
    const bool sideChain = component.mFields.count(1) > 0;
    // The side chain is one more channel after the main inputs: with two inputs there are three
    // channels and the side chain has index 2.
    m_inputs.assign(size_t(inputs + (sideChain ? 1 : 0)), std::vector<float>(size_t(maxFrames), 0.0f));
    // The fill is not zero, so a sample that was never written can be told from silence that was.
    m_outputs.assign(size_t(outputs), std::vector<float>(size_t(maxFrames), -9.0f));
    // Addresses are taken only once all channels have their size, since resizing a channel later
    // would leave its pointer stale.
    for (auto& channel : m_inputs)
        m_inputPointers.push_back(channel.data());
    for (auto& channel : m_outputs)
        m_outputPointers.push_back(channel.data());
    // This is a channel index and equals the number of main inputs. It is set without a side chain
    // too, but then no side-chain field points to it.
    m_sideChain = inputs;
    // Filled with a non-zero pattern before the effect sets it up, so state the effect forgets to
    // initialise does not pass as zero.
    m_private.assign(privateBytes, 0xEE);
    for (const auto& [field, kind] : component.mFields)
    {
        if (field < 0 || field >= 8)
            continue;
        // Each kind decides what its entry points to. The buffer length is the full frame count
        // given, and a MIDI node is the input on field 5 and the output on any other field. A kind
        // not named here leaves its entry as it was.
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
            // The effect prepares its private memory here, so it is ready before the first process
            // call.
            effect.ResetFieldData(field, m_private.data(), privateBytes);
        }
    }
}

void YAAXProcess(const AAX_CComponentDescriptor& component, std::initializer_list<YAAXHostContext*> contexts)
{
    // Room for eight contexts; further ones are left out.
    void* pointers[8] = {};
    size_t count = 0;
    for (YAAXHostContext* context : contexts)
    {
        if (count < 8)
            pointers[count++] = context->Fields();
    }
    // The function gets all contexts in one call, as a begin pointer and a pointer one past the
    // last.
    component.mProcessProc(pointers, pointers + count);
}

// The bytes start with a visible fill, so a test can see whether a refused call wrote anything.
// The size field is left to the caller, and the record points into this object's data, so it is
// valid only as long as the object lives.
YAAXHostChunk::YAAXHostChunk(uint32_t capacity)
    : data(capacity, '\x55')
{
    record.fDataCapacity = capacity;
    record.fData = data.data();
}

std::vector<uint8_t> YAAXGetChunkBytes(AAX_IEffectParameters& effect, AAX_CTypeID id)
{
    uint32_t size = 0;
    // A failure gives an empty vector, which looks the same as a chunk of size 0.
    if (effect.GetChunkSize(id, &size) != AAX_SUCCESS)
        return {};
    YAAXHostChunk chunk(size);
    // The size that the effect wrote is checked before it is used as a range. The negative case
    // comes first, because the cast below would turn it into a large number.
    if (effect.GetChunk(id, &chunk.record) != AAX_SUCCESS || chunk.record.fSize < 0 ||
        uint32_t(chunk.record.fSize) > size)
        return {};
    return std::vector<uint8_t>(chunk.data.begin(), chunk.data.begin() + chunk.record.fSize);
}

AAX_Result YAAXSetChunkBytes(AAX_IEffectParameters& effect, AAX_CTypeID id, const std::vector<uint8_t>& bytes)
{
    // Capacity and size are both the number of bytes given, so the effect sees a record that is
    // exactly full.
    YAAXHostChunk chunk(uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), chunk.data.begin());
    chunk.record.fSize = int32_t(bytes.size());
    return effect.SetChunk(id, &chunk.record);
}

std::string YAAXChunkName(AAX_CTypeID id)
{
    // The highest byte is the first character, and the fifth byte ends the text.
    const char text[5] = {char(id >> 24), char(id >> 16), char(id >> 8), char(id), 0};
    return text;
}

AAX_CTypeID YAAXChunkID(const std::string& name)
{
    AAX_CTypeID id = 0;
    // The first character ends up in the highest byte. A short name is filled with zero bytes, so
    // "ab" gives 0x61620000, and characters after the fourth are ignored. The cast to uint8_t
    // keeps a character above 0x7F from spreading its sign over the bytes before it.
    for (size_t k = 0; k < 4; ++k)
        id = id << 8 | (k < name.size() ? uint8_t(name[k]) : 0);
    return id;
}

// Registers one function per call name. Each turns a step into a call on the effect and returns
// its result code with a number, a text or both for comparison. The functions hold the address of
// this object, so it must stay in place while a script runs.
YAAXHostScript::YAAXHostScript(YAAXHost& host, AAX_IEffectParameters& effect)
    : m_host(host)
    , m_effect(effect)
{
    using R = YHostCallResult;
    // The pointer leads into the step's own text and is valid only while that step exists.
    auto id = [](const YHostStep& s) { return s.text.c_str(); };
    Add("GetNumberOfParameters",
        [this](const YHostStep&)
        {
            // An impossible count, so a method that reports success without writing its answer is
            // noticed. Other steps start from -1 for the same reason.
            int32_t count = -1;
            const AAX_Result result = m_effect.GetNumberOfParameters(&count);
            return R{result, double(count)};
        });
    Add("GetMasterBypassParameter",
        [this](const YHostStep&)
        {
            AAX_CString text;
            const AAX_Result result = m_effect.GetMasterBypassParameter(&text);
            return R{result, 0.0, text.StdString()};
        });
    Add("GetParameterIsAutomatable",
        [this, id](const YHostStep& s)
        {
            bool automatable = false;
            const AAX_Result result = m_effect.GetParameterIsAutomatable(id(s), &automatable);
            return R{result, automatable ? 1.0 : 0.0};
        });
    Add("GetParameterNumberofSteps",
        [this, id](const YHostStep& s)
        {
            int32_t steps = -1;
            const AAX_Result result = m_effect.GetParameterNumberofSteps(id(s), &steps);
            return R{result, double(steps)};
        });
    Add("GetParameterType",
        [this, id](const YHostStep& s)
        {
            AAX_EParameterType type = AAX_EParameterType(-1);
            const AAX_Result result = m_effect.GetParameterType(id(s), &type);
            return R{result, double(type)};
        });
    Add("GetParameterName",
        [this, id](const YHostStep& s)
        {
            // Stays in place when the effect refuses the identifier without writing, and a step
            // can then expect exactly this word.
            AAX_CString text("untouched");
            const AAX_Result result = m_effect.GetParameterName(id(s), &text);
            return R{result, 0.0, text.StdString()};
        });
    Add("GetParameterNameOfLength",
        [this, id](const YHostStep& s)
        {
            AAX_CString text("untouched");
            const AAX_Result result =
                m_effect.GetParameterNameOfLength(id(s), &text, int32_t(StepInteger(s, 0)));
            return R{result, 0.0, text.StdString()};
        });
    Add("GetParameterDefaultNormalizedValue",
        [this, id](const YHostStep& s)
        {
            double value = -1.0;
            const AAX_Result result = m_effect.GetParameterDefaultNormalizedValue(id(s), &value);
            return R{result, value};
        });
    Add("GetParameterStringFromValue",
        [this, id](const YHostStep& s)
        {
            AAX_CString text("untouched");
            // Here the first argument is the value and the second the length; the steps that ask
            // for a text without a value take the length first.
            const AAX_Result result = m_effect.GetParameterStringFromValue(id(s), StepNumber(s, 0), &text,
                                                                           int32_t(StepInteger(s, 1)));
            return R{result, 0.0, text.StdString()};
        });
    Add("GetParameterValueString",
        [this, id](const YHostStep& s)
        {
            AAX_CString text("untouched");
            const AAX_Result result =
                m_effect.GetParameterValueString(id(s), &text, int32_t(StepInteger(s, 0)));
            return R{result, 0.0, text.StdString()};
        });
    Add("GetParameterNormalizedValue",
        [this, id](const YHostStep& s)
        {
            double value = -1.0;
            const AAX_Result result = m_effect.GetParameterNormalizedValue(id(s), &value);
            return R{result, value};
        });
    Add("SetParameterNormalizedValue", [this, id](const YHostStep& s)
        { return R{m_effect.SetParameterNormalizedValue(id(s), StepNumber(s, 0))}; });
    Add("SetParameterNormalizedRelative", [this, id](const YHostStep& s)
        { return R{m_effect.SetParameterNormalizedRelative(id(s), StepNumber(s, 0))}; });
    Add("UpdateParameterNormalizedValue",
        [this, id](const YHostStep& s) {
            // Uses the same source as the automation's echo, so a script can play the host's
            // answer itself.
            return R{m_effect.UpdateParameterNormalizedValue(id(s), StepNumber(s, 0),
                                                             AAX_eUpdateSource_Parameter)};
        });
    Add("TouchParameter", [this, id](const YHostStep& s) { return R{m_effect.TouchParameter(id(s))}; });
    Add("ReleaseParameter", [this, id](const YHostStep& s) { return R{m_effect.ReleaseParameter(id(s))}; });
    Add("GenerateCoefficients", [this](const YHostStep&) { return R{m_effect.GenerateCoefficients()}; });
    Add("GetNumberOfChunks",
        [this](const YHostStep&)
        {
            int32_t count = -1;
            const AAX_Result result = m_effect.GetNumberOfChunks(&count);
            return R{result, double(count)};
        });
    Add("GetChunkIDFromIndex",
        [this](const YHostStep& s)
        {
            // Starts as a value other than 0, so an id that was cleared on refusal can be told
            // from one that was never written. Any 32-bit id fits a double exactly.
            AAX_CTypeID chunk = 0xFFFFFFFF;
            const AAX_Result result = m_effect.GetChunkIDFromIndex(int32_t(StepInteger(s, 0)), &chunk);
            return R{result, double(chunk), YAAXChunkName(chunk)};
        });
    Add("GetChunkSize",
        [this](const YHostStep& s)
        {
            // Kept for a later GetChunk step. It is reset first, so that a failed query does not
            // leave the size of an earlier one.
            m_measured = 0;
            const AAX_Result result = m_effect.GetChunkSize(YAAXChunkID(s.text), &m_measured);
            return R{result, double(m_measured)};
        });
    Add("GetChunk",
        [this](const YHostStep& s)
        {
            // Without an argument the capacity is the size last measured, so a GetChunkSize step
            // has to come first. An argument sets another capacity, such as one that is too small.
            const uint32_t capacity = s.args.empty() ? m_measured : uint32_t(StepInteger(s, 0));
            // Replaces the chunk held before, even when the call below fails.
            m_chunk = std::make_unique<YAAXHostChunk>(capacity);
            // A size no effect would report, so the step's number shows whether the effect wrote
            // the field.
            m_chunk->record.fSize = -7;
            const AAX_Result result = m_effect.GetChunk(YAAXChunkID(s.text), &m_chunk->record);
            return R{result, double(m_chunk->record.fSize)};
        });
    Add("SetChunkText",
        [this](const YHostStep& s)
        {
            // Only prepares a chunk from the step's text, with size and capacity equal to its
            // length. The effect sees it when a SetChunk step follows.
            m_chunk = std::make_unique<YAAXHostChunk>(uint32_t(s.text.size()));
            std::copy(s.text.begin(), s.text.end(), m_chunk->data.begin());
            m_chunk->record.fSize = int32_t(s.text.size());
            return R{};
        });
    Add("SetChunk",
        [this](const YHostStep& s)
        {
            // Without an earlier GetChunk or SetChunkText there is nothing to load, so the step
            // answers with an error and does not call the effect.
            if (m_chunk == nullptr)
                return R{AAX_ERROR_NULL_OBJECT};
            // The size is changed on a copy of the record, which still points to the same data. A
            // step that claims 40 bytes for a 39-byte chunk is refused, and the next SetChunk
            // without an argument uses 39 again.
            AAX_SPlugInChunk record = m_chunk->record;
            if (!s.args.empty())
                record.fSize = int32_t(StepInteger(s, 0));
            return R{m_effect.SetChunk(YAAXChunkID(s.text), &record)};
        });
}
