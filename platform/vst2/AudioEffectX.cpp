// AudioEffect and AudioEffectX: the effect record, its bridge functions and the opcode dispatcher.
#include "platform/vst2/AudioEffectX.h"

#include "platform/vst2/Vst2Text.h"

#include <cstring>

namespace Vst2
{
namespace
{
// The bridge functions of the record: find the effect behind it and let no exception reach the host.
intptr_t DispatcherBridge(AEffect* record, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                          float opt)
{
    AudioEffect* effect = AudioEffect::FromRecord(record);
    if (effect == nullptr)
        return 0;
    try
    {
        if (opcode == int32_t(EffectOpcode::effClose))
        {
            effect->dispatcher(opcode, index, value, ptr, opt);
            delete effect;
            return 1;
        }
        return effect->dispatcher(opcode, index, value, ptr, opt);
    }
    catch (...)
    {
        return 0;
    }
}

void ProcessBridge(AEffect* record, float** inputs, float** outputs, int32_t frames)
{
    if (AudioEffect* effect = AudioEffect::FromRecord(record))
    {
        try
        {
            effect->process(inputs, outputs, frames);
        }
        catch (...)
        {
        }
    }
}

void ProcessReplacingBridge(AEffect* record, float** inputs, float** outputs, int32_t frames)
{
    if (AudioEffect* effect = AudioEffect::FromRecord(record))
    {
        try
        {
            effect->processReplacing(inputs, outputs, frames);
        }
        catch (...)
        {
        }
    }
}

void ProcessDoubleReplacingBridge(AEffect* record, double** inputs, double** outputs, int32_t frames)
{
    if (AudioEffect* effect = AudioEffect::FromRecord(record))
    {
        try
        {
            effect->processDoubleReplacing(inputs, outputs, frames);
        }
        catch (...)
        {
        }
    }
}

void SetParameterBridge(AEffect* record, int32_t index, float value)
{
    if (AudioEffect* effect = AudioEffect::FromRecord(record))
    {
        try
        {
            effect->setParameter(index, value);
        }
        catch (...)
        {
        }
    }
}

float GetParameterBridge(AEffect* record, int32_t index)
{
    if (AudioEffect* effect = AudioEffect::FromRecord(record))
    {
        try
        {
            return effect->getParameter(index);
        }
        catch (...)
        {
        }
    }
    return 0.0f;
}

// Runs a text getter into scratch room, then copies the text into the host's buffer within the limit of
// the opcode. Answers what the getter answered.
template <typename TGetter>
intptr_t WriteText(EffectOpcode opcode, void* ptr, TGetter&& getter)
{
    if (ptr == nullptr)
        return 0;
    char scratch[kTextScratchBytes] = {};
    const intptr_t result = getter(scratch);
    scratch[kTextScratchBytes - 1] = 0;
    const TextLimit limit = GetTextLimit(opcode);
    CopyText(static_cast<char*>(ptr), limit.bytes, scratch, limit.characters);
    return result;
}
} // namespace

TextLimit GetTextLimit(EffectOpcode opcode)
{
    switch (opcode)
    {
    case EffectOpcode::effGetParamLabel:
        return {kVstMaxParamStrLen, size_t(-1)};
    case EffectOpcode::effGetParamDisplay:
    case EffectOpcode::effGetParamName:
        return {64, 24};
    case EffectOpcode::effGetProgramName:
    case EffectOpcode::effGetProgramNameIndexed:
        return {kVstMaxProgNameLen, size_t(-1)};
    case EffectOpcode::effGetEffectName:
        return {kVstMaxEffectNameLen, size_t(-1)};
    case EffectOpcode::effGetVendorString:
    case EffectOpcode::effGetProductString:
        return {kVstMaxVendorStrLen, size_t(-1)};
    default:
        return {0, 0};
    }
}

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster)
    , numPrograms(numPrograms)
    , numParams(numParams)
{
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = &DispatcherBridge;
    cEffect.process = &ProcessBridge;
    cEffect.setParameter = &SetParameterBridge;
    cEffect.getParameter = &GetParameterBridge;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = effFlagsCanReplacing;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = FourCharacterCode("NoEf");
    cEffect.version = 1;
    cEffect.processReplacing = &ProcessReplacingBridge;
    cEffect.processDoubleReplacing = &ProcessDoubleReplacingBridge;
}

AudioEffect::~AudioEffect()
{
    delete editor;
    cEffect.object = nullptr;
    cEffect.magic = 0;
}

AudioEffect* AudioEffect::FromRecord(AEffect* effect)
{
    if (effect == nullptr || effect->magic != kEffectMagic)
        return nullptr;
    return static_cast<AudioEffect*>(effect->object);
}

void AudioEffect::SetFlag(int32_t flag, bool state)
{
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

intptr_t AudioEffect::CallHost(HostOpcode opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    if (audioMaster == nullptr)
        return 0;
    return audioMaster(&cEffect, int32_t(opcode), index, value, ptr, opt);
}

void AudioEffect::setParameterAutomated(int32_t index, float value)
{
    setParameter(index, value);
    CallHost(HostOpcode::audioMasterAutomate, index, 0, nullptr, value);
}

int32_t AudioEffect::getMasterVersion()
{
    const intptr_t version = CallHost(HostOpcode::audioMasterVersion);
    return version == 0 ? 1 : int32_t(version);
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    if (editor != newEditor)
        delete editor;
    editor = newEditor;
    SetFlag(effFlagsHasEditor, editor != nullptr);
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (EffectOpcode(opcode))
    {
    case EffectOpcode::effOpen:
        open();
        return 0;
    case EffectOpcode::effClose:
        close();
        return 0;
    case EffectOpcode::effSetProgram:
        if (value >= 0 && value < numPrograms)
            setProgram(int32_t(value));
        return 0;
    case EffectOpcode::effGetProgram:
        return getProgram();
    case EffectOpcode::effSetProgramName:
        if (ptr != nullptr)
        {
            char name[kVstMaxProgNameLen];
            CopyText(name, sizeof(name), static_cast<const char*>(ptr));
            setProgramName(name);
        }
        return 0;
    case EffectOpcode::effGetProgramName:
        return WriteText(EffectOpcode::effGetProgramName, ptr,
                         [&](char* text)
                         {
                             getProgramName(text);
                             return intptr_t(0);
                         });
    case EffectOpcode::effGetParamLabel:
    case EffectOpcode::effGetParamDisplay:
    case EffectOpcode::effGetParamName:
        return WriteText(EffectOpcode(opcode), ptr,
                         [&](char* text)
                         {
                             if (opcode == int32_t(EffectOpcode::effGetParamLabel))
                                 getParameterLabel(index, text);
                             else if (opcode == int32_t(EffectOpcode::effGetParamDisplay))
                                 getParameterDisplay(index, text);
                             else
                                 getParameterName(index, text);
                             return intptr_t(0);
                         });
    case EffectOpcode::effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case EffectOpcode::effSetBlockSize:
        setBlockSize(int32_t(value));
        return 0;
    case EffectOpcode::effMainsChanged:
        if (value != 0)
            resume();
        else
            suspend();
        return 0;
    case EffectOpcode::effEditGetRect:
        if (editor == nullptr || ptr == nullptr)
            return 0;
        return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case EffectOpcode::effEditOpen:
        return editor != nullptr && editor->open(ptr) ? 1 : 0;
    case EffectOpcode::effEditClose:
        if (editor != nullptr)
            editor->close();
        return 0;
    case EffectOpcode::effEditIdle:
        if (editor != nullptr)
            editor->idle();
        return 0;
    case EffectOpcode::effIdentify:
        return FourCharacterCode("NvEf");
    case EffectOpcode::effGetChunk:
        return ptr != nullptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case EffectOpcode::effSetChunk:
        if (value < 0 || value > 0x7fffffff)
            return 0;
        return setChunk(ptr, int32_t(value), index != 0);
    default:
        return 0;
    }
}

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (EffectOpcode(opcode))
    {
    case EffectOpcode::effProcessEvents:
        return ptr != nullptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case EffectOpcode::effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case EffectOpcode::effString2Parameter:
        return string2parameter(index, static_cast<char*>(ptr)) ? 1 : 0;
    case EffectOpcode::effGetProgramNameIndexed:
        return WriteText(EffectOpcode::effGetProgramNameIndexed, ptr,
                         [&](char* text)
                         { return intptr_t(getProgramNameIndexed(int32_t(value), index, text)); });
    case EffectOpcode::effGetInputProperties:
        return ptr != nullptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case EffectOpcode::effGetOutputProperties:
        return ptr != nullptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case EffectOpcode::effGetPlugCategory:
        return getPlugCategory();
    case EffectOpcode::effSetSpeakerArrangement:
        return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                     static_cast<VstSpeakerArrangement*>(ptr))
                   ? 1
                   : 0;
    case EffectOpcode::effGetSpeakerArrangement:
    {
        auto** inputs = reinterpret_cast<VstSpeakerArrangement**>(value);
        auto** outputs = static_cast<VstSpeakerArrangement**>(ptr);
        if (inputs == nullptr || outputs == nullptr)
            return 0;
        return getSpeakerArrangement(inputs, outputs) ? 1 : 0;
    }
    case EffectOpcode::effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case EffectOpcode::effGetEffectName:
        return WriteText(EffectOpcode::effGetEffectName, ptr,
                         [&](char* text) { return intptr_t(getEffectName(text)); });
    case EffectOpcode::effGetVendorString:
        return WriteText(EffectOpcode::effGetVendorString, ptr,
                         [&](char* text) { return intptr_t(getVendorString(text)); });
    case EffectOpcode::effGetProductString:
        return WriteText(EffectOpcode::effGetProductString, ptr,
                         [&](char* text) { return intptr_t(getProductString(text)); });
    case EffectOpcode::effGetVendorVersion:
        return getVendorVersion();
    case EffectOpcode::effCanDo:
    {
        if (ptr == nullptr)
            return 0;
        // The host's text is read within a bound and never written.
        char capability[kTextScratchBytes];
        CopyText(capability, sizeof(capability), static_cast<const char*>(ptr));
        return canDo(capability);
    }
    case EffectOpcode::effGetTailSize:
        return getTailSize();
    case EffectOpcode::effGetVstVersion:
        return getVstVersion();
    case EffectOpcode::effEditKeyDown:
    case EffectOpcode::effEditKeyUp:
    {
        if (editor == nullptr)
            return 0;
        VstKeyCode key{index, uint8_t(value), uint8_t(opt)};
        return (opcode == int32_t(EffectOpcode::effEditKeyDown) ? editor->onKeyDown(key)
                                                                : editor->onKeyUp(key))
                   ? 1
                   : 0;
    }
    case EffectOpcode::effStartProcess:
        return startProcess();
    case EffectOpcode::effStopProcess:
        return stopProcess();
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume()
{
    char capability[] = "receiveVstMidiEvent";
    if ((cEffect.flags & effFlagsIsSynth) != 0 || canDo(capability) == 1)
        wantEvents();
}

bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** inputs, VstSpeakerArrangement** outputs)
{
    *inputs = nullptr;
    *outputs = nullptr;
    return false;
}

int32_t AudioEffectX::getPlugCategory()
{
    return int32_t((cEffect.flags & effFlagsIsSynth) != 0 ? PlugCategory::kPlugCategSynth
                                                          : PlugCategory::kPlugCategUnknown);
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter)
{
    return reinterpret_cast<VstTimeInfo*>(CallHost(HostOpcode::audioMasterGetTime, 0, filter));
}

bool AudioEffectX::ioChanged()
{
    return CallHost(HostOpcode::audioMasterIOChanged) != 0;
}

bool AudioEffectX::sizeWindow(int32_t width, int32_t height)
{
    return CallHost(HostOpcode::audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::beginEdit(int32_t index)
{
    return CallHost(HostOpcode::audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(int32_t index)
{
    return CallHost(HostOpcode::audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::updateDisplay()
{
    return CallHost(HostOpcode::audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events)
{
    return CallHost(HostOpcode::audioMasterProcessEvents, 0, 0, events) == 1;
}

void AudioEffectX::wantEvents(int32_t filter)
{
    CallHost(HostOpcode::audioMasterWantMidi, 0, filter);
}

bool AudioEffectX::getHostProductString(char* text)
{
    return CallHost(HostOpcode::audioMasterGetProductString, 0, 0, text) != 0;
}
} // namespace Vst2
