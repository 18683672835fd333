// YAudioEffectPluginToAudioPluginAdapter: processing set-up and the per-block glue around the DSP object.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/detail/YProcessingBuffers.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/YDelayThroughQueue.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr int kPerBus = YAudioPlugin::ChannelsPerBusSlots;
// A preset trigger fires when it rises through 2/3.
constexpr double kTriggerLevel = 0.6666666666666666;

// Whether a modulator joined a group since the last new round (a join counts a user; a new round, which
// changes nothing more when repeated, sets every count to 0).
bool PhaseSyncGroupsJoined(const YPhaseSyncGroups& groups)
{
    int32_t users = 0;
    // Asked before every sub-block: the four slots are read straight through.
#pragma GCC unroll 4
    for (const YPhaseSyncGroups::Slot& slot : groups.slots)
        users |= slot.users;
    return users != 0;
}

bool IsMidSideMode(int32_t mode)
{
    return mode == YAudioPlugin::ChannelModeMid || mode == YAudioPlugin::ChannelModeSide ||
           mode == YAudioPlugin::ChannelModeMidSide || mode == YAudioPlugin::ChannelModeMidZeroSide ||
           mode == YAudioPlugin::ChannelModeSideZeroMid;
}
} // namespace

// --- Set-up
// --------------------------------------------------------------------------------------------------

void Adapter::InitProcessing()
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::InitProcessing",
           [&]
           {
               {
                   YLocker initialization(initializationLock);
                   YLocker editor(editorLock);
                   YLocker processing(processingLock);
                   InitProcessing_LockedPart();
               }
               UpdateLatency();
           });
}

void Adapter::InitProcessing_LockedPart()
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::InitProcessing_LockedPart",
           [&]
           {
               YAudioPlugin::InitProcessing();
               HeldNoteCount = 0;
               ModulationContext.midSideMode = IsMidSideMode(frameLayout.channelMode);
               preparedSubBlock = std::max(1, frameLayout.upsamplingFactor) * std::max(1, maximumBlockSize);
               if (Effect != nullptr)
               {
                   Effect->SetMaximumSubBlock(preparedSubBlock);
                   Effect->PrepareAndUpdate(processorOutputChannels, sampleRate);
               }
               ResizeProcessingBuffers();
               // Only the modulators that run are prepared: the buffers and filters of one that is off
               // are made when it is switched on (PrepareSwitchedOnLFOs). Every one forgets that it was
               // on: one switched off before this preparation gives its backups back no more, over the
               // values set since.
               for (int32_t i = 0; i < LFOs.GetCount(); ++i)
               {
                   if (LFOs[i]->IsEnabled())
                       PrepareLFOForSampleRate(*LFOs[i], sampleRate);
                   else
                   {
                       LFOs[i]->SampleRate = 0.0;
                       LFOs[i]->WasEnabled = 0;
                   }
               }
               for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
               {
                   YMultiParameter& m = *MultiParameters[i];
                   m.SampleRate = sampleRate;
                   m.RememberedOutput = m.GetValue();
               }
               if (Arp != nullptr)
                   Arp->ResetProcessing();
               // The meters measure what the DSP object processes, at the processing rate.
               Meters.SetHistoryLock(&processingLock);
               if (TruePeakOnOutput)
                   Meters.SetDetectSecondsPerPixel(true);
               Meters.SetChannels(std::min(MeterChannels, processorOutputChannels), sampleRate,
                                  preparedSubBlock);
               Meters.ResetAll();
               ExampleNoteRequested = false;
               ExampleNotePlaying = false;
               // The next block walks the modulators whole.
               QuietWalk.quiet = false;
           });
}

void Adapter::ResizeProcessingBuffers()
{
    // Everything the audio path writes is sized here for the longest sub-block. The gain meters read only
    // the channels the meters show, so only those get a list; ReportGain skips the others.
    const int meterChannels = std::clamp(std::min(MeterChannels, processorOutputChannels), 0, 8);
    for (int c = 0; c < 8; ++c)
    {
        if (c < meterChannels)
        {
            MeterInputLists[c].Assign(size_t(preparedSubBlock));
            MeterInputBuffers[c] = MeterInputLists[c].data();
        }
        else
        {
            MeterInputLists[c].Reset();
            MeterInputBuffers[c] = nullptr;
        }
    }
    if (DelayQueues == nullptr)
        DelayQueues = std::make_unique<DelayQueueSet>();
    if (ModulationBuffers == nullptr)
        ModulationBuffers = std::make_unique<ModulationBufferSet>();
    const int32_t delay = std::max(0, GetLatencySamples());
    DelayQueues->delay = delay;
    const int channels = std::clamp(std::min(MeterChannels, processorOutputChannels), 0, kPerBus);
    const bool sideChain = hostInputChannels > channelsPerBus;
    for (int c = 0; c < channels; ++c)
    {
        if (delay > 0)
        {
            ResetDelayLine(DelayQueues->main[c], delay);
            YReserveDelayQueue(DelayQueues->main[c], delay, preparedSubBlock);
            if (sideChain)
            {
                ResetDelayLine(DelayQueues->sideChain[c], delay);
                YReserveDelayQueue(DelayQueues->sideChain[c], delay, preparedSubBlock);
            }
        }
        for (int bus = 0; bus < 2; ++bus)
        {
            YZeroedArray<float>& list = ModulationBuffers->lists[bus * kPerBus + c];
            list.Assign(size_t(preparedSubBlock));
            ModulationBuffers->pointers[bus * kPerBus + c] = list.data();
        }
    }
}

void Adapter::PrepareLFOForSampleRate(YLFO& modulator, double rate)
{
    modulator.PrepareProcessing(rate, preparedSubBlock, &processingLock);
}

void Adapter::PrepareSwitchedOnLFOs()
{
    // Before the first preparation of processing there is no rate to prepare for: that preparation
    // prepares every modulator that is on.
    if (!(sampleRate > 0.0) || preparedSubBlock <= 0)
        return;
    YLocker processing(processingLock);
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
        if (LFOs[i]->IsEnabled() && !(LFOs[i]->SampleRate > 0.0))
            PrepareLFOForSampleRate(*LFOs[i], sampleRate);
}

void Adapter::UpdatePreferredBlockSize()
{
    const int32_t preferred = Effect != nullptr ? Effect->GetPreferredBlockSize() : 0x7fffffff;
    PreferredBlockSize = preferred > 0 ? preferred : 1;
}

int32_t Adapter::GetProcessingInputChannels()
{
    return std::max(YAudioPlugin::GetProcessingInputChannels(), MinChannels);
}

int32_t Adapter::GetProcessingOutputChannels()
{
    return std::max(YAudioPlugin::GetProcessingOutputChannels(), MinChannels);
}

int32_t Adapter::GetInputChannels()
{
    return std::max(YAudioPlugin::GetInputChannels(), MinChannels);
}

int32_t Adapter::GetOutputChannels()
{
    return std::max(YAudioPlugin::GetOutputChannels(), MinChannels);
}

int32_t Adapter::GetLatencySamples()
{
    return Effect != nullptr ? Effect->GetLatencySamples() : 0;
}

int32_t Adapter::GetTailSamples()
{
    return Effect != nullptr ? Effect->GetTailSamples() : 0;
}

double Adapter::GetOutputLimit()
{
    return -1.0;
}

void Adapter::InitProcessingGUI()
{
    // Processing was prepared anew (channels, rate): the meters show what they now meter, and their panel
    // is laid out for it.
    YGuard("YAudioEffectPluginToAudioPluginAdapter::InitProcessingGUI",
           [&]
           {
               if (Meters.AreControlsCreated())
                   Meters.Rebuild();
           });
}

void Adapter::SetBypass(bool bypassed)
{
    YAudioPlugin::SetBypass(bypassed);
    if (editorOpen)
        PostBypassChange();
}

void Adapter::SetEditorOpen(bool open)
{
    YAudioPlugin::SetEditorOpen(open);
    ModulationContext.editorOpen = open;
    if (open)
        return;
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
        LFOs[i]->ReleaseEditor();
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
        MultiParameters[i]->ReleaseEditor();
    if (Arp != nullptr)
        Arp->ReleaseEditor();
}

void Adapter::SelectProgram(int32_t program)
{
    // Hosts do not send negative programs; one that does gets the first.
    program = std::max(0, program);
    if (ProgramChangeSelectsPresets)
        LoadProgramPreset(GetProgramChangeFolder(), program);
}

namespace
{
// A string that shares no block with `text`: strings count their references without atomics, so the
// folder never shares a block with a string of another thread.
YString PrivateCopy(const YString& text)
{
    return text.IsLiteral() ? text : YString(text.GetUnits(), text.GetLength());
}
} // namespace

YString Adapter::GetProgramChangeFolder()
{
    return CopyUnderEditorLock(ProgramChangeFolder);
}

YString Adapter::CopyUnderEditorLock(const YString& text)
{
    YLocker editor(editorLock);
    return PrivateCopy(text);
}

void Adapter::SetProgramChangeFolder(const YString& folder)
{
    YString own = PrivateCopy(folder);
    YLocker editor(editorLock);
    ProgramChangeFolder = std::move(own);
}

void Adapter::OnParametersChanged()
{
    // The DSP object updates before its next sub-block (never an update on the interpolation path).
    if (Effect != nullptr)
        Effect->SetUpdatePending();
}

int32_t Adapter::SetOutputGainParameter(double& gain)
{
    if (!std::isfinite(gain) || !(gain > 0.0) || Effect == nullptr)
        return 0;
    const int32_t count = Effect->GetDescriptorCount();
    for (int32_t index = 0; index < count; ++index)
    {
        YPluginParameterDescriptor& description = *Effect->GetDescriptor(index);
        if (!description.HasFlag(YPluginParameterDescriptor::FlagOutputGain))
            continue;
        const double before = description.number.value;
        description.number.value += 20.0 * std::log10(gain);
        description.ClampValue();
        // A factor of 1 only asks whether there is an output gain (the editor does, as it builds): it
        // changes nothing, and nothing is announced.
        if (description.number.value == before)
            return 1;
        Effect->OnParameterChange(index);
        OnParametersChanged();
        // The host hears of the new gain like of any change made inside the plug-in, and an open editor shows
        // it at its next tick, laid out for the new value text.
        if (ParameterBase* parameter = ParameterTable.Find(index))
        {
            parameter->SendAutomation(0);
            if (editorOpen)
                NeedUpdateEditor(parameter);
        }
        if (editorOpen && editorControl != nullptr)
            editorControl->RecomputeLayout();
        return 1;
    }
    return 0;
}

// --- Per block
// -----------------------------------------------------------------------------------------------

// Inline in PrepareBlock, its only caller, so that the usual block makes one call for both.
[[gnu::always_inline]] inline void Adapter::UpdateModulationActive(float**, float**, int32_t count, bool)
{
    // The mark is read before the values, so that a write marked after the read moves it for the next
    // block.
    const uint32_t mark = GetValueChanges();
    // A count below 0 wraps to a length past the bound: the walk.
    const uint32_t frames = QuietWalk.frames + uint32_t(count);
    const int32_t controlBlock = std::max(1, MaxLFOBlockSize.load());
    // The lists' lengths need no look: whatever adds to them clears the walk (CreateLFOs,
    // CreateMultiParameters).
    if (!QuietWalk.quiet || mark != QuietWalk.mark || frames >= YAudioPluginFrame::BytesLookFrames ||
        (LFOsEnabled && AnyRecordSwitchOn()))
        return WalkModulators(mark, controlBlock);
    if (LaterLFOSwitches)
        return UpdateWithLaterSwitches(mark, frames, controlBlock);
    ReuseQuietWalk(mark, frames, controlBlock);
}

void Adapter::PrepareBlock(float** inputs, float** outputs, int32_t count, bool replace)
{
    UpdateModulationActive(inputs, outputs, count, replace);
}

void Adapter::UpdateWithLaterSwitches(uint32_t mark, uint32_t frames, int32_t controlBlock)
{
    if (LFOsEnabled && AnyLaterLFOSwitchedOn())
        WalkModulators(mark, controlBlock);
    else
        ReuseQuietWalk(mark, frames, controlBlock);
}

inline void Adapter::ReuseQuietWalk(uint32_t mark, uint32_t frames, int32_t controlBlock)
{
    // Nothing the walk reads was written since it found every modulator off and every multiparameter
    // still: it would find the same.
    QuietWalk.frames = frames;
    QuietWalk.reused = true;
    SideChainModulators = false;
    ModulatorsIdle = ModulatorsNote::AllOff;
    ModulatorsMark = mark;
    MultiParametersStill = true;
    ModulationActive = false;
    maxSubBlockLength = PreferredBlockSize;
    interpolationSubBlockLength = controlBlock;
}

bool Adapter::AnyLaterLFOSwitchedOn() const
{
    for (int32_t i = std::min(LFOSwitchCount, LFOSwitchesRead); i < LFOs.GetCount(); ++i)
        if (LFOs[i]->IsEnabled())
            return true;
    return false;
}

void Adapter::WalkModulators(uint32_t mark, int32_t controlBlock)
{
    // The lists change only while no block runs, so each walk takes them as they stand at its start.
    bool active = false;
    bool sideChain = false;
    bool allOff = true;
    if (LFOsEnabled)
        for (const YLFO* modulator : LFOs)
        {
            if (modulator->IsEnabled())
            {
                active = active || !modulator->Recording;
                sideChain = sideChain || modulator->SideChain.boolean.value;
                allOff = false;
            }
            else if (modulator->WasEnabled != 0)
            {
                allOff = false;
            }
        }
    SideChainModulators = sideChain;
    ModulatorsIdle = allOff ? ModulatorsNote::AllOff : ModulatorsNote::None;
    ModulatorsMark = mark;
    // Every multiparameter is asked (each may have to press its switch), not only those up to the first
    // running one.
    bool switching = false;
    bool still = true;
    for (YMultiParameter* m : MultiParameters)
    {
        if (m->IsSwitching())
        {
            switching = true;
            if (IsMultiParameterSwitchStarted(*m) && !m->Recording)
                active = true;
        }
        // A learning one would move once its learning ended.
        still = still && !m->Recording && !m->MovesInBlock();
    }
    MultiParametersStill = still;
    ModulationActive = active;
    const int32_t limit = active ? controlBlock : 0x7fffffff;
    maxSubBlockLength = std::min(PreferredBlockSize, limit);
    interpolationSubBlockLength = controlBlock;
    // A switch presses itself when its value moved, so a walk that met one is never taken for a later
    // block's.
    QuietWalk.quiet = allOff && !active && !switching && still;
    QuietWalk.reused = false;
    QuietWalk.mark = mark;
    QuietWalk.frames = 0;
}

bool Adapter::ReadsSideChainInputs()
{
    // The modulators as UpdateModulationActive found them in this block's PrepareBlock.
    if (Effect == nullptr || SideChainModulators || (editorOpen && MetersAttached()))
        return true;
    return Effect->ReadsSideChain();
}

void Adapter::PrepareForProcessingOnce(float**, float**, int32_t)
{
    ++ModulationContext.hostBlocks;
    // The usual block after a reused quiet walk: every modulator off and none of them on at the last
    // look, the triggers last compared at the mark that still stands, no example note asked for. The look
    // below would only hand the note on.
    if (ModulatorsIdle == ModulatorsNote::AllOff && QuietWalk.reused && !ExampleNoteRequested &&
        GetValueChanges() == ModulatorsMark)
    {
        ModulatorsIdle = ModulatorsNote::AllOffLooked;
        return;
    }
    LookBeforeSubBlocks();
}

void Adapter::LookBeforeSubBlocks()
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::PrepareForProcessingOnce",
           [&]
           {
               // Every modulator off and none of them on at the last look: the walk below would change
               // nothing.
               const bool allOff = TakeModulatorsNote(ModulatorsNote::AllOff);
               // The triggers' values and previous values were last compared at this mark (by the block
               // whose walk the look reused) and nothing was written since: they cannot have risen.
               if (PresetSwitchingEnabled && !(allOff && QuietWalk.reused))
               {
                   const auto stepOnRise = [this](YPluginParameterDescriptor& trigger, int32_t step)
                   {
                       if (trigger.number.previous < kTriggerLevel && trigger.number.value >= kTriggerLevel)
                           PostPresetStep(step);
                       trigger.number.previous = trigger.number.value;
                   };
                   stepOnRise(PresetTriggerPrevious, -1);
                   stepOnRise(PresetTriggerNext, 1);
               }
               if (LFOsEnabled && !allOff)
               {
                   for (YLFO* lfo : LFOs)
                   {
                       YLFO& modulator = *lfo;
                       const bool on = modulator.IsEnabled();
                       if (!on && modulator.WasEnabled != 0 && modulator.RestoreWhenDisabled &&
                           !RestoreDisabledModulatorTargets(modulator))
                           continue;
                       modulator.WasEnabled = on ? 1 : 0;
                   }
               }
               if (ExampleNoteRequested)
                   PlayExampleNote();
               else if (allOff)
                   ModulatorsIdle = ModulatorsNote::AllOffLooked;
           });
}

bool Adapter::RestoreDisabledModulatorTargets(YLFO& modulator)
{
    // A list the main thread holds is restored by a later block.
    YTryLocker targets(ModulatorTargetLock(), 0);
    if (!targets.IsLocked())
        return false;
    for (int32_t t = 0; t < modulator.Targets.GetCount(); ++t)
    {
        const YLFOParameter& target = *modulator.Targets[t];
        if (target.ParameterEnabled && target.ParameterIndex >= 0 && target.ValueBackup >= 0.0)
            SetParameter(target.ParameterIndex, false, target.ValueBackup);
    }
    return true;
}

void Adapter::PlayExampleNote()
{
    ExampleNoteRequested = false;
    ExampleNotePlaying = !ExampleNotePlaying;
    YMIDINoteEvent note;
    note.note = 48;
    note.channel = 0;
    note.kind = ExampleNotePlaying ? YMIDINoteEvent::KindNoteOn : YMIDINoteEvent::KindNoteOff;
    note.value = ExampleNotePlaying ? 1.0 : 0.0;
    note.time = transport.position;
    ProcessNoteEvent(note, true);
}

// Inline in Process: the usual sub-block reads a few flags here and calls nothing but GetTransport. Neither
// the transport's copy nor a new round can fail; what can runs inside PrepareModulation's guard.
[[gnu::always_inline]] inline void Adapter::PrepareSubBlock(float** inputs, int32_t count)
{
    if (UsesHostTransport)
        GetTransport(HostTransport);
    // Every pass starts a new round of the phase sync groups; without it grouped modulators freeze. A round
    // nobody joined leaves the groups as the last new round left them.
    if (PhaseSyncGroupsJoined(ModulationContext.phaseSyncGroups))
        ModulationContext.phaseSyncGroups.Reset();
    const bool allOff = TakeModulatorsNote(ModulatorsNote::AllOffLooked);
    // The usual block after a quiet look has no modulator to run and no arpeggiator, and while the editor
    // is closed no input meter to feed: the call is spared.
    if (editorOpen || !(allOff && MultiParametersStill) || Arp != nullptr)
        PrepareModulation(inputs, count, allOff);
}

void Adapter::PrepareForProcessing(float** inputs, int32_t count)
{
    PrepareSubBlock(inputs, count);
}

void Adapter::PrepareModulation(float** inputs, int32_t count, bool allOff)
{
    // A failure ends the modulation of this sub-block; the DSP object still runs.
    YGuard("YAudioEffectPluginToAudioPluginAdapter::PrepareForProcessing",
           [&]
           {
               if (editorOpen && MetersAttached() && inputs != nullptr && GetInputBusCount() >= 1)
               {
                   // The input meters see the input delayed by the latency, in step with the output meters.
                   DelayInputForMeters(inputs, count);
                   const int32_t channels = std::min(MeterChannels, processorOutputChannels);
                   MeterViews.ProcessInputs(ModulationBuffers->pointers, count, channels);
                   if (GetInputBusCount() >= 2)
                       MeterViews.ProcessSideChain(ModulationBuffers->pointers + kPerBus, count, channels);
               }
               if (!(allOff && MultiParametersStill) || Arp != nullptr)
                   ProcessModulators(inputs, count, allOff);
           });
}

void Adapter::DelayInputForMeters(float** inputs, int32_t count)
{
    if (inputs == nullptr || ModulationBuffers == nullptr || DelayQueues == nullptr)
        return;
    count = std::min(count, preparedSubBlock);
    const int channels = std::clamp(std::min(MeterChannels, processorOutputChannels), 0, kPerBus);
    const bool sideChain = GetInputBusCount() >= 2 && hostInputChannels > channelsPerBus;
    for (int bus = 0; bus < (sideChain ? 2 : 1); ++bus)
    {
        for (int c = 0; c < channels; ++c)
        {
            const float* input = inputs[bus * kPerBus + c];
            float* output = ModulationBuffers->pointers[bus * kPerBus + c];
            if (input == nullptr || output == nullptr)
                continue;
            YArrayQueue<float>& queue = bus == 0 ? DelayQueues->main[c] : DelayQueues->sideChain[c];
            YDelayThroughQueue(queue, output, input, count);
        }
    }
}

void Adapter::Process(float** inputs, float** outputs, int32_t count)
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::Process",
           [&]
           {
               PrepareSubBlock(inputs, count);
               if (Effect == nullptr)
               {
                   PassInputs(inputs, outputs, count);
                   return;
               }
               Effect->ProcessPendingUpdate();
               float** sideChain = inputs != nullptr && GetInputBusCount() >= 2 ? inputs + kPerBus : nullptr;
               Effect->Process(HostTransport, inputs, sideChain, outputs, count);
               if (editorOpen)
                   FinishBlockProcessing(outputs, count);
           });
}

void Adapter::PassInputs(float** inputs, float** outputs, int32_t count)
{
    const int channels = std::clamp(frameLayout.frameOutputChannels, 0, kPerBus);
    for (int c = 0; c < channels; ++c)
    {
        float* output = outputs != nullptr ? outputs[c] : nullptr;
        if (output == nullptr)
            continue;
        const float* input = inputs != nullptr && c < frameLayout.frameInputChannels ? inputs[c] : nullptr;
        if (input == nullptr)
            std::memset(output, 0, sizeof(float) * size_t(count));
        else if (input != output)
            std::memcpy(output, input, sizeof(float) * size_t(count));
    }
}

void Adapter::FinishBlockProcessing(float** outputs, int32_t count)
{
    if (!MetersAttached())
        return;
    const int32_t channels = std::min(MeterChannels, processorOutputChannels);
    MeterViews.ProcessOutputs(Meters, outputs, count, channels);
    if (GainReductionMeter || GainMeter)
        ProcessGainMeters(channels, count);
    MeterViews.ProcessLoudness(outputs, count, channels);
}

void Adapter::ProcessGainMeters(int32_t channels, int32_t count)
{
    MeterViews.ProcessGains(MeterInputBuffers, std::min(count, preparedSubBlock), channels);
}

void Adapter::ProcessMeters(float**, float** outputs, int32_t count)
{
    if (editorOpen && MetersAttached())
        MeterViews.ProcessStereo(outputs, count, frameLayout.frameOutputChannels);
}

void Adapter::ProcessUpdate()
{
    if (Effect != nullptr)
        Effect->ProcessUpdate();
}

// --- Reports of the DSP object
// -------------------------------------------------------------------------------

void Adapter::ReportGain(int32_t, int32_t channel, const float* samples, int32_t count)
{
    if (channel < 0 || channel >= 8 || samples == nullptr || MeterInputBuffers[channel] == nullptr)
        return;
    count = std::clamp(count, 0, preparedSubBlock);
    std::memcpy(MeterInputBuffers[channel], samples, sizeof(float) * size_t(count));
}

void Adapter::ReportGainAll(int32_t index, const float* const* channels, int32_t count, int32_t channelCount)
{
    if (channels == nullptr)
        return;
    for (int32_t c = 0; c < std::min(channelCount, 8); ++c)
        ReportGain(index, c, channels[c], count);
}

void Adapter::ReportLevel(int32_t, int32_t, const float* samples, int32_t count)
{
    // The level-detector view takes one value stream; the channel only names where it came from.
    if (LevelDetectorMeter && samples != nullptr)
        MeterViews.ProcessLevel(&samples, std::clamp(count, 0, preparedSubBlock), 1);
}

void Adapter::ReportLevelAll(int32_t, const float* const* channels, int32_t count, int32_t channelCount)
{
    if (LevelDetectorMeter && channels != nullptr)
        MeterViews.ProcessLevel(channels, std::clamp(count, 0, preparedSubBlock), channelCount);
}
